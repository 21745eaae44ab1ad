/*
 * Reads the layout of a WAV file by walking its RIFF chunks to the format and data chunks, and
 * writes new files as a fixed 44-byte header followed by the samples. Little-endian helpers read
 * and append the header's 16- and 32-bit fields. ParseFmt turns a raw format chunk into a
 * TWavFormat, and Write uses Header to build a header that matches the samples it writes.
 */
#include "media/TWavFile.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

namespace {

quint16 U16(const char* p)
{
    return qFromLittleEndian<quint16>(p);
}
quint32 U32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}

void Put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void Put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

std::optional<TWavFormat> ParseFmt(const QByteArray& fmt)
{
    // The first 16 bytes hold tag, channels, rate, byte rate, block align and bits; byte rate and
    // block align are skipped because TWavFormat derives them.
    if (fmt.size() < 16)
        return std::nullopt;
    const char* p = fmt.constData();
    TWavFormat format;
    format.formatTag = U16(p);
    format.channels = U16(p + 2);
    format.sampleRate = U32(p + 4);
    format.bitsPerSample = U16(p + 14);
    // WAVE_FORMAT_EXTENSIBLE keeps the real format in the first two bytes of its sub-format GUID.
    if (format.formatTag == 0xFFFE) {
        if (fmt.size() < 26)
            return std::nullopt;
        format.formatTag = U16(p + 24);
    }
    // A zero channel count, rate or sample width would give zero-sized frames, so such a header
    // counts as unreadable.
    if (format.channels == 0 || format.sampleRate == 0 || format.bitsPerSample == 0)
        return std::nullopt;
    return format;
}

} // namespace

std::optional<TWavInfo> TWavFile::Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return Read(file);
}

std::optional<TWavInfo> TWavFile::Read(QIODevice& device)
{
    if (!device.seek(0))
        return std::nullopt;
    const QByteArray riff = device.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return std::nullopt;

    std::optional<TWavFormat> format;
    const qint64 fileSize = device.size();
    qint64 pos = 12;
    // Each chunk is an 8-byte id and size followed by its body: a chunk of size 16 at offset 12
    // has its body at 20 and the next chunk at 36.
    while (pos + 8 <= fileSize) {
        if (!device.seek(pos))
            break;
        const QByteArray head = device.read(8);
        if (head.size() < 8)
            break;
        const QByteArray id = head.left(4);
        const qint64 size = U32(head.constData() + 4);
        const qint64 body = pos + 8;
        if (id == "fmt ") {
            // At most 64 bytes are read, which covers an extensible format chunk however large its
            // size field claims to be.
            format = ParseFmt(device.read(qMin<qint64>(size, 64)));
            if (!format)
                return std::nullopt;
        } else if (id == "data") {
            // A data chunk that comes before any format chunk cannot be interpreted.
            if (!format)
                return std::nullopt;
            // The size field is cut to what really follows the chunk header: a field of 1000 with
            // only 600 bytes after it gives 600.
            return TWavInfo{*format, body, qMax<qint64>(0, qMin(size, fileSize - body))};
        }
        pos = body + size + (size & 1); // chunks are padded to an even length
    }
    return std::nullopt;
}

QByteArray TWavFile::Header(const TWavFormat& format, quint32 dataBytes)
{
    QByteArray out;
    out.reserve(44);
    out.append("RIFF", 4);
    // The RIFF size counts everything after its own field, that is 36 header bytes, the data and
    // its pad byte; 1001 data bytes give 1038.
    Put32(out, 36 + dataBytes + (dataBytes & 1));
    out.append("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, format.formatTag);
    Put16(out, format.channels);
    Put32(out, format.sampleRate);
    Put32(out, quint32(format.BytesPerSecond()));
    Put16(out, quint16(format.BytesPerFrame()));
    Put16(out, format.bitsPerSample);
    out.append("data", 4);
    Put32(out, dataBytes);
    return out;
}

bool TWavFile::Write(const QString& path, const TWavFormat& format, QByteArray samples, QString* error)
{
    const int frame = qMax(1, format.BytesPerFrame());
    // samples is a copy, so dropping a partial frame leaves the caller's array alone: with 4-byte
    // frames, 1003 bytes become 1000. qMax keeps a zero frame size from dividing by zero.
    samples.truncate(samples.size() - samples.size() % frame);
    if (samples.size() > 0xFFFFFF00LL) {
        if (error)
            *error = QStringLiteral("Nahrávka je pro soubor WAV příliš dlouhá.");
        return false;
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(Header(format, quint32(samples.size())));
        file.write(samples);
        // The pad byte matches the size Header wrote into the RIFF field.
        if (samples.size() & 1)
            file.write("\0", 1);
        // Until commit succeeds, the file already at path stays as it was.
        if (file.commit())
            return true;
    }
    if (error)
        *error = file.errorString();
    return false;
}
