// The WAV header reader over any bytes: no crash, and what it reports lies inside the file.
#include "TFuzzInput.h"
#include "media/TWavFile.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<TWavInfo> info = TWavFile::Read(buffer);
    if (!info)
        return 0;
    FUZZ_CHECK(bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE");
    FUZZ_CHECK(info->dataOffset >= 44 && info->dataOffset <= bytes.size());
    FUZZ_CHECK(info->dataBytes >= 0 && info->dataOffset + info->dataBytes <= bytes.size());
    FUZZ_CHECK(bytes.mid(info->dataOffset - 8, 4) == "data");
    const TWavFormat& f = info->format;
    FUZZ_CHECK(f.channels > 0 && f.sampleRate > 0 && f.bitsPerSample > 0);
    FUZZ_CHECK(f.BytesPerFrame() > 0 && f.BytesPerSecond() > 0);

    // A recording in this format gets a header that reads back as the same format.
    if (f.formatTag != 0xFFFE) {
        const quint32 samples = static_cast<quint32>(info->dataBytes);
        QByteArray copy = TWavFile::Header(f, samples) + bytes.mid(info->dataOffset, info->dataBytes);
        QBuffer again(&copy);
        again.open(QIODevice::ReadOnly);
        const std::optional<TWavInfo> reread = TWavFile::Read(again);
        FUZZ_CHECK(reread && reread->format == f);
        FUZZ_CHECK(reread->dataOffset == 44 && reread->dataBytes == info->dataBytes);
    }
    return 0;
}
