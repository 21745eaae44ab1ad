/*
 * Tests the CSV export of expressions started from the editing main window. MakeLibrary fills the
 * folder, and Export drives the dialog end to end: book, chapters, path, then the Export button,
 * reporting what it saw in a TRun. Tests compare the written bytes with the k strings converted by
 * Cp1250, or compare the single message box that refused the export. Further cases cover how the
 * .csv extension is added, declining to overwrite, a write that runs out of room, and a database
 * with no expressions.
 */
#include "TFileSizeLimit.h"
#include "TStatsTestKit.h"
#include "library/TfrmExportVyrazu.h"
#include "library/TfrmHlavni.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using namespace StatsTestKit;

namespace {

// Eva's book of three chapters (one of them empty) and Petr's book that he shares.
void MakeLibrary(TTestFolder& f)
{
    const int eva = f.AddUser(QStringLiteral("Eva"));
    const int petr = f.AddUser(QStringLiteral("Petr"));
    const int book = f.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
    const int zvirata = f.AddChapter({.creator = eva, .book = book, .name = QStringLiteral("Zvířata")});
    const int barvy = f.AddChapter({.creator = eva, .book = book, .name = QStringLiteral("Barvy")});
    f.AddChapter({.creator = eva, .book = book, .name = QStringLiteral("Prázdná")});
    f.AddExpression({.creator = eva,
                     .book = book,
                     .chapter = zvirata,
                     .question = QStringLiteral("pes"),
                     .answer = QStringLiteral("dog"),
                     .note = QStringLiteral("domácí; věrný")});
    const int kocka = f.AddExpression({.creator = eva,
                                       .book = book,
                                       .chapter = zvirata,
                                       .question = QStringLiteral("kočka"),
                                       .answer = QStringLiteral("cat")});
    const int cap = f.AddExpression({.creator = eva,
                                     .book = book,
                                     .chapter = zvirata,
                                     .question = QStringLiteral("čáp"),
                                     .answer = QStringLiteral("stork")});
    f.AddExpression({.creator = eva,
                     .book = book,
                     .chapter = barvy,
                     .question = QStringLiteral("modrá"),
                     .answer = QStringLiteral("blue")});
    // Set directly in Eva's expression table, so kočka gets ano in the sound column and čáp gets
    // ano in the picture column.
    f.Store().Exec(QStringLiteral("UPDATE Vyrazy_%1 SET Zvuk='kocka.mp3' WHERE Cislo=?").arg(eva), {kocka});
    f.Store().Exec(QStringLiteral("UPDATE Vyrazy_%1 SET Obrazek='cap.bmp' WHERE Cislo=?").arg(eva), {cap});
    // Shared for viewing, so Eva can export it although its rows live in Petr's tables.
    const int nemcina = f.AddBook({.title = QStringLiteral("Němčina"), .owner = petr, .globalView = true});
    f.AddExpression(
        {.creator = petr,
         .book = nemcina,
         .chapter = f.AddChapter({.creator = petr, .book = nemcina, .name = QStringLiteral("Kapitel")}),
         .question = QStringLiteral("pes"),
         .answer = QStringLiteral("Hund")});
}

// Heading written at the top of every chapter block.
const QString kHeading = QStringLiteral("Otázka;Odpověď;Poznámka;Zvuk;Obrázek;\n");
// A chapter block is a blank line, the chapter name and the heading, then one row per expression
// ending in two semicolons. Yes/no columns are written as ano/ne.
const QString kBarvy = QStringLiteral("\nBarvy\n") + kHeading + QStringLiteral("modrá;blue;;ne;ne;;\n");
const QString kPrazdna = QStringLiteral("\nPrázdná\n") + kHeading;
// Rows within a chapter come in order of question (čáp, kočka, pes) although pes was added first.
// A note containing a semicolon is wrapped in quotes.
const QString kZvirata = QStringLiteral("\nZvířata\n") + kHeading +
                         QStringLiteral("čáp;stork;;ne;ano;;\n"
                                        "kočka;cat;;ano;ne;;\n"
                                        "pes;dog;\"domácí; věrný\";ne;ne;;\n");
// The file's first line names the exported book.
const QString kFirstLine = QStringLiteral("Výrazy z knihy Angličtina;\n");

// What Export observed: whether the dialog opened, and whether it was still shown with both
// buttons enabled after Export. It also holds the path field afterwards and the chapter list as
// first shown, with selected items marked by *.
struct TRun
{
    bool opened = false;
    bool stillOpen = false;
    bool buttonsEnabled = false;
    QString eCil;
    QStringList chapters;
};

// Signs Eva in, opens the export from the main window, chooses the book and the chapters (all when empty),
// types the path and presses Export.
TRun Export(TGuiTestApp& t, int book, const QList<int>& chapters, const QString& path)
{
    t.SignIn(QStringLiteral("Eva"), QString(), "sbEditace");
    TfrmHlavni* main = t.App().frmHlavni();
    TRun run;
    run.opened = WithDialog([&] { main->findChild<QToolButton*>(QStringLiteral("sbExport"))->click(); },
                            [&](QDialog* d) {
                                auto* list = Get<QListWidget>(d, "lbKapitola");
                                // The book is chosen before the list is read, because the chapters
                                // listed depend on the chosen book.
                                Get<QComboBox>(d, "cbKniha")->setCurrentIndex(book);
                                for (int i = 0; i < list->count(); ++i)
                                    run.chapters << list->item(i)->text() + (list->item(i)->isSelected()
                                                                                 ? QStringLiteral("*")
                                                                                 : QString());
                                // sbOdznacit clears the selection first, so only the given rows
                                // end up selected. With no rows given, the selection the list made
                                // itself is kept.
                                if (!chapters.isEmpty()) {
                                    Get<QToolButton>(d, "sbOdznacit")->click();
                                    for (int i : chapters)
                                        list->item(i)->setSelected(true);
                                }
                                Get<QLineEdit>(d, "eCil")->setText(path);
                                Get<QPushButton>(d, "bExport")->click();
                                // Read right after the click: a successful export closes the
                                // dialog, while a refusal or a failed write leaves it open.
                                run.stillOpen = d->isVisible();
                                run.buttonsEnabled = Get<QPushButton>(d, "bExport")->isEnabled() &&
                                                     Get<QPushButton>(d, "bZavrit")->isEnabled();
                                run.eCil = Get<QLineEdit>(d, "eCil")->text();
                            });
    return run;
}

} // namespace

