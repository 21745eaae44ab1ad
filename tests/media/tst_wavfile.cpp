/*
 * Checks the WAV header reader against RIFF bytes built in memory. Small helpers assemble
 * little-endian fields, chunks, a fmt chunk and the outer RIFF wrapper. Each table row pairs such
 * bytes with the format, data offset and data length the reader must report, or with failure.
 * Other cases read the same bytes from a buffer left mid-stream and from a file, and read back a
 * header made by TWavFile::Header, so writer and reader agree on the layout.
 */
#include "media/TWavFile.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

class tst_WavFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headers_data();
    void headers();
    void fileAndBufferAgree();
    void writtenHeaderReadsBack();
};

namespace {

QByteArray U16(quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    return QByteArray(b, 2);
}

QByteArray U32(quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

// Lays out one RIFF chunk: a four-byte id, a size that may differ from the body, then the body. A
// zero pad byte follows an odd-length body, because RIFF keeps chunks at even offsets, and the
// declared size never counts it.
QByteArray Chunk(const char* id, const QByteArray& body, quint32 declared)
{
    QByteArray chunk = QByteArray(id, 4) + U32(declared) + body;
    if (body.size() & 1)
        chunk += '\0';
    return chunk;
}

QByteArray Chunk(const char* id, const QByteArray& body)
{
    return Chunk(id, body, quint32(body.size()));
}

// Builds the 16-byte fmt body: tag, channels, rate, byte rate, block align and bits, then any
// extension. Block align rounds bits up to whole bytes per channel, so 2 channels of 16 bits give
// 2 * 2 = 4, and a byte rate of 48000 * 4 = 192000.
QByteArray Fmt(quint16 tag, quint16 channels, quint32 rate, quint16 bits, const QByteArray& extra = {})
{
    const quint16 align = quint16(channels * ((bits + 7) / 8));
    return Chunk("fmt ",
                 U16(tag) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) + U16(bits) + extra);
}

QByteArray Riff(const QByteArray& chunks)
{
    // The size field counts the four bytes of "WAVE" plus all chunks, not the eight bytes of
    // "RIFF" and the size itself.
    return "RIFF" + U32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

} // namespace

void tst_WavFile::headers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("samples");

    // The offsets follow from the layout: 12 bytes of RIFF header, 8 + 16 of fmt chunk and 8 of
    // data chunk header put the samples at 44.
    const QByteArray pcm = Fmt(1, 1, 22050, 16);
    QTest::newRow("canonical") << Riff(pcm + Chunk("data", QByteArray(8, 'x'))) << true << 1 << 1 << 22050
                               << 16 << qint64(44) << qint64(8);
    QTest::newRow("no samples") << Riff(pcm + Chunk("data", {})) << true << 1 << 1 << 22050 << 16
                                << qint64(44) << qint64(0);
    // A chunk of odd length is padded; the data chunk follows the pad byte.
    QTest::newRow("odd chunk before data")
        << Riff(Fmt(3, 2, 44100, 32) + Chunk("LIST", "abc") + Chunk("data", QByteArray(16, 'x'))) << true << 3
        << 2 << 44100 << 32 << qint64(56) << qint64(16);
    // The subformat begins with U16(1) and the row expects tag 1, so an extensible header reports
    // the tag of its subformat, not 0xFFFE. Its 24 extension bytes make the fmt body 40, so the
    // data starts at 12 + 48 + 8 = 68.
    const QByteArray guid = U16(1) + QByteArray::fromHex("000000001000800000aa00389b71");
    QTest::newRow("extensible") << Riff(Fmt(0xFFFE, 2, 48000, 16, U16(22) + U16(16) + U32(3) + guid) +
                                        Chunk("data", QByteArray(4, 'x')))
                                << true << 1 << 2 << 48000 << 16 << qint64(68) << qint64(4);
    // The declared size far exceeds the two bytes present, and the reader must report only what
    // follows the header: 2.
    QTest::newRow("data says more than the file holds")
        << Riff(pcm + "data" + U32(0xFFFFFFF0u) + "12") << true << 1 << 1 << 22050 << 16 << qint64(44)
        << qint64(2);
    QTest::newRow("data before fmt") << Riff(Chunk("data", "abcd") + pcm) << false << 0 << 0 << 0 << 0
                                     << qint64(0) << qint64(0);
    QTest::newRow("fmt too short") << Riff(Chunk("fmt ", QByteArray(14, '\1')) + Chunk("data", "ab")) << false
                                   << 0 << 0 << 0 << 0 << qint64(0) << qint64(0);
    QTest::newRow("no channels") << Riff(Fmt(1, 0, 22050, 16) + Chunk("data", "ab")) << false << 0 << 0 << 0
                                 << 0 << qint64(0) << qint64(0);
    // Cut at 30 bytes, the file ends 10 bytes into the 16-byte fmt body.
    QTest::newRow("cut inside fmt") << Riff(pcm + Chunk("data", "ab")).left(30) << false << 0 << 0 << 0 << 0
                                    << qint64(0) << qint64(0);
    QTest::newRow("not RIFF") << QByteArray("RIFX") + Riff(pcm).mid(4) << false << 0 << 0 << 0 << 0
                              << qint64(0) << qint64(0);
    QTest::newRow("empty") << QByteArray() << false << 0 << 0 << 0 << 0 << qint64(0) << qint64(0);
}

void tst_WavFile::headers()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const std::optional<TWavInfo> info = TWavFile::Read(buffer);
    QCOMPARE(info.has_value(), readable);
    if (!readable)
        return;
    QTEST(int(info->format.formatTag), "tag");
    QTEST(int(info->format.channels), "channels");
    QTEST(int(info->format.sampleRate), "rate");
    QTEST(int(info->format.bitsPerSample), "bits");
    QTEST(info->dataOffset, "offset");
    QTEST(info->dataBytes, "samples");
}

void tst_WavFile::fileAndBufferAgree()
{
    // The device is read from its start, wherever it stands.
    QByteArray bytes = Riff(Fmt(1, 2, 8000, 8) + Chunk("data", QByteArray(6, 'x')));
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QVERIFY(buffer.seek(20));
    const std::optional<TWavInfo> fromBuffer = TWavFile::Read(buffer);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.wav"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const std::optional<TWavInfo> fromFile = TWavFile::Read(path);
    QVERIFY(fromBuffer && fromFile);
    QCOMPARE(fromBuffer->format, fromFile->format);
    QCOMPARE(fromBuffer->dataOffset, fromFile->dataOffset);
    QCOMPARE(fromBuffer->dataBytes, qint64(6));
    QVERIFY(!TWavFile::Read(dir.filePath(QStringLiteral("missing.wav"))));
}

void tst_WavFile::writtenHeaderReadsBack()
{
    TWavFormat format;
    format.formatTag = TWavFormat::kFloat;
    format.channels = 2;
    format.sampleRate = 44100;
    format.bitsPerSample = 32;
    QByteArray bytes = TWavFile::Header(format, 8) + QByteArray(8, 'x');
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const std::optional<TWavInfo> info = TWavFile::Read(buffer);
    QVERIFY(info);
    QCOMPARE(info->format, format);
    QCOMPARE(info->dataBytes, qint64(8));
}

QTEST_GUILESS_MAIN(tst_WavFile)
#include "tst_wavfile.moc"
