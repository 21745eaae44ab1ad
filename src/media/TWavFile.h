#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QIODevice;

// The sample layout of a WAV file; a recording takes it over from the template it was copied from.
struct TWavFormat
{
    static constexpr quint16 kPcm = 1;
    static constexpr quint16 kFloat = 3;

    quint16 formatTag = kPcm; // kPcm or kFloat; an extensible header is resolved to its sub-format
    quint32 sampleRate = 0;
    quint16 channels = 0;
    quint16 bitsPerSample = 0;

    int BytesPerFrame() const { return channels * ((bitsPerSample + 7) / 8); }
    qint64 BytesPerSecond() const { return qint64(sampleRate) * BytesPerFrame(); }
    bool operator==(const TWavFormat&) const = default;
};

// What the header of a WAV file says: its format and where its samples lie.
struct TWavInfo
{
    TWavFormat format;
    qint64 dataOffset = 0;
    qint64 dataBytes = 0; // never more than the file really holds
};

// Reads and writes the RIFF header of WAV files, so that recordings keep the template's format.
class TWavFile
{
public:
    // The header of the file at path; nothing when it is no readable WAV file.
    static std::optional<TWavInfo> Read(const QString& path);
    // The same from a device open for reading that can seek (a file, a buffer), from its start.
    static std::optional<TWavInfo> Read(QIODevice& device);
    // A canonical 44-byte header for dataBytes bytes of samples.
    static QByteArray Header(const TWavFormat& format, quint32 dataBytes);
    // Writes header and samples (cut to whole frames) atomically; false with a reason in error.
    static bool Write(const QString& path, const TWavFormat& format, QByteArray samples, QString* error);
};
