/*
 * Exercises TMediaPlayer and the TPlaybackToggles helpers directly, without the main window.
 * initTestCase fills a temporary directory with tones made by sox and gst-launch-1.0, copies of a
 * test MP3, garbage and empty files, and a WAV with an unknown format tag; every later slot opens
 * these by name through File. Player tests follow the open, play or record, stop, save, close
 * order and check Mode and ErrorText at each step. Toggle tests pass a TScriptedMessages object
 * that records which message box each failure would show. moduleMissing points TModules at a
 * folder with no working media module and sets it back at its end.
 */
#include "TScriptedMessages.h"
#include "media/TMediaPlayer.h"
#include "media/TPlaybackToggles.h"
#include "platform/TModules.h"

#include <QAudioDevice>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMediaDevices>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

constexpr int kPlayTimeoutMs = 20000;

// The fields of a canonical 44-byte WAV header, read without the code under test.
struct Header
{
    QByteArray riff, wave, fmt, data;
    quint32 riffSize = 0, fmtSize = 0, sampleRate = 0, byteRate = 0, dataSize = 0;
    quint16 tag = 0, channels = 0, blockAlign = 0, bits = 0;
};

// Reads fixed offsets as little-endian and does not search for chunks, so it fits only the 44-byte
// layout that Template writes and the recorder is expected to produce.
Header ReadHeader(const QByteArray& bytes)
{
    Header h;
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    // Reads four raw bytes as a chunk id.
    auto tag4 = [&in] {
        QByteArray id(4, '\0');
        in.readRawData(id.data(), 4);
        return id;
    };
    h.riff = tag4();
    in >> h.riffSize;
    h.wave = tag4();
    h.fmt = tag4();
    in >> h.fmtSize >> h.tag >> h.channels >> h.sampleRate >> h.byteRate >> h.blockAlign >> h.bits;
    h.data = tag4();
    in >> h.dataSize;
    return h;
}

// A header-only WAV file like the recording template, in any format.
QByteArray Template(quint16 tag, quint32 rate, quint16 channels, quint16 bits)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // Bytes per sample frame. For 2 channels at 16 bits it is 4, which gives a byte rate of 44100
    // × 4 = 176400.
    const quint16 align = quint16(channels * bits / 8);
    out.writeRawData("RIFF", 4);
    out << quint32(36);
    out.writeRawData("WAVEfmt ", 8);
    // A 16-byte fmt chunk. Tag 1 is integer PCM and tag 3 is IEEE float in the WAV standard.
    out << quint32(16) << tag << channels << rate << quint32(rate * align) << align << bits;
    out.writeRawData("data", 4);
    out << quint32(0);
    return bytes;
}

// Renders the button's icon in a fixed pixel format so it compares equal with the FilePicture of
// the bitmap placed on it.
QImage ButtonPicture(const QAbstractButton& button)
{
    return button.icon().pixmap(button.iconSize()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Loads a resource bitmap in the same format as ButtonPicture.
QImage FilePicture(const QString& file)
{
    return QImage(QStringLiteral(MEMORIN_RESOURCES "/") + file).convertToFormat(QImage::Format_RGB32);
}

} // namespace

// All slots share m_dir, which initTestCase fills; data-driven slots run once for each row of
// their _data function.
class tst_Media : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void playsToEnd_data();
    void playsToEnd();
    void brokenFileRefused_data();
    void brokenFileRefused();
    void stopNeedsOpenDevice();
    void recordingKeepsTemplateFormat_data();
    void recordingKeepsTemplateFormat();
    void savedTakePlays();
    void recordingRefused_data();
    void recordingRefused();
    void editorToggle();
    void editorToggleWarns_data();
    void editorToggleWarns();
    void libraryToggle();
    void libraryToggleFailures();
    void testToggle();
    void testToggleWarns_data();
    void moduleMissing_data();
    void moduleMissing();
    void testToggleWarns();

private:
    // Only builds a path and does not check it, so a name like missing.mp3 yields a path to
    // nothing.
    QString File(const QString& name) const { return m_dir.filePath(name); }
    void WriteFile(const QString& name, const QByteArray& bytes);

    // Removed with its contents when the test object is destroyed, which QTemporaryDir does by
    // default.
    QTemporaryDir m_dir;
};

