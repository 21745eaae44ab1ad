/*
 * End-to-end tests of exporting the statistics window to a CSV file through its modal export
 * dialog. Each test fills a folder with the small log of MakeLog or the large one, starts the
 * application and refreshes the learner's statistics (Refreshed). It then drives the dialog
 * through Export, which sets the section ticks, types the path, presses OK and records the
 * dialog's state. Checks look at the written bytes, at the message boxes recorded or answered by
 * TGuiTestApp's scripted messages, and at which files remain in the folder. The constants hold the
 * small log's expected sections as text with bare line feeds, turned into file bytes by Cp1250.
 */
#include "TFileSizeLimit.h"
#include "TStatsTestKit.h"
#include "data/TSchema.h"
#include "export/TfrmExportPrubeh.h"
#include "stats/TStatisticsModel.h"
#include "stats/TfrmExportStatistik.h"

#include <QCheckBox>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace StatsTestKit;

namespace {

// Eva answered "dog (pes)" three times and an expression whose answer holds a semicolon and quotes once.
void MakeLog(TTestFolder& f, const QString& awkwardAnswer = QStringLiteral("a;b \"c\""))
{
    const int eva = f.AddUser(QStringLiteral("Eva"));
    const int book = f.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
    const int chapter = f.AddChapter({.creator = eva, .book = book, .name = QStringLiteral("Zvířata")});
    const int pes = f.AddExpression({.creator = eva,
                                     .book = book,
                                     .chapter = chapter,
                                     .question = QStringLiteral("pes"),
                                     .answer = QStringLiteral("dog")});
    const int awkward = f.AddExpression({.creator = eva,
                                         .book = book,
                                         .chapter = chapter,
                                         .question = QStringLiteral("q"),
                                         .answer = awkwardAnswer});
    // Four answers in all: three to "dog (pes)", two of them right, and one right answer to the
    // awkward expression. This gives totals of 4, 3 right, 1 wrong, 75 %. The dates differ, so the
    // answer list has one fixed order.
    f.AddLogRow(
        {.user = eva, .creator = eva, .expression = pes, .date = QDate(2024, 1, 10), .correct = true});
    f.AddLogRow(
        {.user = eva, .creator = eva, .expression = pes, .date = QDate(2024, 1, 12), .correct = false});
    f.AddLogRow(
        {.user = eva, .creator = eva, .expression = pes, .date = QDate(2024, 1, 15), .correct = true});
    f.AddLogRow(
        {.user = eva, .creator = eva, .expression = awkward, .date = QDate(2024, 1, 11), .correct = true});
}

// Every data line of every section has five semicolons, that is six columns, padded with empty
// cells. The totals section ends with an empty line.
const QString kTotals = QStringLiteral("Celkové statistiky:\n"
                                       "Celkem zkoušení:;4;;Správně:;3;\n"
                                       "Špatně:;1;;Úspěšnost:;75 %;\n"
                                       "\n");
// An expression shows as "answer (question)". The dog has 2 of 3 right, written as
// 66,6666666666667 %. The awkward answer holds a semicolon, so the whole cell is quoted and its
// inner quotes are doubled.
const QString kPerExpression = QStringLiteral("Statistiky jednotlivých výrazů:\n"
                                              "Výraz;Celkem zkoušení;Správně;Špatně;Úspěšnost;\n"
                                              "dog (pes);3;2;1;66,6666666666667 %;\n"
                                              "\"a;b \"\"c\"\" (q)\";1;1;0;100 %;\n"
                                              "\n");
// Answers are listed newest date first. This last section has no empty line after it.
const QString kAnswers = QStringLiteral("Přehled jednotlivých zkoušení:\n"
                                        "Výraz;Datum zkoušení;Správně;;;\n"
                                        "dog (pes);15.1.2024;ano;;;\n"
                                        "dog (pes);12.1.2024;ne;;;\n"
                                        "\"a;b \"\"c\"\" (q)\";11.1.2024;ano;;;\n"
                                        "dog (pes);10.1.2024;ano;;;\n");

// Expected text of the error box shown when the file cannot be written.
const QString kErrorText = QStringLiteral(
    "Při exportu statistik došlo k chybě.\nZkuste změnit název a umístění souboru CSV, případně ukončete a "
    "znovu "
    "spusťte program Memorin. Bude-li se chyba vyskytovat opakovaně, kontaktujte nás, prosím, na adrese "
    "podpora@memorin.cz, abychom Vám pomohli tento problém vyřešit.");
// Expected warning when the new file cannot take the old one's place. Both the read-only case and
// the over-long file name case expect it.
const QString kCannotReplace =
    QStringLiteral("Nelze nahradit původní soubor nově vytvořeným souborem.\nZměňte "
                   "umístění nebo název nově vytvářeného souboru.");

// The statistics after a refresh, then the export dialog with the boxes ticked as given and the path typed
// in; the export button is pressed. Returns what the dialog showed afterwards.
struct TRun
{
    // Whatever WithDialog returned, which the tests read as whether the dialog appeared.
    bool opened = false;
    // Read right after OK is handled: a successful export has closed the dialog, and a refusal or
    // failure leaves it shown.
    bool stillOpen = false;
    bool buttonsEnabled = false;
    QString eCil;
};

// ticks has one entry per section box, in the order totals, per expression, answers.
TRun Export(TfrmStatistiky* w, const QString& path, QList<bool> ticks = {true, true, true})
{
    TRun run;
    // The first lambda presses the window's export button. The second receives the dialog that
    // opens and does all the rest, so every state is read while it exists.
    run.opened = WithDialog([&] { Get<QPushButton>(w, "bExport")->click(); },
                            [&](QDialog* d) {
                                const char* boxes[] = {"cbCelkove", "cbVyrazy", "cbZkouseni"};
                                for (int i = 0; i < 3; ++i) {
                                    // Every opening must start with all three sections ticked;
                                    // only then are the requested ticks set.
                                    QVERIFY(Get<QCheckBox>(d, boxes[i])->isChecked());
                                    Get<QCheckBox>(d, boxes[i])->setChecked(ticks[i]);
                                }
                                // The path field must hold the focus when the dialog opens.
                                QCOMPARE(d->focusWidget(), Get<QLineEdit>(d, "eCil"));
                                Get<QLineEdit>(d, "eCil")->setText(path);
                                Get<QPushButton>(d, "bOk")->click();
                                run.stillOpen = d->isVisible();
                                run.buttonsEnabled = Get<QPushButton>(d, "bOk")->isEnabled() &&
                                                     Get<QPushButton>(d, "bStorno")->isEnabled();
                                // The path field's text at that moment; a completed path shows
                                // here when the dialog stays open.
                                run.eCil = Get<QLineEdit>(d, "eCil")->text();
                            });
    return run;
}

TfrmStatistiky* Refreshed(TGuiTestApp& t, const QString& od = {})
{
    TfrmStatistiky* w = OpenStatistics(t, QStringLiteral("Eva"));
    // An empty od means no lower bound. Otherwise the date is typed and its box ticked before the
    // refresh, so the selection starts at that date.
    if (!od.isEmpty()) {
        Get<QLineEdit>(w, "eDatumOd")->setText(od);
        Get<QCheckBox>(w, "cbOd")->setChecked(true);
    }
    // The refresh fills the grids of the statistics window. Every export in these tests happens
    // after it.
    Get<QPushButton>(w, "bAktualizovat")->click();
    return w;
}

} // namespace

