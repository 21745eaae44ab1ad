// Sounds of the teaching window on the real media stack: played at both steps, toggled by the sound button,
// a file that is no sound reported.
#include "TTeachingTestKit.h"
#include "media/TMediaPlayer.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QToolButton>

namespace {

using F = TTeachingFixture;

constexpr int kPlayTimeoutMs = 20000;

} // namespace

class tst_VyukaMedia : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void soundAtBothStepsAndToggle();
    void fileThatIsNoSound();
};

void tst_VyukaMedia::initTestCase()
{
    // No sound server is a failure, not a reason to skip: the test command starts one with null devices.
    QVERIFY2(!QMediaDevices::audioOutputs().isEmpty(), "no sound output; is PulseAudio running?");
}

void tst_VyukaMedia::soundAtBothStepsAndToggle()
{
    F f;
    const QString tone = f.t.Folder().Path(QStringLiteral("tone.mp3"));
    QVERIFY(QFile::copy(QStringLiteral(MEMORIN_TEST_DATA "/tone.mp3"), tone));
    f.AddExpression(QStringLiteral("tón"), QStringLiteral("tone"), tone);
    QVERIFY(f.Start());
    TfrmVyuka* w = f.Teach(1, 1, 2);
    TMediaPlayer& player = w->mpZvuk();
    auto* sbZvuk = F::Control<QToolButton>(w, "sbZvuk");

    // Memorising: the sound plays by itself; at its end the device is closed.
    QVERIFY(sbZvuk->isEnabled());
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Playing);
    QTRY_COMPARE_WITH_TIMEOUT(player.Mode(), TMediaPlayer::TMode::Closed, kPlayTimeoutMs);

    // Answering: it plays again; the button stops it, and the next press plays it once more.
    f.Clock().Advance(2000);
    QVERIFY(F::Shown(w, "pVyzkouseni"));
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Playing);
    sbZvuk->click();
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Closed);
    sbZvuk->click();
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Playing);
    QTRY_COMPARE_WITH_TIMEOUT(player.Mode(), TMediaPlayer::TMode::Closed, kPlayTimeoutMs);
    QVERIFY(f.t.Messages().Shown().isEmpty());
}

void tst_VyukaMedia::fileThatIsNoSound()
{
    F f;
    const QString garbage = f.t.Folder().Path(QStringLiteral("garbage.mp3"));
    QFile file(garbage);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("this is no sound at all\n").repeated(200));
    file.close();
    f.AddExpression(QStringLiteral("šum"), QStringLiteral("noise"), garbage);
    QVERIFY(f.Start());
    TScriptedMessages& boxes = f.t.Messages();
    TfrmVyuka* w = f.Teach(1, 1, 1);

    QCOMPARE(boxes.Titles(), QStringList{QStringLiteral("Memorin")});
    QCOMPARE(boxes.Last().text, QStringLiteral("Soubor ") + garbage + QStringLiteral(" nebyl nalezen!"));
    boxes.Clear();
    f.Clock().Advance(1000);
    QCOMPARE(boxes.Titles(), QStringList{QStringLiteral("Soubor nebyl nalezen")});

    // The sound button leaves a file it cannot play to the general error report, with the player's reason.
    boxes.Clear();
    F::Control<QToolButton>(w, "sbZvuk")->click();
    QCOMPARE(boxes.Titles(), QStringList{QStringLiteral("Chyba")});
    QCOMPARE(boxes.Last().icon, TMessageIcon::Error);
    QVERIFY(boxes.Last().text.contains(garbage));

    // The run goes on.
    F::Answer(w, QStringLiteral("noise"));
    f.Clock().Advance(2000);
    QCOMPARE(boxes.Last().title, QStringLiteral("Výuka dokončena"));
}

QTEST_MAIN(tst_VyukaMedia)
#include "tst_vyukamedia.moc"