// Truncates and writes the whole buffer. QVERIFY inside this void helper only returns from the
// helper, so the caller continues after a failure that is already recorded.
void tst_Media::WriteFile(const QString& name, const QByteArray& bytes)
{
    QFile file(File(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void tst_Media::initTestCase()
{
    // No sound server is a failure, not a reason to skip: the test command starts one with null devices.
    QVERIFY2(!QMediaDevices::audioOutputs().isEmpty(), "no sound output; is PulseAudio running?");
    QVERIFY2(!QMediaDevices::audioInputs().isEmpty(), "no sound input; is PulseAudio running?");
    // Every file below is written into this directory.
    QVERIFY(m_dir.isValid());
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty(), "sox is missing");

    // -n gives sox a null input, and synth makes 0.5 s of a 440 Hz sine at 22050 Hz mono. sox
    // picks the output format from the file's extension.
    auto sox = [this](const QString& name) {
        return QProcess::execute(QStringLiteral("sox"),
                                 {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("22050"),
                                  QStringLiteral("-c"), QStringLiteral("1"), File(name),
                                  QStringLiteral("synth"), QStringLiteral("0.5"), QStringLiteral("sine"),
                                  QStringLiteral("440")});
    };
    // QProcess::execute returns the exit code, so 0 is success; -2 means it could not start and -1
    // means it crashed.
    QCOMPARE(sox(QStringLiteral("tone.wav")), 0);
    QCOMPARE(sox(QStringLiteral("tone.ogg")), 0);
    QCOMPARE(sox(QStringLiteral("tone.flac")), 0);
    QCOMPARE(sox(QStringLiteral("tone.aiff")), 0);
    // Opus and AAC, which sox does not write, are encoded by GStreamer's own command.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0")).isEmpty(),
             "gst-launch-1.0 is missing");
    // Builds the pipeline audiotestsrc with 20 buffers, then audioconvert, then the encoder
    // elements split on spaces, then filesink. gst-launch-1.0 joins the arguments into one
    // pipeline description.
    const auto gst = [this](const QString& encoder, const QString& name) {
        QStringList args{QStringLiteral("-q"), QStringLiteral("audiotestsrc"), QStringLiteral("num-buffers=20"),
                         QStringLiteral("!"), QStringLiteral("audioconvert"), QStringLiteral("!")};
        args << encoder.split(QLatin1Char(' '))
             << QStringList{QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + File(name)};
        return QProcess::execute(QStringLiteral("gst-launch-1.0"), args);
    };
    QCOMPARE(gst(QStringLiteral("opusenc ! oggmux"), QStringLiteral("tone.opus")), 0);
    QCOMPARE(gst(QStringLiteral("avenc_aac ! mp4mux"), QStringLiteral("tone.m4a")), 0);
    // aacparse with the ADTS caps writes a bare AAC stream with no container.
    QCOMPARE(gst(QStringLiteral("avenc_aac ! aacparse ! audio/mpeg,stream-format=adts"), QStringLiteral("tone.aac")),
             0);
    // An Opus stream in a file with the Ogg extension, as some programs name it.
    QVERIFY(QFile::copy(File(QStringLiteral("tone.opus")), File(QStringLiteral("opus-in.ogg"))));
    const QString mp3 = QStringLiteral(MEMORIN_TEST_DATA "/tone.mp3");
    QVERIFY(QFile::copy(mp3, File(QStringLiteral("tone.mp3"))));
    // An upper-case copy checks that matching the extension ignores case.
    QVERIFY(QFile::copy(mp3, File(QStringLiteral("TONE2.MP3"))));
    // 24 bytes repeated 200 times makes 4800 bytes, well past any header, so a refusal cannot come
    // from the size alone.
    const QByteArray garbage = QByteArray("this is no sound at all\n").repeated(200);
    WriteFile(QStringLiteral("garbage.mp3"), garbage);
    WriteFile(QStringLiteral("garbage.wav"), garbage);
    WriteFile(QStringLiteral("garbage.ogg"), garbage);
    WriteFile(QStringLiteral("garbage.m4a"), garbage);
    WriteFile(QStringLiteral("empty.mp3"), {});
    WriteFile(QStringLiteral("empty.wav"), {});
    // A WAV header that promises samples in a format nothing decodes.
    QByteArray odd = Template(0x7777, 22050, 1, 16);
    // 4000 filler bytes, a whole number of 2-byte frames, follow a header whose data size stays 0.
    odd.append(QByteArray(4000, '\x55'));
    WriteFile(QStringLiteral("oddcodec.wav"), odd);
}

void tst_Media::playsToEnd_data()
{
    QTest::addColumn<QString>("name");
    // Rows cover each container and codec initTestCase produced, plus the upper-case and misnamed
    // Opus copies.
    QTest::newRow("mp3") << QStringLiteral("tone.mp3");
    QTest::newRow("wav") << QStringLiteral("tone.wav");
    QTest::newRow("upper-case extension") << QStringLiteral("TONE2.MP3");
    QTest::newRow("ogg vorbis") << QStringLiteral("tone.ogg");
    QTest::newRow("ogg opus") << QStringLiteral("tone.opus");
    QTest::newRow("opus named ogg") << QStringLiteral("opus-in.ogg");
    QTest::newRow("flac") << QStringLiteral("tone.flac");
    QTest::newRow("m4a (aac)") << QStringLiteral("tone.m4a");
    QTest::newRow("aac (adts)") << QStringLiteral("tone.aac");
}

// Each file must open, play to its natural end and then play again from the start on the same open
// device.
void tst_Media::playsToEnd()
{
    QFETCH(QString, name);
    TMediaPlayer player;
    QSignalSpy finished(&player, &TMediaPlayer::PlaybackFinished);
    player.SetFileName(File(name));
    QVERIFY2(player.Open(), qPrintable(player.ErrorText()));
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Open);
    QVERIFY2(player.Play(), qPrintable(player.ErrorText()));
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Playing);
    // QTRY processes events while polling, which lets the player's end-of-sound signal reach the
    // spy.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kPlayTimeoutMs);
    // At each natural end the signal's first argument is true.
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    // The end of the sound returns the player to Open, not Closed.
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Open);

    // The device stays open after the end, and Play starts from the beginning again.
    QVERIFY2(player.Play(), qPrintable(player.ErrorText()));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, kPlayTimeoutMs);
    QCOMPARE(finished.at(1).at(0).toBool(), true);
}