class tst_ExportStatistik : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileBytes_data();
    void fileBytes();
    void refusals_data();
    void refusals();
    void extensionAndPlace_data();
    void extensionAndPlace();
    void overwrite_data();
    void overwrite();
    void failedWriteKeepsOldFile();
    void charactersOutsideTheCodePage();
    void progressWindow();
    void textsOfEveryCreator();
    void realSizeEverySelection_data();
    void realSizeEverySelection();
    void stornoLeavesNoFile();
};

void tst_ExportStatistik::fileBytes_data()
{
    QTest::addColumn<QList<bool>>("ticks");
    QTest::addColumn<QString>("od");
    QTest::addColumn<QString>("expected");
    // The rows pick sections by the three ticks. The last row sets the lower bound after every
    // logged answer, so only the answer section's two heading lines remain, with no empty line
    // after them.
    QTest::newRow("all sections") << QList<bool>{true, true, true} << ""
                                  << kTotals + kPerExpression + kAnswers;
    QTest::newRow("totals only: four lines") << QList<bool>{true, false, false} << "" << kTotals;
    QTest::newRow("per expression only") << QList<bool>{false, true, false} << "" << kPerExpression;
    QTest::newRow("no answers in the selection: two heading lines")
        << QList<bool>{false, false, true} << "1.1.2025"
        << QStringLiteral("Přehled jednotlivých zkoušení:\nVýraz;Datum zkoušení;Správně;;;\n");
}

