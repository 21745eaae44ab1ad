/*
 * Drives the running application through TEditorFixture to check sound and picture handling from
 * end to end. Each slot builds its own fixture and may change database rows before Start. It then
 * clicks buttons or presses F10, and checks the player's mode, the status text, the WAV file
 * written and the message boxes the fixture records. Recorded takes are compared against the
 * UserSounds/example.wav template in the test folder, read with TWavFile. Waits use the real
 * clock, so a sound server with devices must be running, which initTestCase requires.
 */
#include "TEditorTestKit.h"
#include "media/TMediaPlayer.h"
#include "media/TWavFile.h"
#include "media/TfrmNahled.h"

#include <QAudioDevice>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMediaDevices>

using namespace EditorTestKit;

namespace {

// Upper bound for a sound to play out by itself. QTRY returns as soon as the condition holds, so a
// passing run does not wait this long.
constexpr int kPlayTimeoutMs = 20000;

// Renders the button's current icon at its icon size in one fixed pixel format, so it compares
// equal with == to FilePicture of the bitmap the code put on the button.
QImage ButtonPicture(const QAbstractButton& button)
{
    return button.icon().pixmap(button.iconSize()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Loads a bitmap from the application's resource folder, converted to the same format as
// ButtonPicture so the two can be compared.
QImage FilePicture(const QString& file)
{
    return QImage(QStringLiteral(MEMORIN_RESOURCES "/") + file).convertToFormat(QImage::Format_RGB32);
}

// Lets the real clock run for at least ms milliseconds while events are processed.
void RunFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // QTRY keeps processing events while it polls, so recording and playback callbacks run during
    // the wait. The extra 5000 ms is only a ceiling, because the condition becomes true after ms.
    QTRY_VERIFY_WITH_TIMEOUT(clock.elapsed() >= ms, ms + 5000);
}

} // namespace

// Each slot makes its own TEditorFixture, so no database or player state carries from one slot to
// the next.
class tst_VyrazMedia : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void recordStopPlay();
    void saveWhileRecording();
    void librarySoundButton();
    void libraryPictureButton();
};

// Runs once before the slots. A failure here stops the whole run instead of letting each sound
// test time out.
void tst_VyrazMedia::initTestCase()
{
    // No sound server is a failure, not a reason to skip: the test command starts one with null devices.
    QVERIFY2(!QMediaDevices::audioOutputs().isEmpty(), "no sound output; is PulseAudio running?");
    QVERIFY2(!QMediaDevices::audioInputs().isEmpty(), "no sound input; is PulseAudio running?");
}

