#include "TFileSizeLimit.h"
#include "TStatsTestKit.h"
#include "data/TSchema.h"
#include "export/TfrmExportPrubeh.h"
#include "stats/TfrmExportStatistik.h"

#include <QCheckBox>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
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
    f.AddLogRow(
        {.user = eva, .creator = eva, .expression = pes, .date = QDate(2024, 1, 10), .correct = true});
    f.AddLogRow(
        {.user = eva, .creator = eva, .expression = pes, .date = QDate(2024, 1, 12), .correct = false});
    f.AddLogRow(
        {.user = eva, .creator = eva, .expression = pes, .date = QDate(2024, 1, 15), .correct = true});
    f.AddLogRow(
        {.user = eva, .creator = eva, .expression = awkward, .date = QDate(2024, 1, 11), .correct = true});
}

const QString kTotals = QStringLiteral("Celkové statistiky:\n"
                                       "Celkem zkoušení:;4;;Správně:;3;\n"
                                       "Špatně:;1;;Úspěšnost:;75 %;\n"
                                       "\n");
const QString kPerExpression = QStringLiteral("Statistiky jednotlivých výrazů:\n"
                                              "Výraz;Celkem zkoušení;Správně;Špatně;Úspěšnost;\n"
                                              "dog (pes);3;2;1;66,6666666666667 %;\n"
                                              "\"a;b \"\"c\"\" (q)\";1;1;0;100 %;\n"
                                              "\n");
const QString kAnswers = QStringLiteral("Přehled jednotlivých zkoušení:\n"
                                        "Výraz;Datum zkoušení;Správně;;;\n"
                                        "dog (pes);15.1.2024;ano;;;\n"
                                        "dog (pes);12.1.2024;ne;;;\n"
                                        "\"a;b \"\"c\"\" (q)\";11.1.2024;ano;;;\n"
                                        "dog (pes);10.1.2024;ano;;;\n");

const QString kErrorText = QStringLiteral(
    "Při exportu statistik došlo k chybě.\nZkuste změnit název a umístění souboru CSV, případně ukončete a "
    "znovu "
    "spusťte program Memorin. Bude-li se chyba vyskytovat opakovaně, kontaktujte nás, prosím, na adrese "
    "podpora@memorin.cz, abychom Vám pomohli tento problém vyřešit.");
const QString kCannotReplace =
    QStringLiteral("Nelze nahradit původní soubor nově vytvořeným souborem.\nZměňte "
                   "umístění nebo název nově vytvářeného souboru.");

// The statistics after a refresh, then the export dialog with the boxes ticked as given and the path typed
// in; the export button is pressed. Returns what the dialog showed afterwards.
struct TRun
{
    bool opened = false;
    bool stillOpen = false;
    bool buttonsEnabled = false;
    QString eCil;
};

TRun Export(TfrmStatistiky* w, const QString& path, QList<bool> ticks = {true, true, true})
{
    TRun run;
    run.opened = WithDialog([&] { Get<QPushButton>(w, "bExport")->click(); },
                            [&](QDialog* d) {
                                const char* boxes[] = {"cbCelkove", "cbVyrazy", "cbZkouseni"};
                                for (int i = 0; i < 3; ++i) {
                                    QVERIFY(Get<QCheckBox>(d, boxes[i])->isChecked());
                                    Get<QCheckBox>(d, boxes[i])->setChecked(ticks[i]);
                                }
                                QCOMPARE(d->focusWidget(), Get<QLineEdit>(d, "eCil"));
                                Get<QLineEdit>(d, "eCil")->setText(path);
                                Get<QPushButton>(d, "bOk")->click();
                                run.stillOpen = d->isVisible();
                                run.buttonsEnabled = Get<QPushButton>(d, "bOk")->isEnabled() &&
                                                     Get<QPushButton>(d, "bStorno")->isEnabled();
                                run.eCil = Get<QLineEdit>(d, "eCil")->text();
                            });
    return run;
}

TfrmStatistiky* Refreshed(TGuiTestApp& t, const QString& od = {})
{
    TfrmStatistiky* w = OpenStatistics(t, QStringLiteral("Eva"));
    if (!od.isEmpty()) {
        Get<QLineEdit>(w, "eDatumOd")->setText(od);
        Get<QCheckBox>(w, "cbOd")->setChecked(true);
    }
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
};

void tst_ExportStatistik::fileBytes_data()
{
    QTest::addColumn<QList<bool>>("ticks");
    QTest::addColumn<QString>("od");
    QTest::addColumn<QString>("expected");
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
    QCOMPARE(t.Messages().Last().title, QStringLiteral("Export statistik"));
    QCOMPARE(t.Messages().Last().text, QStringLiteral("Export statistik byl úspěšně dokončen."));
    QCOMPARE(t.Messages().Last().icon, TMessageIcon::Information);
    // Windows-1250, CR LF, no byte-order mark, byte for byte.
    QCOMPARE(FileBytes(path), Cp1250(expected));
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
    path.replace(QLatin1Char('~'), folder);
    text.replace(QLatin1Char('~'), folder);
    const TRun run = Export(w, path, ticks);
    QVERIFY(run.stillOpen);
    QVERIFY(run.buttonsEnabled);
    QCOMPARE(t.Messages().Shown().size(), 1);
    QCOMPARE(t.Messages().Last().title, title);
    QCOMPARE(t.Messages().Last().text, text);
    QCOMPARE(t.Messages().Last().icon, icon);
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/a")));
}