void tst_ExportStatistik::fileBytes()
{
    QFETCH(QList<bool>, ticks);
    QFETCH(QString, od);
    QFETCH(QString, expected);
    TGuiTestApp t;
    MakeLog(t.Folder());
    QVERIFY(t.Start());
    TfrmStatistiky* w = Refreshed(t, od);
    const QString path = t.Folder().Path(QStringLiteral("stat.csv"));
    const TRun run = Export(w, path, ticks);
    QVERIFY(run.opened);
    QVERIFY(!run.stillOpen);
    // Success ends with one information box and the dialog closed.
    QCOMPARE(t.Messages().Last().title, QStringLiteral("Export statistik"));
    QCOMPARE(t.Messages().Last().text, QStringLiteral("Export statistik byl úspěšně dokončen."));
    QCOMPARE(t.Messages().Last().icon, TMessageIcon::Information);
    // Windows-1250, CR LF, no byte-order mark, byte for byte.
    QCOMPARE(FileBytes(path), Cp1250(expected));
    // No file whose name starts with "stat.csv." may be left beside the export, so nothing
    // temporary outlives a success.
    QVERIFY(!QDir(t.Folder().Path())
                 .entryList(QDir::Files)
                 .join(QLatin1Char(','))
                 .contains(QStringLiteral("stat.csv.")));
}

void tst_ExportStatistik::refusals_data()
{
    QTest::addColumn<QList<bool>>("ticks");
    QTest::addColumn<QString>("path"); // relative to the program folder; "~" stands for the folder itself
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TMessageIcon>("icon");
    // 300 characters, used once as a folder name and once as a file name.
    const QString longName = QString(300, QLatin1Char('x'));
    QTest::newRow("no section ticked") << QList<bool>{false, false, false} << "x.csv"
                                       << "Typ statistik"
                                       << "Není zaškrtnut žádný typ statistik.\nZaškrtněte jeden nebo více "
                                          "typů statistik, které chcete exportovat."
                                       << TMessageIcon::Information;
    QTest::newRow("no path")
        << QList<bool>{true, true, true} << ""
        << "Soubor CSV"
        << "Neurčili jste název a umístění souboru CSV.\nDo příslušného políčka vepište cestu k "
           "souboru CSV včetně jeho názvu."
        << TMessageIcon::Information;
    // Two missing folder levels are refused. The single missing level in extensionAndPlace is
    // created instead.
    QTest::newRow("folder two levels deep")
        << QList<bool>{true, true, true} << "~/a/b/x.csv"
        << "Soubor CSV"
        << "Cílový adresář (~/a/b) není přístupný.\nZměňte umístění souboru CSV." << TMessageIcon::Warning;
    QTest::newRow("folder name of 300 characters")
        << QList<bool>{true, true, true} << QStringLiteral("~/") + longName + QStringLiteral("/x.csv")
        << "Soubor CSV"
        << QStringLiteral("Cílový adresář (~/") + longName +
               QStringLiteral(") není přístupný.\nZměňte umístění souboru CSV.")
        << TMessageIcon::Warning;
    // An over-long file name expects the same warning as a replacement that failed.
    QTest::newRow("file name of 300 characters")
        << QList<bool>{true, true, true} << QStringLiteral("~/") + longName << "Soubor CSV" << kCannotReplace
        << TMessageIcon::Warning;
}