class tst_ExportVyrazu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileBytes_data();
    void fileBytes();
    void refusals_data();
    void refusals();
    void extensionInAnyCase_data();
    void extensionInAnyCase();
    void overwriteNoAndFailedWrite();
    void emptyDatabaseClosesAtOnce();
};

void tst_ExportVyrazu::fileBytes_data()
{
    QTest::addColumn<int>("book");
    QTest::addColumn<QList<int>>("chapters"); // selected rows; empty: as the list selects them
    QTest::addColumn<QString>("expected");
    QTest::newRow("all chapters in list order, the empty one with its heading")
        << 0 << QList<int>{} << kFirstLine + kBarvy + kPrazdna + kZvirata;
    // Rows 2 and 0 are Zvířata and Barvy. The file follows list order, Barvy first, whatever order
    // they were selected in.
    QTest::newRow("order of the list, not of selecting")
        << 0 << QList<int>{2, 0} << kFirstLine + kBarvy + kZvirata;
    // Index 1 is Petr's book; its rows are read from his tables although Eva runs the export.
    QTest::newRow("shared book from its creator's tables")
        << 1 << QList<int>{}
        << QStringLiteral("Výrazy z knihy Němčina;\n\nKapitel\n") + kHeading +
               QStringLiteral("pes;Hund;;ne;ne;;\n");
}