// Every row must be refused at Open. tone.aiff is a valid sound, but of a type the player does not
// accept.
void tst_Media::brokenFileRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("garbage named mp3") << QStringLiteral("garbage.mp3");
    QTest::newRow("garbage named wav") << QStringLiteral("garbage.wav");
    QTest::newRow("empty mp3") << QStringLiteral("empty.mp3");
    QTest::newRow("empty wav") << QStringLiteral("empty.wav");
    QTest::newRow("wav of an unknown codec") << QStringLiteral("oddcodec.wav");
    QTest::newRow("missing") << QStringLiteral("missing.mp3");
    QTest::newRow("sound of another type") << QStringLiteral("tone.aiff");
    QTest::newRow("garbage named ogg") << QStringLiteral("garbage.ogg");
    QTest::newRow("garbage named m4a") << QStringLiteral("garbage.m4a");
}

// A refused file leaves the player Closed with an error that names the file, and Play is refused
// too.
void tst_Media::brokenFileRefused()
{
    QFETCH(QString, name);
    TMediaPlayer player;
    QSignalSpy finished(&player, &TMediaPlayer::PlaybackFinished);
    player.SetFileName(File(name));
    QVERIFY(!player.Open());
    QVERIFY2(player.ErrorText().contains(name), qPrintable(player.ErrorText()));
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Closed);
    QVERIFY(!player.Play());
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Closed);

    // The same player then plays a good file, and only its end is notified.
    player.SetFileName(File(QStringLiteral("tone.wav")));
    QVERIFY2(player.Open(), qPrintable(player.ErrorText()));
    QVERIFY(player.Play());
    // A count of exactly one shows the failed opens emitted no end signal.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kPlayTimeoutMs);
    QCOMPARE(finished.at(0).at(0).toBool(), true);
}