// Records for about 800 ms in the add-expression editor, stops, checks the file, then cycles
// playback through F10 and sbZvuk.
void tst_VyrazMedia::recordStopPlay()
{
    TEditorFixture f;
    QVERIFY(f.Start());
    // This is the main window's player. The editor uses the same one, which is why its Mode
    // follows F10 presses made inside the dialog.
    TMediaPlayer& player = f.main->mpZvuk();
    const std::optional<TWavInfo> templ =
        TWavFile::Read(f.t.Folder().Path(QStringLiteral("UserSounds/example.wav")));
    // Read before the editor opens: its format is the one the take must keep.
    QVERIFY(templ);

    QVERIFY(f.Open("bPridatVyraz", [&](TfrmPridatVyraz* d) {
        // SoundFile(1) is the first file prepared for a new expression, and the editor must name
        // it before anything is recorded.
        const QString path = f.SoundFile(1);
        QCOMPARE(d->PreparedRecording(), path);
        Button(d, "sbNahravani")->click();
        QVERIFY(d->Recording());
        RunFor(800);
        Button(d, "sbStop")->click();
        QVERIFY(!d->Recording());
        QCOMPARE(Field(d, "eZvuk")->text(), path);

        // The take has the template's format and about the length it ran.
        const std::optional<TWavInfo> take = TWavFile::Read(path);
        QVERIFY(take);
        QCOMPARE(take->format, templ->format);
        // Length is data bytes over bytes per second. With a format of 44100 bytes per second,
        // 35280 data bytes give 0.8 s. The 0.4 to 5 s range allows for start-up delay and slow
        // timers.
        const double seconds = double(take->dataBytes) / take->format.BytesPerSecond();
        QVERIFY2(seconds >= 0.4 && seconds < 5, qPrintable(QString::number(seconds)));

        // Playing it takes as long as the take, not the empty template it started from.
        QElapsedTimer playing;
        playing.start();
        QTest::keyClick(Field(d, "eOdpoved"), Qt::Key_F10);
        QCOMPARE(player.Mode(), TMediaPlayer::TMode::Playing);
        QCOMPARE(player.FileName(), path);
        QCOMPARE(Status(d), QStringLiteral("Přehrávání: ") + path);
        QTRY_COMPARE_WITH_TIMEOUT(player.Mode(), TMediaPlayer::TMode::Open, kPlayTimeoutMs);
        // A floor of 300 ms shows that the file played was the take, since the header-only
        // template would end almost at once.
        QVERIFY2(playing.elapsed() >= 300, qPrintable(QString::number(playing.elapsed())));

        // After the natural end the next press only closes the device, the one after plays again.
        QTest::keyClick(Field(d, "eOdpoved"), Qt::Key_F10);
        QCOMPARE(player.Mode(), TMediaPlayer::TMode::Closed);
        QCOMPARE(Status(d), QString());
        QTest::keyClick(Field(d, "eOdpoved"), Qt::Key_F10);
        QCOMPARE(player.Mode(), TMediaPlayer::TMode::Playing);
        // sbZvuk works as the same toggle as F10: pressed while playing, it stops playback and
        // closes the device.
        Button(d, "sbZvuk")->click();
        QCOMPARE(player.Mode(), TMediaPlayer::TMode::Closed);
    }));
    // No message box was shown during the whole sequence.
    QVERIFY(f.Messages().Shown().isEmpty());
}

// Pressing OK while recording must stop the take, save the file and store the expression with it.
void tst_VyrazMedia::saveWhileRecording()
{
    TEditorFixture f;
    QVERIFY(f.Start());
    const std::optional<TWavInfo> templ =
        TWavFile::Read(f.t.Folder().Path(QStringLiteral("UserSounds/example.wav")));
    QVERIFY(templ);

    QVERIFY(f.Open("bPridatVyraz", [&](TfrmPridatVyraz* d) {
        // A question and an answer are filled so that OK can save an expression.
        Fill(d, {QStringLiteral("kočka"), QStringLiteral("cat")});
        Button(d, "sbNahravani")->click();
        RunFor(600);
        QVERIFY(d->Recording());
        Button(d, "bOK")->click();
        QVERIFY(!d->Recording());
        QCOMPARE(Status(d), QString());
        // After saving, the dialog stays open with all five fields empty and no status, ready for
        // the next expression.
        QCOMPARE(Fields(d), QStringList(5, QString()));
        // The next expression records into a file of its own.
        QCOMPARE(d->PreparedRecording(), f.SoundFile(2));
    }));
    QVERIFY(f.Messages().Shown().isEmpty());
    // Reads the stored path back from the Zvuk column of the newest expression's row.
    const QString zvuk = f.Row(f.LastExpression()).value(QStringLiteral("Zvuk")).toString();
    QCOMPARE(zvuk, f.SoundFile(1));
    // The expression refers to the complete take: the header accounts for every byte of the file.
    const std::optional<TWavInfo> take = TWavFile::Read(zvuk);
    QVERIFY(take);
    QCOMPARE(take->format, templ->format);
    // Recording ran for 600 ms, so a quarter of the byte rate leaves room for start-up delay while
    // still proving samples were kept.
    QVERIFY(take->dataBytes >= templ->format.BytesPerSecond() / 4);
    // The data chunk is padded to an even length, so an odd data size adds one byte. For example,
    // dataOffset 44 and dataBytes 1001 make a 1046-byte file.
    QCOMPARE(QFileInfo(zvuk).size(), take->dataOffset + take->dataBytes + (take->dataBytes & 1));
    QCOMPARE(f.main->mpZvuk().Mode(), TMediaPlayer::TMode::Closed);
}