void tst_ExportVyrazu::fileBytes()
{
    QFETCH(int, book);
    QFETCH(QList<int>, chapters);
    QFETCH(QString, expected);
    TGuiTestApp t;
    MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    const QString path = t.Folder().Path(QStringLiteral("vyrazy.csv"));
    const TRun run = Export(t, book, chapters, path);
    QVERIFY(run.opened);
    QVERIFY(!run.stillOpen);
    // Checked for Eva's book only: every chapter starts selected, listed by name.
    if (book == 0)
        QCOMPARE(run.chapters, (QStringList{QStringLiteral("Barvy*"), QStringLiteral("Prázdná*"),
                                            QStringLiteral("Zvířata*")}));
    QCOMPARE(t.Messages().Last().title, QStringLiteral("Export výrazů"));
    QCOMPARE(t.Messages().Last().text, QStringLiteral("Export výrazů byl úspěšně dokončen."));
    // The file is compared byte for byte after the expected text is converted to code page 1250.
    QCOMPARE(FileBytes(path), Cp1250(expected));
}

void tst_ExportVyrazu::refusals_data()
{
    QTest::addColumn<int>("book");
    QTest::addColumn<bool>("noChapter");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TMessageIcon>("icon");
    // Index -1 leaves no book chosen.
    QTest::newRow("no book") << -1 << false << "x.csv"
                             << "Kniha pro export výrazů"
                             << "Neurčili jste knihu pro export výrazů.\nVyberte ze seznamu knihu pro export."
                             << TMessageIcon::Information;
    QTest::newRow("no chapter")
        << 0 << true << "x.csv"
        << "Kapitoly pro export výrazů"
        << "Neurčili jste kapitoly pro export výrazů.\nVyberte ze seznamu jednu nebo více "
           "kapitol pro export."
        << TMessageIcon::Information;
    QTest::newRow("no path")
        << 0 << false << ""
        << "Soubor CSV"
        << "Neurčili jste název a umístění souboru CSV.\nDo příslušného políčka vepište cestu k "
           "souboru CSV včetně jeho názvu."
        << TMessageIcon::Information;
    // ~ stands for the test folder and is replaced in both the path and the expected text. Folder
    // a/b does not exist, so the refusal is a warning naming it; the other refusals are
    // information.
    QTest::newRow("folder two levels deep")
        << 0 << false << "~/a/b/x.csv"
        << "Soubor CSV"
        << "Cílový adresář (~/a/b) není přístupný.\nZměňte umístění souboru CSV." << TMessageIcon::Warning;
}

void tst_ExportVyrazu::refusals()
{
    QFETCH(int, book);
    QFETCH(bool, noChapter);
    QFETCH(QString, path);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(TMessageIcon, icon);
    TGuiTestApp t;
    MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    path.replace(QLatin1Char('~'), t.Folder().Path());
    text.replace(QLatin1Char('~'), t.Folder().Path());
    t.SignIn(QStringLiteral("Eva"), QString(), "sbEditace");
    bool stillOpen = false;
    QVERIFY(
        WithDialog([&] { t.App().frmHlavni()->findChild<QToolButton*>(QStringLiteral("sbExport"))->click(); },
                   [&](QDialog* d) {
                       Get<QComboBox>(d, "cbKniha")->setCurrentIndex(book);
                       if (noChapter)
                           Get<QToolButton>(d, "sbOdznacit")->click();
                       Get<QLineEdit>(d, "eCil")->setText(path);
                       Get<QPushButton>(d, "bExport")->click();
                       // The dialog must stay open with Export still usable after the refusal.
                       stillOpen = d->isVisible() && Get<QPushButton>(d, "bExport")->isEnabled();
                   }));
    QVERIFY(stillOpen);
    // Exactly one message, the refusal, was shown.
    QCOMPARE(t.Messages().Shown().size(), 1);
    QCOMPARE(t.Messages().Last().title, title);
    QCOMPARE(t.Messages().Last().text, text);
    QCOMPARE(t.Messages().Last().icon, icon);
}

void tst_ExportVyrazu::extensionInAnyCase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("upper-case extension is kept") << "x.CSV"
                                                  << "x.CSV";
    // An extension other than csv gets .csv appended, while CSV in upper case is kept as typed.
    QTest::newRow("other extension") << "x.txt"
                                     << "x.txt.csv";
    QTest::newRow("bare name") << "x"
                               << "x.csv";
}