// Stop fails with an error text on a closed player. On an open device it succeeds whether or not
// sound is playing, and it leaves the device Open.
void tst_Media::stopNeedsOpenDevice()
{
    TMediaPlayer player;
    QVERIFY(!player.Stop());
    QVERIFY(!player.ErrorText().isEmpty());

    player.SetFileName(File(QStringLiteral("tone.mp3")));
    QVERIFY(player.Open());
    QVERIFY(player.Stop());
    QVERIFY(player.Play());
    QVERIFY(player.Stop());
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Open);
    player.Close();
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Closed);
    QVERIFY(!player.Stop());
}

void tst_Media::recordingKeepsTemplateFormat_data()
{
    // Each row is the full content of the file to record into: the supplied template, or headers
    // from Template.
    QTest::addColumn<QByteArray>("templ");
    QFile supplied(QStringLiteral(MEMORIN_RESOURCES "/UserSounds/example.wav"));
    QVERIFY(supplied.open(QIODevice::ReadOnly));
    QTest::newRow("supplied template") << supplied.readAll();
    QTest::newRow("8 kHz stereo 8-bit") << Template(1, 8000, 2, 8);
    QTest::newRow("44.1 kHz stereo 16-bit") << Template(1, 44100, 2, 16);
    QTest::newRow("16 kHz mono float") << Template(3, 16000, 1, 32);
}

// Records two takes into one file. The second StartRecording must replace the first, and the saved
// header must keep the template's format.
void tst_Media::recordingKeepsTemplateFormat()
{
    QFETCH(QByteArray, templ);
    const Header expected = ReadHeader(templ);
    const QString target = File(QStringLiteral("take.wav"));
    // Each row starts from its own template bytes.
    QFile::remove(target);
    WriteFile(QStringLiteral("take.wav"), templ);

    TMediaPlayer player;
    player.SetFileName(target);
    QVERIFY2(player.Open(), qPrintable(player.ErrorText()));
    QVERIFY2(player.StartRecording(), qPrintable(player.ErrorText()));
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Recording);
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(clock.elapsed() >= 1200, 5000); // a first take, to be replaced

    QVERIFY2(player.StartRecording(), qPrintable(player.ErrorText()));
    clock.restart();
    QTRY_VERIFY_WITH_TIMEOUT(clock.elapsed() >= 800, 5000);
    QVERIFY(player.Stop());
    // Time up to Stop, in seconds, to compare against the saved length.
    const double recorded = clock.elapsed() / 1000.0;
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Open);
    QVERIFY2(player.Save(), qPrintable(player.ErrorText()));
    player.Close();

    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file must hold at least the 44-byte header.
    QVERIFY(bytes.size() >= 44);
    const Header h = ReadHeader(bytes);
    QCOMPARE(h.riff, QByteArray("RIFF"));
    QCOMPARE(h.wave, QByteArray("WAVE"));
    QCOMPARE(h.fmt, QByteArray("fmt "));
    QCOMPARE(h.data, QByteArray("data"));
    QCOMPARE(h.fmtSize, 16u);
    QCOMPARE(h.tag, expected.tag);
    QCOMPARE(h.sampleRate, expected.sampleRate);
    QCOMPARE(h.channels, expected.channels);
    QCOMPARE(h.bits, expected.bits);
    QCOMPARE(h.blockAlign, expected.blockAlign);
    QCOMPARE(h.byteRate, expected.byteRate);
    // The RIFF size counts every byte after the 8-byte RIFF id and size.
    QCOMPARE(qsizetype(h.riffSize), bytes.size() - 8);
    // The data may be followed by one pad byte. For example, a dataSize of 35281 leaves 35282
    // bytes after the header.
    QCOMPARE(qsizetype(h.dataSize + (h.dataSize & 1)), bytes.size() - 44);
    // Only whole frames are saved: with a blockAlign of 4, dataSize is a multiple of 4.
    QCOMPARE(h.dataSize % h.blockAlign, 0u);

    // Only the second take is in the file, and its length fits the time it ran.
    const double seconds = double(h.dataSize) / h.byteRate;
    // The lower bound allows for start-up latency. With 0.8 s recorded, the upper bound is 1.3 s,
    // below the 2 s or more that both takes together would give.
    QVERIFY2(seconds >= 0.5 * recorded && seconds <= recorded + 0.5,
             qPrintable(QStringLiteral("%1 s of sound for %2 s recorded").arg(seconds).arg(recorded)));
}