void tst_ExportStatistik::extensionAndPlace_data()
{
    QTest::addColumn<QString>("typed"); // "~" for the program folder
    QTest::addColumn<QString>("written");
    QTest::newRow("bare name gets the folder and .csv") << "stat"
                                                        << "stat.csv";
    QTest::newRow("other extension") << "x.txt"
                                     << "x.txt.csv";
    QTest::newRow("upper-case extension is not .csv") << "x.CSV"
                                                      << "x.CSV.csv";
    QTest::newRow("exact extension") << "~/x.csv"
                                     << "x.csv";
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
    t.Messages().QueueAnswer(answer);
    // A bare name: the program folder and the extension are put into the path before the question.
    const TRun run = Export(w, QStringLiteral("stat"), {true, false, false});
    const TScriptedMessages::Box question = t.Messages().Shown().at(0);
    QCOMPARE(question.title, QStringLiteral("Soubor CSV"));
    QCOMPARE(question.text,
             QStringLiteral("Soubor CSV ") + path +
                 QStringLiteral(" na zadaném místě již existuje.\nPřejete si nahradit původní soubor nově "
                                "vytvořeným souborem?"));
    QCOMPARE(question.icon, TMessageIcon::Question);
    QCOMPARE(question.buttons, TMessageButtons::YesNo);
    QCOMPARE(FileBytes(path), replaced ? Cp1250(kTotals) : QByteArray("old content\r\n"));
    QCOMPARE(run.stillOpen, !replaced);
    if (!replaced) {
        QVERIFY(run.buttonsEnabled);
        QCOMPARE(run.eCil, path);
    }
    if (readOnly) {
        QCOMPARE(t.Messages().Last().title, QStringLiteral("Soubor CSV"));
        QCOMPARE(t.Messages().Last().text, kCannotReplace);
        QCOMPARE(t.Messages().Last().icon, TMessageIcon::Warning);
    } else if (!replaced) {
        QCOMPARE(t.Messages().Shown().size(), 1);
    }
    QCOMPARE(QDir(t.Folder().Path()).entryList({QStringLiteral("stat.csv*")}, QDir::Files),
             QStringList{QStringLiteral("stat.csv")});
}

void tst_ExportStatistik::failedWriteKeepsOldFile()
{
    TGuiTestApp t;
    MakeLog(t.Folder());
    QVERIFY(t.Start());
    const QString path = t.Folder().Path(QStringLiteral("stat.csv"));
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
        run = Export(w, path);
    }
    QVERIFY(run.stillOpen);
    QVERIFY(run.buttonsEnabled);
    QCOMPARE(t.Messages().Last().title, QStringLiteral("Chyba exportu"));
    QCOMPARE(t.Messages().Last().text, kErrorText);
    QCOMPARE(t.Messages().Last().icon, TMessageIcon::Error);
    QCOMPARE(FileBytes(path), good);
    QCOMPARE(QDir(t.Folder().Path()).entryList({QStringLiteral("stat.csv*")}, QDir::Files),
             QStringList{QStringLiteral("stat.csv")});
    QVERIFY(!t.App().frmExportPrubeh()->isVisible());
}

void tst_ExportStatistik::charactersOutsideTheCodePage()
{
    TGuiTestApp t;
    MakeLog(t.Folder(), QStringLiteral("日本"));
    QVERIFY(t.Start());
    TfrmStatistiky* w = Refreshed(t);
    const QString path = t.Folder().Path(QStringLiteral("stat.csv"));
    Export(w, path, {false, true, false});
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
    TfrmExportPrubeh progress;
    QCOMPARE(progress.windowTitle(), QStringLiteral("Průběh exportu do CSV"));
    QVERIFY(!(progress.windowFlags() & Qt::WindowCloseButtonHint));
    progress.ShowCovered(nullptr);
    QVERIFY(progress.isVisible());
    QVERIFY(Get<QLabel>(&progress, "Panel1")->isVisibleTo(&progress));
    QCOMPARE(LabelText(&progress, "Panel1"), QStringLiteral("Probíhá příprava na export..."));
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
    progress.Finish();
    QVERIFY(!progress.isVisible());
    progress.Reset();
    QCOMPARE(LabelText(&progress, "lStav"), QStringLiteral("0 %"));
    QCOMPARE(LabelText(&progress, "lPrubeh"), QString());
}

QTEST_MAIN(tst_ExportStatistik)
// The texts come from the creators' tables in their order: a key that two creators hold gives the first
// one's text, a key that none holds the "not found" text, in both lists.
void tst_ExportStatistik::textsOfEveryCreator()
{
    TGuiTestApp t;
    TTestFolder& f = t.Folder();
    MakeLog(f);
    const int eva =
        f.Store()
            .Scalar(QStringLiteral("SELECT Cislo FROM %1 WHERE Jmeno_user='Eva'").arg(TSchema::Users()))
            .toInt();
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
    QVERIFY(Export(w, path, {false, true, true}).opened);
    const QString notFound = QStringLiteral("--- Výraz nebyl v databázi nalezen ---");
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

#include "tst_exportstatistik.moc"