void tst_ExportVyrazu::extensionInAnyCase()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    TGuiTestApp t;
    MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    // The typed name has no folder, and the file is looked for in the test folder.
    Export(t, 0, {0}, typed);
    QCOMPARE(FileBytes(t.Folder().Path(written)), Cp1250(kFirstLine + kBarvy));
}

void tst_ExportVyrazu::overwriteNoAndFailedWrite()
{
    TGuiTestApp t;
    MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    const QString path = t.Folder().Path(QStringLiteral("vyrazy.csv"));
    // Twenty known lines, 340 bytes, larger than the 100-byte limit used below, so the old file
    // can be checked for changes.
    const QByteArray good = QByteArray("a good old file\r\n").repeated(20);
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(good);
    }
    // No: nothing is written, the dialog stays ready with the completed path.
    TRun run = Export(t, 0, {}, QStringLiteral("vyrazy"));
    QCOMPARE(t.Messages().Last().title, QStringLiteral("Soubor CSV"));
    QCOMPARE(t.Messages().Last().text,
             QStringLiteral("Soubor CSV ") + path +
                 QStringLiteral(
                     " na zadaném místě již existuje.\nPřejete si nahradit původní soubor nově vytvořeným "
                     "souborem?"));
    QVERIFY(run.stillOpen && run.buttonsEnabled);
    // The path field now holds the full path with .csv added.
    QCOMPARE(run.eCil, path);
    QCOMPARE(FileBytes(path), good);

    // Yes, and the disk fills up while writing: the error box, and the old file as it was.
    t.Messages().Clear();
    t.Messages().QueueAnswer(TMessageAnswer::Yes);
    {
        // The limit is in scope only for this export and is lifted before the checks.
        const TFileSizeLimit limit(100);
        run = Export(t, 0, {}, path);
    }
    // On failure, the titles of all boxes shown are printed to show which appeared instead.
    QVERIFY2(run.stillOpen && run.buttonsEnabled, qPrintable(t.Messages().Titles().join(QLatin1Char(','))));
    QCOMPARE(t.Messages().Last().title, QStringLiteral("Chyba exportu"));
    QCOMPARE(t.Messages().Last().icon, TMessageIcon::Error);
    QVERIFY(t.Messages().Last().text.startsWith(QStringLiteral("Při exportu výrazů došlo k chybě.\n")));
    QCOMPARE(FileBytes(path), good);
    // No other vyrazy* file is left beside the old one, so the partial output neither replaces it
    // nor remains.
    QCOMPARE(QDir(t.Folder().Path()).entryList({QStringLiteral("vyrazy*")}, QDir::Files),
             QStringList{QStringLiteral("vyrazy.csv")});
}

void tst_ExportVyrazu::emptyDatabaseClosesAtOnce()
{
    TGuiTestApp t;
    const int ana = t.Folder().AddUser(QStringLiteral("Ana"));
    // Ana's only book has no chapters or expressions, so there is nothing to export.
    t.Folder().AddBook({.title = QStringLiteral("Prázdná kniha"), .owner = ana});
    QVERIFY(t.Start());
    t.SignIn(QStringLiteral("Ana"), QString(), "sbEditace");
    // Closes any modal window that does appear, so the click cannot block the test.
    QTimer* watch = TGuiTestApp::OnNextModal([](QWidget* modal) { modal->close(); });
    t.App().frmHlavni()->findChild<QToolButton*>(QStringLiteral("sbExport"))->click();
    QVERIFY(watch->isActive()); // no dialog was shown
    delete watch;
    QCOMPARE(t.Messages().Last().title, QStringLiteral("Export výrazů"));
    QCOMPARE(
        t.Messages().Last().text,
        QStringLiteral("Databáze výrazů je prázdná - neexistují výrazy, které by bylo možné exportovat."));
    QVERIFY(!t.App().frmExportVyrazu()->isVisible());
}

QTEST_MAIN(tst_ExportVyrazu)
#include "tst_exportvyrazu.moc"