void tst_ExportStatistik::refusals()
{
    QFETCH(QList<bool>, ticks);
    QFETCH(QString, path);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(TMessageIcon, icon);
    TGuiTestApp t;
    MakeLog(t.Folder());
    QVERIFY(t.Start());
    TfrmStatistiky* w = Refreshed(t);
    const QString folder = t.Folder().Path();
    // The "~" in the path and in the expected message both become the real folder, because the
    // message quotes the folder it could not reach.
    path.replace(QLatin1Char('~'), folder);
    text.replace(QLatin1Char('~'), folder);
    const TRun run = Export(w, path, ticks);
    // Each refusal leaves the dialog open with both buttons usable for another try.
    QVERIFY(run.stillOpen);
    QVERIFY(run.buttonsEnabled);
    // Exactly one box is shown: the refusal, with no success box after it.
    QCOMPARE(t.Messages().Shown().size(), 1);
    QCOMPARE(t.Messages().Last().title, title);
    QCOMPARE(t.Messages().Last().text, text);
    QCOMPARE(t.Messages().Last().icon, icon);
    // The two-level case must not have created any part of its path.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/a")));
}

void tst_ExportStatistik::extensionAndPlace_data()
{
    QTest::addColumn<QString>("typed"); // "~" for the program folder
    QTest::addColumn<QString>("written");
    // A path without a folder lands in the program folder. "written" is relative to that folder.
    QTest::newRow("bare name gets the folder and .csv") << "stat"
                                                        << "stat.csv";
    QTest::newRow("other extension") << "x.txt"
                                     << "x.txt.csv";
    // Only a lower-case .csv counts as the extension, so "x.CSV" gets ".csv" appended.
    QTest::newRow("upper-case extension is not .csv") << "x.CSV"
                                                      << "x.CSV.csv";
    QTest::newRow("exact extension") << "~/x.csv"
                                     << "x.csv";
    // A single missing folder level is created, unlike the refused two-level path.
    QTest::newRow("missing folder is made") << "~/nova/x"
                                            << "nova/x.csv";
    QTest::newRow("relative folder in the program folder") << "nova/x.csv"
                                                           << "nova/x.csv";
}

void tst_ExportStatistik::extensionAndPlace()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    TGuiTestApp t;
    MakeLog(t.Folder());
    QVERIFY(t.Start());
    TfrmStatistiky* w = Refreshed(t);
    const QString folder = t.Folder().Path();
    typed.replace(QLatin1Char('~'), folder);
    // Only the totals are exported, so every row compares against kTotals.
    const TRun run = Export(w, typed, {true, false, false});
    QVERIFY(!run.stillOpen);
    QCOMPARE(run.eCil, QString()); // every close empties the path
    QCOMPARE(FileBytes(t.Folder().Path(written)), Cp1250(kTotals));
    QCOMPARE(t.Messages().Last().title, QStringLiteral("Export statistik"));
}

void tst_ExportStatistik::overwrite_data()
{
    QTest::addColumn<TMessageAnswer>("answer");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("replaced");
    // Yes replaces the file and No keeps it. A read-only file is answered Yes but cannot be
    // replaced.
    QTest::newRow("yes") << TMessageAnswer::Yes << false << true;
    QTest::newRow("no") << TMessageAnswer::No << false << false;
    QTest::newRow("read-only file") << TMessageAnswer::Yes << true << false;
}

