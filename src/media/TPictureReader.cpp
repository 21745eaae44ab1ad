#include "media/TPictureReader.h"

#include "media/TMediaFormats.h"

#include <QFile>
#include <QImageReader>

namespace {

quint32 BigEndian16(const uchar* p)
{
    return (quint32(p[0]) << 8) | p[1];
}

quint32 BigEndian32(const uchar* p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
}

quint32 LittleEndian32(const uchar* p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// A JPEG ends with the marker EOI. The segments are walked by their lengths, so that the EOI of a thumbnail
// inside a header segment does not count; within the coded data of a scan every 0xFF byte is followed by 0
// or by a restart marker, so the first other marker ends the scan.
bool JpegComplete(const uchar* d, qint64 size)
{
    if (size < 4 || d[0] != 0xFF || d[1] != 0xD8)
        return false;
    qint64 pos = 2;
    while (pos + 1 < size) {
        if (d[pos] != 0xFF)
            return false;
        const uchar marker = d[pos + 1];
        if (marker == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        if (marker == 0xD9)
            return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        if (pos + 4 > size)
            return false;
        const qint64 next = pos + 2 + BigEndian16(d + pos + 2);
        if (next > size)
            return false;
        pos = next;
        if (marker != 0xDA)
            continue;
        // Coded data of a scan, up to the next marker.
        while (pos + 1 < size &&
               !(d[pos] == 0xFF && d[pos + 1] != 0x00 && d[pos + 1] != 0xFF &&
                 (d[pos + 1] < 0xD0 || d[pos + 1] > 0xD7)))
            ++pos;
    }
    return false;
}

// A PNG is a signature and a chain of chunks ending with IEND.
bool PngComplete(const uchar* d, qint64 size)
{
    static const uchar signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || memcmp(d, signature, 8) != 0)
        return false;
    qint64 pos = 8;
    while (pos + 12 <= size) {
        const qint64 length = BigEndian32(d + pos);
        if (memcmp(d + pos + 4, "IEND", 4) == 0)
            return true;
        pos += 12 + length;
    }
    return false;
}

// A GIF ends with its trailer byte.
bool GifComplete(const uchar* d, qint64 size)
{
    return size > 13 && memcmp(d, "GIF8", 4) == 0 && d[size - 1] == 0x3B;
}

// A BMP's header gives the size of the whole file (0 in some writers: then the decoder is trusted).
bool BmpComplete(const uchar* d, qint64 size)
{
    if (size < 14 || d[0] != 'B' || d[1] != 'M')
        return false;
    const qint64 stated = LittleEndian32(d + 2);
    return stated == 0 || size >= stated;
}

} // namespace

namespace TPictureReader {

bool Complete(const QByteArray& format, const QByteArray& bytes)
{
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    const qint64 size = bytes.size();
    if (format == "jpeg")
        return JpegComplete(d, size);
    if (format == "png")
        return PngComplete(d, size);
    if (format == "gif")
        return GifComplete(d, size);
    if (format == "bmp")
        return BmpComplete(d, size);
    return false;
}

QImage Read(const QString& path, const QSize& bound)
{
    const QByteArray format = TMediaFormats::PictureFormat(path);
    if (format.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    {
        // Mapped, not read: the pages of a large photo are the system's file cache, not the program's memory.
        const qint64 size = file.size();
        uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
        const QByteArray bytes =
            mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size) : file.readAll();
        const bool complete = Complete(format, bytes);
        if (mapped)
            file.unmap(mapped);
        if (!complete)
            return {};
    }
    file.seek(0);

    // The extension decides the format; a file of another format is refused even when Qt could read it.
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(false);
    const QSize full = reader.size();
    if (full.isValid() && bound.isValid() && !bound.isEmpty() &&
        (full.width() > bound.width() || full.height() > bound.height()))
        reader.setScaledSize(full.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

} // namespace TPictureReader