// Sets up three expressions before Start: pes with a playable MP3, kocka pointing to a missing
// file, and zaba with no sound. It then checks the main window's bZvuk for each of them.
void tst_VyrazMedia::librarySoundButton()
{
    TEditorFixture f;
    const QString tone = f.t.Folder().Path(QStringLiteral("tón.mp3"));
    // The copy's name contains a non-ASCII letter, so playback is checked with such a path.
    QVERIFY(QFile::copy(QStringLiteral(MEMORIN_TEST_DATA "/tone.mp3"), tone));
    const QString missing = f.t.Folder().Path(QStringLiteral("pryč.mp3"));
    TTestFolder& folder = f.t.Folder();
    // Paths are written straight into the expressions table of user f.eva before Start, so the
    // window loads them when it opens.
    f.t.Fixture().Exec(QStringLiteral("UPDATE Vyrazy_%1 SET Zvuk=? WHERE Cislo=?").arg(f.eva), {tone, f.pes});
    const int kocka = folder.AddExpression({.creator = f.eva,
                                            .book = f.book,
                                            .chapter = f.chapter,
                                            .question = QStringLiteral("kočka"),
                                            .answer = QStringLiteral("cat")});
    f.t.Fixture().Exec(QStringLiteral("UPDATE Vyrazy_%1 SET Zvuk=? WHERE Cislo=?").arg(f.eva),
                       {missing, kocka});
    const int zaba = folder.AddExpression({.creator = f.eva,
                                           .book = f.book,
                                           .chapter = f.chapter,
                                           .question = QStringLiteral("žába"),
                                           .answer = QStringLiteral("frog")});
    QVERIFY(f.Start());
    QAbstractButton* bZvuk = f.MainButton("bZvuk");
    const QImage ready = FilePicture(QStringLiteral("zvuk.bmp"));
    const QImage busy = FilePicture(QStringLiteral("zvuk_2.bmp"));
    // The two bitmaps must differ, or the picture checks below could not tell playing from idle.
    QVERIFY(ready != busy);
    QCOMPARE(ButtonPicture(*bZvuk), ready);

    // The first expression in order of questions is current: its sound file is gone.
    QCOMPARE(f.main->CurrentExpression()->cislo, kocka);
    QVERIFY(bZvuk->isEnabled());
    bZvuk->click();
    QCOMPARE(f.Messages().Titles(), QStringList{QStringLiteral("Soubor nebyl nalezen")});
    QCOMPARE(f.Messages().Last().text,
             QStringLiteral("Soubor ") + missing +
                 QStringLiteral(
                     " nebyl nalezen.\nZkontrolujte, zda jste jej omylem nevymazali, a případně přiřaďte "
                     "tomuto výrazu jiný zvuk pomocí formuláře Upravit výraz."));
    QCOMPARE(f.Messages().Last().icon, TMessageIcon::Warning);
    // A missing file leaves the picture idle; it never switches to the busy one.
    QCOMPARE(ButtonPicture(*bZvuk), ready);

    f.main->SelectExpression(zaba);
    // With no sound or picture set on the current expression, both buttons are disabled.
    QVERIFY(!bZvuk->isEnabled());
    QVERIFY(!f.MainButton("sObrazek")->isEnabled());

    f.main->SelectExpression(f.pes);
    QVERIFY(bZvuk->isEnabled());
    bZvuk->click();
    QCOMPARE(f.main->mpZvuk().Mode(), TMediaPlayer::TMode::Playing);
    QCOMPARE(ButtonPicture(*bZvuk), busy);
    // The icon goes back to ready when the sound ends on its own, with no press.
    QTRY_COMPARE_WITH_TIMEOUT(ButtonPicture(*bZvuk), ready, kPlayTimeoutMs);

    // Played again and stopped by the second press.
    bZvuk->click();
    QCOMPARE(ButtonPicture(*bZvuk), busy);
    bZvuk->click();
    QCOMPARE(f.main->mpZvuk().Mode(), TMediaPlayer::TMode::Closed);
    QCOMPARE(ButtonPicture(*bZvuk), ready);

    // Playing when the editor opens: the editor takes the player over, and the button shows it after.
    bZvuk->click();
    QCOMPARE(ButtonPicture(*bZvuk), busy);
    // Recording in the editor takes the player over, so the main button shows idle once the dialog
    // closes.
    QVERIFY(f.Open("bPridatVyraz", [&](TfrmPridatVyraz* d) {
        Button(d, "sbNahravani")->click();
        Button(d, "sbStop")->click();
    }));
    QCOMPARE(ButtonPicture(*bZvuk), ready);
    // Only the missing-file warning from earlier was shown over the whole run.
    QCOMPARE(f.Messages().Shown().size(), 1);
}