void tst_ExportStatistik::overwrite()
{
    QFETCH(TMessageAnswer, answer);
    QFETCH(bool, readOnly);
    QFETCH(bool, replaced);
    TGuiTestApp t;
    MakeLog(t.Folder());
    QVERIFY(t.Start());
    const QString path = t.Folder().Path(QStringLiteral("stat.csv"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content\r\n");
    }
    if (readOnly)
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
    TfrmStatistiky* w = Refreshed(t);
    // The queued answer is the one the overwrite question will get.
    t.Messages().QueueAnswer(answer);
    // A bare name: the program folder and the extension are put into the path before the question.
    const TRun run = Export(w, QStringLiteral("stat"), {true, false, false});
    // In every row the first box is the overwrite question. Its text already names the full path
    // completed from the bare "stat".
    const TScriptedMessages::Box question = t.Messages().Shown().at(0);
    QCOMPARE(question.title, QStringLiteral("Soubor CSV"));
    QCOMPARE(question.text,
             QStringLiteral("Soubor CSV ") + path +
                 QStringLiteral(" na zadaném místě již existuje.\nPřejete si nahradit původní soubor nově "
                                "vytvořeným souborem?"));
    QCOMPARE(question.icon, TMessageIcon::Question);
    QCOMPARE(question.buttons, TMessageButtons::YesNo);
    // The file is replaced only on Yes with a writable file. Otherwise the old 13 bytes stay.
    QCOMPARE(FileBytes(path), replaced ? Cp1250(kTotals) : QByteArray("old content\r\n"));
    QCOMPARE(run.stillOpen, !replaced);
    // When nothing was replaced, the dialog stays usable and its path field shows the completed
    // path.
    if (!replaced) {
        QVERIFY(run.buttonsEnabled);
        QCOMPARE(run.eCil, path);
    }
    // For the read-only file a warning follows the question. For No, the question is the only box.
    if (readOnly) {
        QCOMPARE(t.Messages().Last().title, QStringLiteral("Soubor CSV"));
        QCOMPARE(t.Messages().Last().text, kCannotReplace);
        QCOMPARE(t.Messages().Last().icon, TMessageIcon::Warning);
    } else if (!replaced) {
        QCOMPARE(t.Messages().Shown().size(), 1);
    }
    // Whatever the answer, only stat.csv itself is left, with no temporary copy beside it.
    QCOMPARE(QDir(t.Folder().Path()).entryList({QStringLiteral("stat.csv*")}, QDir::Files),
             QStringList{QStringLiteral("stat.csv")});
}

void tst_ExportStatistik::failedWriteKeepsOldFile()
{
    TGuiTestApp t;
    MakeLog(t.Folder());
    QVERIFY(t.Start());
    const QString path = t.Folder().Path(QStringLiteral("stat.csv"));
    // 17 bytes repeated 20 times is 340 bytes, more than the 100 bytes the limited write can
    // reach. A partly replaced file therefore cannot pass the byte comparison.
    const QByteArray good = QByteArray("a good old file\r\n").repeated(20);
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(good);
    }
    TfrmStatistiky* w = Refreshed(t);
    t.Messages().QueueAnswer(TMessageAnswer::Yes);
    TRun run;
    {
        // The disk is full after 100 bytes of the new file.
        const TFileSizeLimit limit(100);
        // The limit lives only in this block, so the checks below read the folder without it.
        run = Export(w, path);
    }
    // A failed write keeps the dialog open for another try and shows the error box.
    QVERIFY(run.stillOpen);
    QVERIFY(run.buttonsEnabled);
    QCOMPARE(t.Messages().Last().title, QStringLiteral("Chyba exportu"));
    QCOMPARE(t.Messages().Last().text, kErrorText);
    QCOMPARE(t.Messages().Last().icon, TMessageIcon::Error);
    // The old file is kept byte for byte, no other stat.csv* file remains, and the progress window
    // is hidden.
    QCOMPARE(FileBytes(path), good);
    QCOMPARE(QDir(t.Folder().Path()).entryList({QStringLiteral("stat.csv*")}, QDir::Files),
             QStringList{QStringLiteral("stat.csv")});
    QVERIFY(!t.App().frmExportPrubeh()->isVisible());
}

void tst_ExportStatistik::charactersOutsideTheCodePage()
{
    TGuiTestApp t;
    // The awkward answer is made of two characters that Windows-1250 cannot hold.
    MakeLog(t.Folder(), QStringLiteral("日本"));
    QVERIFY(t.Start());
    TfrmStatistiky* w = Refreshed(t);
    const QString path = t.Folder().Path(QStringLiteral("stat.csv"));
    Export(w, path, {false, true, false});
    // Each character the code page lacks becomes one '?'. The success box adds their count and the
    // characters themselves after an empty line.
    QCOMPARE(FileBytes(path), Cp1250(QStringLiteral("Statistiky jednotlivých výrazů:\n"
                                                    "Výraz;Celkem zkoušení;Správně;Špatně;Úspěšnost;\n"
                                                    "dog (pes);3;2;1;66,6666666666667 %;\n"
                                                    "?? (q);1;1;0;100 %;\n"
                                                    "\n")));
    QCOMPARE(t.Messages().Last().text,
             QStringLiteral(
                 "Export statistik byl úspěšně dokončen.\n\n2 znaky nelze zapsat v kódování Windows-1250, v "
                 "souboru jsou nahrazeny otazníky: 日 本."));
}