// Records half a second over a copy of the supplied template, saves it, then plays it on the
// still-open device.
void tst_Media::savedTakePlays()
{
    const QString target = File(QStringLiteral("short.wav"));
    QFile::remove(target);
    QVERIFY(QFile::copy(QStringLiteral(MEMORIN_RESOURCES "/UserSounds/example.wav"), target));
    TMediaPlayer player;
    QSignalSpy finished(&player, &TMediaPlayer::PlaybackFinished);
    player.SetFileName(target);
    QVERIFY(player.Open());
    QVERIFY(player.StartRecording());
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(clock.elapsed() >= 500, 5000);
    QVERIFY(player.Stop());
    QVERIFY(player.Save());
    // More than 44 bytes means samples follow the header.
    QVERIFY(QFile(target).size() > 44);

    // The open device plays the saved take, not the empty template it was opened on.
    QElapsedTimer playing;
    playing.start();
    QVERIFY2(player.Play(), qPrintable(player.ErrorText()));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kPlayTimeoutMs);
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    // At least 300 ms of playback shows the saved take played, not the header-only template.
    QVERIFY2(playing.elapsed() >= 300, qPrintable(QString::number(playing.elapsed())));
}

// Rows that open but cannot be recorded into: an MP3, and a WAV template of 24-bit PCM.
void tst_Media::recordingRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QFile mp3(QStringLiteral(MEMORIN_TEST_DATA "/tone.mp3"));
    QVERIFY(mp3.open(QIODevice::ReadOnly));
    QTest::newRow("mp3 file") << QStringLiteral("refused.mp3") << mp3.readAll();
    QTest::newRow("24-bit template") << QStringLiteral("refused.wav") << Template(1, 22050, 1, 24);
}