// Checks the picture button for a missing file, then for a picture in another user's book that is
// shared for viewing only.
void tst_VyrazMedia::libraryPictureButton()
{
    TEditorFixture f;
    TTestFolder& folder = f.t.Folder();
    const QString missing = folder.Path(QStringLiteral("pryč.bmp"));
    // The current expression's picture points at a file that does not exist.
    f.t.Fixture().Exec(QStringLiteral("UPDATE Vyrazy_%1 SET Obrazek=? WHERE Cislo=?").arg(f.eva),
                       {missing, f.pes});
    // Petr's book, shared for viewing only: pictures are shown all the same.
    const int petr = folder.AddUser(QStringLiteral("Petr"));
    const int shared =
        folder.AddBook({.title = QStringLiteral("Zeměpis"), .owner = petr, .globalView = true});
    const int reky = folder.AddChapter({.creator = petr, .book = shared, .name = QStringLiteral("Řeky")});
    const int vltava = folder.AddExpression({.creator = petr,
                                             .book = shared,
                                             .chapter = reky,
                                             .question = QStringLiteral("Vltava"),
                                             .answer = QStringLiteral("řeka")});
    // f.Bitmap writes a 30 by 20 bitmap, and the preview is later expected to show its label at
    // exactly that size.
    const QString picture = f.Bitmap(QStringLiteral("vltava.bmp"), 30, 20);
    f.t.Fixture().Exec(QStringLiteral("UPDATE Vyrazy_%1 SET Obrazek=? WHERE Cislo=?").arg(petr),
                       {picture, vltava});
    QVERIFY(f.Start());
    QAbstractButton* sObrazek = f.MainButton("sObrazek");

    // The button is enabled because a path is set, even though the file is missing.
    QVERIFY(sObrazek->isEnabled());
    sObrazek->click();
    QCOMPARE(f.Messages().Titles(), QStringList{QStringLiteral("Soubor nebyl nalezen")});
    QCOMPARE(f.Messages().Last().text,
             QStringLiteral("Soubor ") + missing +
                 QStringLiteral(
                     " nebyl nalezen.\nZkontrolujte, zda jste jej omylem nevymazali, a případně přiřaďte "
                     "tomuto výrazu jiný obrázek pomocí formuláře Upravit výraz."));
    QCOMPARE(f.Messages().Last().icon, TMessageIcon::Warning);

    auto* knihy = TGuiTestApp::Control<QComboBox>(f.main, "cbKnihy");
    // Choosing the shared book makes its only expression current.
    knihy->setCurrentIndex(knihy->findText(QStringLiteral("Zeměpis")));
    QCOMPARE(f.main->CurrentExpression()->cislo, vltava);
    // In a view-only book, editing and sound are disabled, but the picture button stays enabled.
    QVERIFY(!f.MainButton("bUpravitVyraz")->isEnabled());
    QVERIFY(!f.MainButton("bZvuk")->isEnabled());
    QVERIFY(sObrazek->isEnabled());
    TfrmNahled* preview = f.t.App().frmNahled();
    bool shown = false;
    // The callback runs when the next modal window opens. It records what was shown and closes the
    // window, so the click returns and the result can be checked.
    TGuiTestApp::OnNextModal([&](QWidget* modal) {
        // True only for the preview form in mode 1 with its image label sized to the bitmap.
        shown = modal == preview && preview->Mode() == 1 &&
                preview->findChild<QLabel*>(QStringLiteral("imgObrazek"))->size() == QSize(30, 20);
        modal->close();
    });
    sObrazek->click();
    QVERIFY(shown);
    // Still only the one missing-file warning.
    QCOMPARE(f.Messages().Shown().size(), 1);
}

QTEST_MAIN(tst_VyrazMedia)
#include "tst_vyrazmedia.moc"