void tst_ExportStatistik::progressWindow()
{
    // The progress window is tested on its own, with no export running.
    TfrmExportPrubeh progress;
    QCOMPARE(progress.windowTitle(), QStringLiteral("Průběh exportu do CSV"));
    // The window offers no close button.
    QVERIFY(!(progress.windowFlags() & Qt::WindowCloseButtonHint));
    // While covered, Panel1 with the preparing text is visible. Uncover hides it.
    progress.ShowCovered(nullptr);
    QVERIFY(progress.isVisible());
    QVERIFY(Get<QLabel>(&progress, "Panel1")->isVisibleTo(&progress));
    QCOMPARE(LabelText(&progress, "Panel1"), QStringLiteral("Probíhá příprava na export..."));
    // Three steps in all. One step gives 1/3, shown as 33 % with bar value 1. Two steps give 66 %,
    // so the percentage is cut, not rounded.
    progress.Restart(3);
    progress.Uncover();
    QVERIFY(!Get<QLabel>(&progress, "Panel1")->isVisibleTo(&progress));
    progress.SetSection(QStringLiteral("Export jednotlivých zkoušení"));
    progress.Step();
    QCOMPARE(LabelText(&progress, "lStav"), QStringLiteral("33 %"));
    QCOMPARE(Get<QProgressBar>(&progress, "ProgressBar1")->value(), 1);
    progress.Step();
    QCOMPARE(LabelText(&progress, "lStav"), QStringLiteral("66 %"));
    QCOMPARE(LabelText(&progress, "lPrubeh"), QStringLiteral("Export jednotlivých zkoušení"));
    // The user cannot close it; the export does.
    progress.close();
    QVERIFY(progress.isVisible());
    // Finish is what hides it. Reset then puts the percentage back to 0 % and empties the section
    // text.
    progress.Finish();
    QVERIFY(!progress.isVisible());
    progress.Reset();
    QCOMPARE(LabelText(&progress, "lStav"), QStringLiteral("0 %"));
    QCOMPARE(LabelText(&progress, "lPrubeh"), QString());
}

// QTEST_MAIN needs only the class declared above; the slots defined after it belong to the same
// test class.
QTEST_MAIN(tst_ExportStatistik)
// The texts come from the creators' tables in their order: a key that two creators hold gives the first
// one's text, a key that none holds the "not found" text, in both lists.
void tst_ExportStatistik::textsOfEveryCreator()
{
    TGuiTestApp t;
    TTestFolder& f = t.Folder();
    MakeLog(f);
    // The learner's number is read back from the users table, since MakeLog returns nothing.
    const int eva =
        f.Store()
            .Scalar(QStringLiteral("SELECT Cislo FROM %1 WHERE Jmeno_user='Eva'").arg(TSchema::Users()))
            .toInt();
    // A second user with a shared book and one expression, which the learner answered wrong
    // earlier than every MakeLog answer.
    const int petr = f.AddUser(QStringLiteral("Petr"));
    const int nemcina = f.AddBook({.title = QStringLiteral("Němčina"), .owner = petr, .globalView = true});
    const int katze = f.AddExpression(
        {.creator = petr,
         .book = nemcina,
         .chapter = f.AddChapter({.creator = petr, .book = nemcina, .name = QStringLiteral("Tiere")}),
         .question = QStringLiteral("kočka"),
         .answer = QStringLiteral("Katze")});
    f.AddLogRow(
        {.user = eva, .creator = petr, .expression = katze, .date = QDate(2024, 1, 5), .correct = false});
    // Petr's table holds the key of Eva's "dog" as well.
    f.Store().Exec(
        QStringLiteral("INSERT INTO %1 (Odpoved, Text_otazka, ID, ID_kapitola, ID_kniha)"
                       " SELECT 'Hund', 'pes', ID, ID_kapitola, ID_kniha FROM %2 WHERE Odpoved='dog'")
            .arg(TSchema::Expressions(petr), TSchema::Expressions(eva)));
    // An answer to an expression deleted since.
    f.Store().Exec(
        QStringLiteral("INSERT INTO %1 (ID_vyraz, ID_kapitola, ID_kniha, Datum, Vedel, ID)"
                       " SELECT 99, ID_kapitola, ID_kniha, ?, 0, '99#' || ID_kapitola || '#' || ID_kniha"
                       " FROM %1 WHERE Datum=?")
            .arg(TSchema::AnswerLog(eva)),
        {QDate(2024, 1, 20), QDate(2024, 1, 10)});
    QVERIFY(t.Start());
    TfrmStatistiky* w = Refreshed(t);
    const QString path = t.Folder().Path(QStringLiteral("stat.csv"));
    // Only the per-expression and answer sections are exported.
    QVERIFY(Export(w, path, {false, true, true}).opened);
    const QString notFound = QStringLiteral("--- Výraz nebyl v databázi nalezen ---");
    // The missing expression shows the not-found text in both sections with 1 answer, 0 right, 0
    // %. In the answer list it comes first as the newest, and the other user's expression comes
    // last as the oldest.
    QCOMPARE(FileBytes(path), Cp1250(QStringLiteral("Statistiky jednotlivých výrazů:\n"
                                                    "Výraz;Celkem zkoušení;Správně;Špatně;Úspěšnost;\n"
                                                    "dog (pes);3;2;1;66,6666666666667 %;\n"
                                                    "Katze (kočka);1;0;1;0 %;\n"
                                                    "\"a;b \"\"c\"\" (q)\";1;1;0;100 %;\n") +
                                     notFound +
                                     QStringLiteral(";1;0;1;0 %;\n"
                                                    "\n"
                                                    "Přehled jednotlivých zkoušení:\n"
                                                    "Výraz;Datum zkoušení;Správně;;;\n") +
                                     notFound +
                                     QStringLiteral(";20.1.2024;ne;;;\n"
                                                    "dog (pes);15.1.2024;ano;;;\n"
                                                    "dog (pes);12.1.2024;ne;;;\n"
                                                    "\"a;b \"\"c\"\" (q)\";11.1.2024;ano;;;\n"
                                                    "dog (pes);10.1.2024;ano;;;\n"
                                                    "Katze (kočka);5.1.2024;ne;;;\n")));
}