// Open succeeds, but StartRecording fails with an error and leaves the device Open. Save then
// fails, and the file's bytes are compared unchanged.
void tst_Media::recordingRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    WriteFile(name, content);
    TMediaPlayer player;
    player.SetFileName(File(name));
    QVERIFY2(player.Open(), qPrintable(player.ErrorText()));
    QVERIFY(!player.StartRecording());
    QVERIFY(!player.ErrorText().isEmpty());
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Open);
    // Nothing was recorded, so nothing is written over the file.
    QVERIFY(!player.Save());
    QFile file(File(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

// ToggleEditor flips the caller's playing flag and sets the status label, playing or closing
// according to the flag and the player's mode.
void tst_Media::editorToggle()
{
    TMediaPlayer player;
    TScriptedMessages messages;
    QLabel status;
    bool playing = false;
    const QString path = File(QStringLiteral("tone.wav"));

    // The first press plays and shows the path in the status.
    TPlaybackToggles::ToggleEditor(player, messages, playing, path, status);
    QVERIFY(playing);
    QCOMPARE(status.text(), QStringLiteral("Přehrávání: ") + path);
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Playing);
    QTRY_COMPARE_WITH_TIMEOUT(player.Mode(), TMediaPlayer::TMode::Open, kPlayTimeoutMs);

    // After the natural end the flag is still set: the next press only closes the device.
    QVERIFY(playing);
    TPlaybackToggles::ToggleEditor(player, messages, playing, path, status);
    QVERIFY(!playing);
    QCOMPARE(status.text(), QString());
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Closed);

    TPlaybackToggles::ToggleEditor(player, messages, playing, path, status);
    QVERIFY(playing);
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Playing);

    // A recording closed the device behind the flag's back: the press plays again instead of failing.
    player.Close();
    // The flag is still set, but the player is Closed, so the press plays instead of closing.
    TPlaybackToggles::ToggleEditor(player, messages, playing, path, status);
    QVERIFY(playing);
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Playing);
    // No step showed a message box.
    QCOMPARE(messages.Shown().size(), 0);
}

void tst_Media::editorToggleWarns_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << QStringLiteral("missing.wav");
    QTest::newRow("garbage") << QStringLiteral("garbage.mp3");
}

// A missing file and an unplayable one get the same warning, and the flag and status stay cleared.
void tst_Media::editorToggleWarns()
{
    QFETCH(QString, name);
    TMediaPlayer player;
    TScriptedMessages messages;
    QLabel status;
    bool playing = false;
    const QString path = File(name);
    TPlaybackToggles::ToggleEditor(player, messages, playing, path, status);
    QVERIFY(!playing);
    QCOMPARE(status.text(), QString());
    QCOMPARE(messages.Shown().size(), 1);
    QCOMPARE(messages.Last().title, QStringLiteral("Soubor nebyl nalezen"));
    QCOMPARE(
        messages.Last().text,
        QStringLiteral("Soubor ") + path +
            QStringLiteral(" nebyl nalezen, nebo se nejedná o platný zvukový soubor.\nZkontrolujte, zda jste "
                           "nezadali název souboru chybně, a případně zadejte jiný zvukový soubor."));
    QCOMPARE(messages.Last().icon, TMessageIcon::Warning);
}

// ConnectLibraryButton links the player to the button. That connection is what returns the picture
// to ready when a sound ends on its own.
void tst_Media::libraryToggle()
{
    TMediaPlayer player;
    TScriptedMessages messages;
    QToolButton button;
    const QString folder = QStringLiteral(MEMORIN_RESOURCES);
    const QString path = File(QStringLiteral("tone.mp3"));
    const QImage ready = FilePicture(QStringLiteral("zvuk.bmp"));
    const QImage busy = FilePicture(QStringLiteral("zvuk_2.bmp"));
    QVERIFY(ready != busy);
    TPlaybackToggles::ConnectLibraryButton(player, button, folder);
    // false selects the idle picture.
    TPlaybackToggles::ShowLibraryPicture(button, folder, false);
    QCOMPARE(ButtonPicture(button), ready);

    // One press plays and shows the busy picture.
    TPlaybackToggles::ToggleLibrary(player, messages, path, button, folder);
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Playing);
    QCOMPARE(ButtonPicture(button), busy);
    QTRY_COMPARE_WITH_TIMEOUT(ButtonPicture(button), ready, kPlayTimeoutMs);

    // Pressed while playing: stops and closes.
    TPlaybackToggles::ToggleLibrary(player, messages, path, button, folder);
    QCOMPARE(ButtonPicture(button), busy);
    // A press while playing stops and closes the device.
    TPlaybackToggles::ToggleLibrary(player, messages, path, button, folder);
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Closed);
    QCOMPARE(ButtonPicture(button), ready);
    // No step showed a message box.
    QCOMPARE(messages.Shown().size(), 0);
}

