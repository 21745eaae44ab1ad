/*
 * Plays a real MP3 through each of the four callers in TPlaybackToggles on a machine with no audio
 * output, and checks that the outcome is the same for all of them: the player flags the missing
 * output and is not playing, and exactly one warning box blames the missing device or sound
 * server, naming the file.
 */
#include "TScriptedMessages.h"
#include "media/TMediaPlayer.h"
#include "media/TPlaybackToggles.h"

#include <QAudioDevice>
#include <QFile>
#include <QLabel>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// A sound that exists, on a machine without any sound output (ctest runs this test with the sound server and
// the sound cards out of reach): every way of playing it says that the output is missing, not the file.
class tst_NoSound : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void saysTheOutputIsMissing_data();
    void saysTheOutputIsMissing();

private:
    QTemporaryDir m_dir;
    QString m_tone;
};

// One value per caller; it is the data column that picks which toggle a row calls.
enum class TPlayFrom
{
    Editor,
    Library,
    Test,
    Teaching,
};

// Fails at once where any output exists, since the missing-output path would then not be reached.
// The tone is copied to a temporary folder, so the path in the expected message is one the test
// knows.
void tst_NoSound::initTestCase()
{
    QVERIFY2(QMediaDevices::audioOutputs().isEmpty(), "this test needs a machine without any sound output");
    QVERIFY(m_dir.isValid());
    m_tone = m_dir.filePath(QStringLiteral("tone.mp3"));
    QVERIFY(QFile::copy(QStringLiteral(MEMORIN_TEST_DATA "/tone.mp3"), m_tone));
}

void tst_NoSound::saysTheOutputIsMissing_data()
{
    QTest::addColumn<TPlayFrom>("from");
    QTest::newRow("expression editor") << TPlayFrom::Editor;
    QTest::newRow("library") << TPlayFrom::Library;
    QTest::newRow("test") << TPlayFrom::Test;
    QTest::newRow("teaching") << TPlayFrom::Teaching;
}

void tst_NoSound::saysTheOutputIsMissing()
{
    QFETCH(TPlayFrom, from);
    TMediaPlayer player;
    TScriptedMessages messages;
    QLabel status;
    QToolButton button;
    bool playing = false;
    switch (from) {
    case TPlayFrom::Editor:
        // The editor toggle also reports through the playing flag and a status label; both must
        // stay as if nothing had started.
        TPlaybackToggles::ToggleEditor(player, messages, playing, m_tone, status);
        QVERIFY(!playing);
        QCOMPARE(status.text(), QString());
        break;
    case TPlayFrom::Library:
        TPlaybackToggles::ToggleLibrary(player, messages, m_tone, button, m_dir.path());
        break;
    case TPlayFrom::Test:
        TPlaybackToggles::ToggleTest(player, messages, m_tone);
        break;
    case TPlayFrom::Teaching:
        TPlaybackToggles::ToggleTeaching(player, messages, m_tone);
        break;
    }
    // Whichever caller ran, the same single warning follows, with the tone's full path in its
    // text.
    QVERIFY(player.NoOutput());
    QCOMPARE(player.Mode() == TMediaPlayer::TMode::Playing, false);
    QCOMPARE(messages.Shown().size(), 1);
    QCOMPARE(messages.Last().title, QStringLiteral("Zvuk nelze přehrát"));
    QCOMPARE(
        messages.Last().text,
        QStringLiteral("Zvuk ") + m_tone +
            QStringLiteral(" nelze přehrát, protože počítač nemá k dispozici žádné zvukové zařízení nebo "
                           "neběží zvukový server.\nZkontrolujte, zda jsou připojeny reproduktory nebo "
                           "sluchátka a zda je zvuk v systému zapnutý."));
    QCOMPARE(messages.Last().icon, TMessageIcon::Warning);
}

QTEST_MAIN(tst_NoSound)
#include "tst_nosound.moc"