void tst_ExportStatistik::realSizeEverySelection_data()
{
    QTest::addColumn<QList<int>>("choice"); // positions in cbKniha, cbKapitola, cbVyraz
    QTest::addColumn<QString>("totals");
    QTest::addColumn<int>("perExpression");
    QTest::addColumn<int>("answers");
    // From MakeLargeLog: 640 + 649 + 10 + 1 = 1300 answers, 20 + 649 + 10 = 679 right, 621 wrong,
    // and 650 + 10 + 1 = 661 expressions.
    QTest::newRow("all books") << QList<int>{0, 0, 0}
                               << "Celkem zkoušení:;1 300;;Správně:;679;|Špatně:;621;;Úspěšnost:;52,23 %;"
                               << 661 << 1300;
    // The learner's own book drops the shared book's one wrong answer: 1299 answers, 620 wrong,
    // 660 expressions.
    QTest::newRow("one book") << QList<int>{1, 0, 0}
                              << "Celkem zkoušení:;1299;;Správně:;679;|Špatně:;620;;Úspěšnost:;52,27 %;"
                              << 660 << 1299;
    // Position 2 of the chapter list gives the 650-expression chapter: 640 + 649 = 1289 answers,
    // 20 + 649 = 669 right.
    QTest::newRow("one chapter") << QList<int>{1, 2, 0}
                                 << "Celkem zkoušení:;1289;;Správně:;669;|Špatně:;620;;Úspěšnost:;51,9 %;"
                                 << 650 << 1289;
    // The first expression alone: 640 answers, 20 right. The totals line shows 3,12 % while its
    // per-expression line keeps 3,125 %.
    QTest::newRow("one expression") << QList<int>{1, 2, 1}
                                    << "Celkem zkoušení:;640;;Správně:;20;|Špatně:;620;;Úspěšnost:;3,12 %;"
                                    << 1 << 640;
}