// The button is not connected here, since only the messages and the idle picture are checked.
void tst_Media::libraryToggleFailures()
{
    TMediaPlayer player;
    TScriptedMessages messages;
    QToolButton button;
    const QString folder = QStringLiteral(MEMORIN_RESOURCES);
    const QImage ready = FilePicture(QStringLiteral("zvuk.bmp"));
    TPlaybackToggles::ShowLibraryPicture(button, folder, false);

    const QString missing = File(QStringLiteral("missing.mp3"));
    // A missing file gives the same warning as in the main window and leaves the picture
    // unchanged.
    TPlaybackToggles::ToggleLibrary(player, messages, missing, button, folder);
    QCOMPARE(messages.Shown().size(), 1);
    QCOMPARE(messages.Last().title, QStringLiteral("Soubor nebyl nalezen"));
    QCOMPARE(messages.Last().text,
             QStringLiteral("Soubor ") + missing +
                 QStringLiteral(" nebyl nalezen.\nZkontrolujte, zda jste jej omylem nevymazali, a případně "
                                "přiřaďte tomuto výrazu jiný zvuk pomocí formuláře Upravit výraz."));
    QCOMPARE(messages.Last().icon, TMessageIcon::Warning);

    // A file that cannot be played: the general error report with the player's own reason.
    TPlaybackToggles::ToggleLibrary(player, messages, File(QStringLiteral("garbage.mp3")), button, folder);
    QCOMPARE(messages.Shown().size(), 2);
    QCOMPARE(messages.Last().title, QStringLiteral("Chyba"));
    QCOMPARE(messages.Last().icon, TMessageIcon::Error);
    QVERIFY(!player.ErrorText().isEmpty());
    // The box shows exactly the player's ErrorText for the failed open.
    QCOMPARE(messages.Last().text, player.ErrorText());
    QCOMPARE(ButtonPicture(button), ready);
}

// ToggleTest keeps no flag. It closes whenever the device is open, playing or not, and plays when
// the device is closed.
void tst_Media::testToggle()
{
    TMediaPlayer player;
    TScriptedMessages messages;
    const QString path = File(QStringLiteral("tone.mp3"));

    // The first press plays and the second stops playback and closes.
    TPlaybackToggles::ToggleTest(player, messages, path);
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Playing);
    TPlaybackToggles::ToggleTest(player, messages, path);
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Closed);

    TPlaybackToggles::ToggleTest(player, messages, path);
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Playing);
    QTRY_COMPARE_WITH_TIMEOUT(player.Mode(), TMediaPlayer::TMode::Open, kPlayTimeoutMs);
    // After the sound ended by itself the next press only closes, the one after plays.
    TPlaybackToggles::ToggleTest(player, messages, path);
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Closed);
    TPlaybackToggles::ToggleTest(player, messages, path);
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Playing);
    // No step showed a message box.
    QCOMPARE(messages.Shown().size(), 0);
}

// Columns are the file, the expected box title and the text after "Soubor " and the path. Garbage
// and empty files get the wrong-format box, not the not-found one.
void tst_Media::testToggleWarns_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tail");
    QTest::newRow("missing") << QStringLiteral("missing.mp3") << QStringLiteral("Soubor nebyl nalezen")
                             << QStringLiteral(
                                    " nebyl nalezen.\nZkontrolujte, zda jste jej omylem nevymazali, a "
                                    "případně přiřaďte tomuto výrazu jiný zvuk pomocí formuláře Upravit "
                                    "výraz.");
    const QString wrongFormat =
        QStringLiteral(" má špatný formát.\nZvuk výrazu by měl být ve formátu MP3.\nJiný "
                       "soubor se zvukem lze výrazu přiřadit pomocí formuláře Upravit výraz.");
    QTest::newRow("garbage") << QStringLiteral("garbage.mp3") << QStringLiteral("Špatný formát souboru")
                             << wrongFormat;
    QTest::newRow("empty") << QStringLiteral("empty.mp3") << QStringLiteral("Špatný formát souboru")
                           << wrongFormat;
}

// Each failure leaves the player Closed and shows one warning with the row's title and text.
void tst_Media::testToggleWarns()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, tail);
    TMediaPlayer player;
    TScriptedMessages messages;
    const QString path = File(name);
    TPlaybackToggles::ToggleTest(player, messages, path);
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Closed);
    QCOMPARE(messages.Shown().size(), 1);
    QCOMPARE(messages.Last().title, title);
    QCOMPARE(messages.Last().text, QStringLiteral("Soubor ") + path + tail);
    QCOMPARE(messages.Last().icon, TMessageIcon::Warning);
}

// A missing row writes no file. A broken row writes 1700 bytes of text under the module's name,
// which the loader must refuse.
void tst_Media::moduleMissing_data()
{
    QTest::addColumn<QByteArray>("module"); // the content of memorin_media.so, or none
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QByteArray() << QStringLiteral(" nebyl nalezen.");
    QTest::newRow("broken") << QByteArray("no module at all\n").repeated(100)
                            << QStringLiteral(" nelze načíst (");
}

// An empty module leaves the folder without memorin_media.so.
void tst_Media::moduleMissing()
{
    QFETCH(QByteArray, module);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (!module.isEmpty()) {
        QFile file(folder.filePath(QStringLiteral("memorin_media.so")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(module), module.size());
    }
    // Module lookup now goes to the temporary folder, whose module path appears in the error text.
    TModules::SetFolder(folder.path());
    const QString tone = File(QStringLiteral("tone.mp3"));
    // Every error must begin with this text. What follows the reason, such as the loader's message
    // after the parenthesis, is not compared.
    const QString head =
        QStringLiteral("Zvukový modul programu se nepodařilo načíst, zvuky nelze přehrávat ani "
                       "nahrávat.\nSoubor ") +
        folder.filePath(QStringLiteral("memorin_media.so")) + reason;

    TMediaPlayer player;
    player.SetFileName(tone);
    // Open fails because the module failed, not the file, and Play and StartRecording are refused
    // too.
    QVERIFY(!player.Open());
    QVERIFY(player.ModuleFailed());
    QVERIFY2(player.ErrorText().startsWith(head), qPrintable(player.ErrorText()));
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Closed);
    QVERIFY(!player.Play());
    QVERIFY(!player.StartRecording());

    // Every sound button says why instead of blaming the file.
    TScriptedMessages messages;
    QToolButton button;
    QLabel status;
    bool playing = false;
    // Each of the four toggles shows an error box titled "Chyba" that starts with the module text,
    // not a file warning.
    TPlaybackToggles::ToggleLibrary(player, messages, tone, button, QStringLiteral(MEMORIN_RESOURCES));
    TPlaybackToggles::ToggleTest(player, messages, tone);
    TPlaybackToggles::ToggleTeaching(player, messages, tone);
    TPlaybackToggles::ToggleEditor(player, messages, playing, tone, status);
    QCOMPARE(messages.Titles(), QStringList(4, QStringLiteral("Chyba")));
    for (const TScriptedMessages::Box& box : messages.Shown()) {
        QCOMPARE(box.icon, TMessageIcon::Error);
        QVERIFY2(box.text.startsWith(head), qPrintable(box.text));
    }
    QVERIFY(!playing);

    // With the module back the same player plays.
    TModules::SetFolder(QString());
    QVERIFY2(player.Open(), qPrintable(player.ErrorText()));
    QVERIFY(!player.ModuleFailed());
    QVERIFY2(player.Play(), qPrintable(player.ErrorText()));
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Playing);
    // Closes the device so no sound is left playing after the slot.
    player.Close();
}

QTEST_MAIN(tst_Media)
#include "tst_media.moc"