// With the grids shown and not scrolled (their readers open), the export of every section writes one line per
// expression and per answer of the selection.
void tst_ExportStatistik::realSizeEverySelection()
{
    QFETCH(QList<int>, choice);
    QFETCH(QString, totals);
    QFETCH(int, perExpression);
    QFETCH(int, answers);
    TGuiTestApp t;
    const TLargeLog l = MakeLargeLog(t.Folder());
    QVERIFY(t.Start());
    TfrmStatistiky* w = OpenStatistics(t, QStringLiteral("Eva"));
    const char* lists[] = {"cbKniha", "cbKapitola", "cbVyraz"};
    // The three lists are set in the order book, chapter, expression before the refresh.
    for (int i = 0; i < 3; ++i)
        Get<QComboBox>(w, lists[i])->setCurrentIndex(choice[i]);
    Get<QPushButton>(w, "bAktualizovat")->click();
    QVERIFY(w->isVisible());
    // The grid must still hold only its first batch, so the export has to read every row itself
    // and not just what the grid has loaded.
    QVERIFY(Unscrolled(Get<QTableView>(w, "DBGrid1")));
    // The per-expression grid is checked only when its rows exceed one batch; with one expression
    // it loads fully.
    if (perExpression > TStatisticsModel::kBatch)
        QVERIFY(Unscrolled(Get<QTableView>(w, "DBGrid2")));

    const QString path = t.Folder().Path(QStringLiteral("stat.csv"));
    QVERIFY(Export(w, path).opened);
    QCOMPARE(t.Messages().Last().text, QStringLiteral("Export statistik byl úspěšně dokončen."));
    // The file's lines without their CR LF, and a text's line in the file's code page.
    QList<QByteArray> lines = FileBytes(path).split('\n');
    for (QByteArray& line : lines)
        line = line.chopped(line.endsWith('\r') ? 1 : 0);
    const auto line = [](const QString& text) { return Cp1250(text); };
    const qsizetype expressionsAt =
        lines.indexOf(line(QStringLiteral("Výraz;Celkem zkoušení;Správně;Špatně;Úspěšnost;")));
    const qsizetype answersAt = lines.indexOf(line(QStringLiteral("Výraz;Datum zkoušení;Správně;;;")));
    // The per-expression header comes after the totals, and the answer header after that.
    QVERIFY(expressionsAt > 0 && answersAt > expressionsAt);
    const QStringList totalLines = totals.split(QLatin1Char('|'));
    QCOMPARE(lines.mid(1, 2), (QList<QByteArray>{line(totalLines[0]), line(totalLines[1])}));
    // The results up to the empty line and the next section's title; the answers up to the file's end (its
    // last line ends with CR LF too).
    QCOMPARE(answersAt - expressionsAt - 3, qsizetype(perExpression));
    // The split after the final line feed leaves one empty element, hence the 2: the header and
    // that empty tail.
    QCOMPARE(lines.size() - answersAt - 2, qsizetype(answers));
    QVERIFY(lines.last().isEmpty());
    // The first expression's line shows 640 answers, 20 right and 3,125 % in every selection.
    QVERIFY(lines.contains(line(QStringLiteral("odpověď 000 (otázka 000);640;20;620;3,125 %;"))));
    Q_UNUSED(l);
}

// Clicks the progress window's "Storno" as soon as it shows (while the export prepares its first section).
void StopWhenShown(int triesLeft = 100000)
{
    // Each try scans all widgets for the visible progress window by its object name. If it is not
    // shown yet, a new zero-delay timer retries, so the search repeats each time the event loop
    // handles timers, until the window shows or the tries run out.
    QTimer::singleShot(0, [triesLeft] {
        for (QWidget* widget : QApplication::allWidgets())
            if (widget->objectName() == QLatin1String("frmExportPrubeh") && widget->isVisible()) {
                Get<QPushButton>(widget, "bStorno")->click();
                return;
            }
        if (triesLeft > 0)
            StopWhenShown(triesLeft - 1);
    });
}

void tst_ExportStatistik::stornoLeavesNoFile()
{
    TGuiTestApp t;
    MakeLargeLog(t.Folder());
    QVERIFY(t.Start());
    TfrmStatistiky* w = Refreshed(t);
    // Boxes shown so far, so any box raised by the export would change the count.
    const qsizetype boxes = t.Messages().Shown().size();
    const QString path = t.Folder().Path(QStringLiteral("stat.csv"));
    // Armed before the export starts, so the search is already queued when the progress window
    // appears.
    StopWhenShown();
    const TRun run = Export(w, path);
    QVERIFY(run.opened);
    // The dialog stays for another try; no message, no file, no temporary file.
    QVERIFY(run.stillOpen);
    QVERIFY(run.buttonsEnabled);
    // After Storno no new box is shown, and neither the file nor any other stat* file exists.
    QCOMPARE(t.Messages().Shown().size(), boxes);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(t.Folder().Path()).entryList({QStringLiteral("stat*")}, QDir::Files), QStringList());
}

#include "tst_exportstatistik.moc"
