/*
 * Drives the statistics window through its widgets and checks its book lists, totals, grids,
 * weekly chart, saved layouts and behaviour while the store changes underneath it. Each test
 * builds a TGuiTestApp and fills its folder, with MakeLibrary here or the kit's MakeLargeLog,
 * before calling Start and opening the window for one user with OpenStatistics. A choice is made
 * in book, chapter, expression order, because each list is filled from the one before it. Figures
 * appear only after bAktualizovat is clicked, unless automatic refresh is ticked. Results are read
 * back as label texts and as grid rows compared against '|'-separated strings.
 */
#include "TStatsTestKit.h"
#include "app/TfrmCekaci.h"
#include "app/TfrmPrihlaseni.h"
#include "data/TSchema.h"
#include "data/TTextForms.h"
#include "library/TLibraryDeletion.h"
#include "library/TfrmHlavni.h"
#include "platform/TIniFile.h"
#include "platform/TModules.h"
#include "stats/TDateArrows.h"
#include "stats/TStatisticsModel.h"
#include "testing/TTestSelection.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLineSeries>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <limits>

using namespace StatsTestKit;

namespace {

// Eva's answers: her own book with two chapters, an archived book of hers, a book Petr shares, and one answer
// to an expression that was deleted. Ana has answered nothing.
struct TLibrary
{
    // User numbers returned by AddUser. They name a user's answer log table through
    // TSchema::AnswerLog and fill the user and creator fields of log rows.
    int eva = 0;
    int petr = 0;
    int ana = 0;
};

TLibrary MakeLibrary(TTestFolder& f)
{
    TLibrary l;
    // Ana is added but never answers, so she gives the empty-log case and the empty first summary.
    l.eva = f.AddUser(QStringLiteral("Eva"));
    l.petr = f.AddUser(QStringLiteral("Petr"));
    l.ana = f.AddUser(QStringLiteral("Ana"));
    // Angličtina has two chapters. The book list in showListsAndLookupAcrossCreators shows the
    // numbers given here: Angličtina 1, Němčina 2, Archiv 4. That leaves 3 to Soukromá, which Eva
    // never sees.
    const int anglictina = f.AddBook({.title = QStringLiteral("Angličtina"), .owner = l.eva});
    const int zvirata =
        f.AddChapter({.creator = l.eva, .book = anglictina, .name = QStringLiteral("Zvířata")});
    const int barvy = f.AddChapter({.creator = l.eva, .book = anglictina, .name = QStringLiteral("Barvy")});
    // Zvířata holds pes and kočka, and Barvy holds only modrá. A chapter scope therefore differs
    // from the whole book.
    const int pes = f.AddExpression({.creator = l.eva,
                                     .book = anglictina,
                                     .chapter = zvirata,
                                     .question = QStringLiteral("pes"),
                                     .answer = QStringLiteral("dog")});
    const int kocka = f.AddExpression({.creator = l.eva,
                                       .book = anglictina,
                                       .chapter = zvirata,
                                       .question = QStringLiteral("kočka"),
                                       .answer = QStringLiteral("cat")});
    const int modra = f.AddExpression({.creator = l.eva,
                                       .book = anglictina,
                                       .chapter = barvy,
                                       .question = QStringLiteral("modrá"),
                                       .answer = QStringLiteral("blue")});
    // Němčina is Petr's book, but globalView makes it appear in Eva's list. Soukromá below has no
    // such flag and stays out of her list.
    const int nemcina = f.AddBook({.title = QStringLiteral("Němčina"), .owner = l.petr, .globalView = true});
    const int hund = f.AddExpression(
        {.creator = l.petr,
         .book = nemcina,
         .chapter = f.AddChapter({.creator = l.petr, .book = nemcina, .name = QStringLiteral("Kapitel")}),
         .question = QStringLiteral("pes"),
         .answer = QStringLiteral("Hund")});
    f.AddBook({.title = QStringLiteral("Soukromá"), .owner = l.petr});
    // An archived book of Eva's is still listed and counted, as the "archived book" refresh case
    // shows.
    const int archiv = f.AddBook({.title = QStringLiteral("Archiv"), .owner = l.eva, .archived = true});
    const int stary = f.AddExpression(
        {.creator = l.eva,
         .book = archiv,
         .chapter = f.AddChapter({.creator = l.eva, .book = archiv, .name = QStringLiteral("Staré")}),
         .question = QStringLiteral("starý"),
         .answer = QStringLiteral("old")});

    // Eva's log holds 8 answers: pes ✓ 10.1, ✗ 12.1, ✓ 15.1; kočka ✗ 20.1; modrá ✓ 1.2; Hund ✓
    // 11.1; starý ✓ 1.12.2023; and the deleted expression ✗ 5.1. That gives 5 correct and 3 wrong,
    // 62,5 %.
    f.AddLogRow(
        {.user = l.eva, .creator = l.eva, .expression = pes, .date = QDate(2024, 1, 10), .correct = true});
    f.AddLogRow(
        {.user = l.eva, .creator = l.eva, .expression = pes, .date = QDate(2024, 1, 12), .correct = false});
    f.AddLogRow(
        {.user = l.eva, .creator = l.eva, .expression = pes, .date = QDate(2024, 1, 15), .correct = true});
    f.AddLogRow(
        {.user = l.eva, .creator = l.eva, .expression = kocka, .date = QDate(2024, 1, 20), .correct = false});
    f.AddLogRow(
        {.user = l.eva, .creator = l.eva, .expression = modra, .date = QDate(2024, 2, 1), .correct = true});
    // Eva answers Petr's expression, so the row names Petr as creator and the expression's text
    // must be read from Petr's tables.
    f.AddLogRow(
        {.user = l.eva, .creator = l.petr, .expression = hund, .date = QDate(2024, 1, 11), .correct = true});
    f.AddLogRow(
        {.user = l.eva, .creator = l.eva, .expression = stary, .date = QDate(2023, 12, 1), .correct = true});
    // An answer whose expression was deleted since.
    f.Store().Exec(
        QStringLiteral("INSERT INTO %1 (ID_vyraz, ID_kapitola, ID_kniha, Datum, Vedel, ID)"
                       " VALUES (99, ?, ?, ?, 0, ?)")
            .arg(TSchema::AnswerLog(l.eva)),
        {zvirata, anglictina, QDate(2024, 1, 5), QStringLiteral("99#%1#%2").arg(zvirata).arg(anglictina)});
    return l;
}

void Choose(QWidget* w, const char* list, int index)
{
    // setCurrentIndex emits the combo's change signal as a user's choice would. That is what
    // refills the dependent lists and, with automatic refresh on, refreshes.
    Get<QComboBox>(w, list)->setCurrentIndex(index);
}

void SetDate(QWidget* w, const char* box, const char* edit, bool ticked, const QString& text)
{
    // The text is set before the box is ticked, so whatever reacts to the tick already sees the
    // wanted date.
    Get<QLineEdit>(w, edit)->setText(text);
    Get<QCheckBox>(w, box)->setChecked(ticked);
}

QStringList Totals(QWidget* w)
{
    // The order is total, correct, wrong, success. Every expected totals list in the data tables
    // follows it.
    return {LabelText(w, "lCelkem"), LabelText(w, "lSpravne"), LabelText(w, "lSpatne"),
            LabelText(w, "lUspesnost")};
}

// Literal texts of a table of cases.
QStringList Texts(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// The text both grids show in place of an expression whose row no longer exists.
const QString kNotFound = QStringLiteral("--- Výraz nebyl v databázi nalezen ---");

} // namespace

class tst_Statistiky : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showListsAndLookupAcrossCreators();
    void refresh_data();
    void refresh();
    void groupedOnlyForAllBooks_data();
    void groupedOnlyForAllBooks();
    void answersNewestFirst();
    void sameDayAnswersInEveryScope_data();
    void sameDayAnswersInEveryScope();
    void answersChangedWhileOpen_data();
    void answersChangedWhileOpen();
    void automaticRefreshAndUpDown();
    void weeklyChart_data();
    void weeklyChart();
    void chartModuleMissing();
    void returnMarkPlacementAndLayouts();
    void realSizeActions_data();
    void realSizeActions();
    void successRoundedAsTheTotals();
    void chartPointsAndLabels_data();
    void chartPointsAndLabels();
    void firstOpeningSaysWhatHappens();
};

void tst_Statistiky::showListsAndLookupAcrossCreators()
{
    TGuiTestApp t;
    const TLibrary l = MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    TfrmStatistiky* w = OpenStatistics(t, QStringLiteral("Eva"));
    QVERIFY(w->isVisible());
    // Opening the statistics hides the sign-in window.
    QVERIFY(!t.App().frmPrihlaseni()->isVisible());
    QVERIFY(w->isMaximized());
    QCOMPARE(w->windowTitle(), QStringLiteral("Statistiky uživatele Eva"));

    // Own books, archived ones included, and shared ones in Czech order, each with its number.
    auto* kniha = Get<QComboBox>(w, "cbKniha");
    QStringList books;
    QList<int> numbers;
    for (int i = 0; i < kniha->count(); ++i) {
        books << kniha->itemText(i);
        numbers << kniha->itemData(i).toInt();
    }
    QCOMPARE(books, (QStringList{QStringLiteral("< Všechny >"), QStringLiteral("Angličtina"),
                                 QStringLiteral("Archiv"), QStringLiteral("Němčina")}));
    // The item data carries each book's number, and 0 stands for all books.
    QCOMPARE(numbers, (QList<int>{0, 1, 4, 2}));
    // With no book chosen, the chapter and expression lists hold only their first item and are
    // disabled.
    for (const char* name : {"cbKapitola", "cbVyraz"}) {
        QCOMPARE(Get<QComboBox>(w, name)->count(), 1);
        QVERIFY(!Get<QComboBox>(w, name)->isEnabled());
    }
    QVERIFY(!Get<QLabel>(w, "lKapitola")->isEnabled());
    // Export stays disabled until a refresh has filled the grids; it is enabled after the click
    // below.
    QVERIFY(!Get<QPushButton>(w, "bExport")->isEnabled());
    // The od field shows a date even while its box is unticked, but the field is disabled.
    QCOMPARE(Get<QLineEdit>(w, "eDatumOd")->text(), QStringLiteral("15.12.2026"));
    QVERIFY(!Get<QLineEdit>(w, "eDatumOd")->isEnabled());

    // A chapter list in name order; the chapter's expressions as answer (question).
    Choose(w, "cbKniha", 1);
    auto* kapitola = Get<QComboBox>(w, "cbKapitola");
    QVERIFY(kapitola->isEnabled());
    // Index 0 is the list's first item, so the chapters start at 1, Barvy before Zvířata.
    QCOMPARE(kapitola->itemText(1), QStringLiteral("Barvy"));
    QCOMPARE(kapitola->itemText(2), QStringLiteral("Zvířata"));
    Choose(w, "cbKapitola", 2);
    auto* vyraz = Get<QComboBox>(w, "cbVyraz");
    QVERIFY(vyraz->isEnabled());
    // Each expression is shown as "answer (question)", and its item data is the expression's
    // number.
    QCOMPARE(vyraz->itemText(1), QStringLiteral("cat (kočka)"));
    QCOMPARE(vyraz->itemData(1).toInt(), 2);
    QCOMPARE(vyraz->itemText(2), QStringLiteral("dog (pes)"));
    // Choosing another book resets and disables the expression list.
    Choose(w, "cbKniha", 3);
    QCOMPARE(kapitola->itemText(1), QStringLiteral("Kapitel"));
    QCOMPARE(vyraz->count(), 1);
    QVERIFY(!vyraz->isEnabled());

    // Texts come from the tables of both creators; the answer to the deleted expression says so.
    Choose(w, "cbKniha", 0);
    Get<QPushButton>(w, "bAktualizovat")->click();
    // Per-expression rows read text, count, correct, wrong, success. dog has 3 answers, 2 right
    // and 1 wrong, so 66,67 %. The deleted expression still counts its one wrong answer under
    // kNotFound.
    QCOMPARE(
        Rows(Get<QTableView>(w, "DBGrid2")),
        (QStringList{QStringLiteral("dog (pes)|3|2|1|66,67 %"), QStringLiteral("Hund (pes)|1|1|0|100 %"),
                     QStringLiteral("cat (kočka)|1|0|1|0 %"), QStringLiteral("blue (modrá)|1|1|0|100 %"),
                     QStringLiteral("old (starý)|1|1|0|100 %"), kNotFound + QStringLiteral("|1|0|1|0 %")}));
    QVERIFY(Get<QPushButton>(w, "bExport")->isEnabled());
    Q_UNUSED(l);
}

void tst_Statistiky::refresh_data()
{
    QTest::addColumn<QString>("user");
    // List positions, with 0 as the first item of each list; the chapter and expression positions
    // count from that item.
    QTest::addColumn<QList<int>>("choice"); // book, chapter, expression positions
    QTest::addColumn<QString>("od");        // empty: unticked
    QTest::addColumn<QString>("doDate");
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<bool>("odInvalid");
    QTest::addColumn<int>("perExpression");

    // All of Eva's 8 answers, 5 correct and 3 wrong: 5/8 = 62,5 %.
    const QStringList all{QStringLiteral("8"), QStringLiteral("5"), QStringLiteral("3"),
                          QStringLiteral("62,5 %")};
    // Six per-expression rows: dog, Hund, cat, blue, old and the not-found expression.
    QTest::newRow("all books") << "Eva" << QList<int>{0, 0, 0} << ""
                               << "" << all << false << 6;
    // Angličtina: pes 3, kočka 1, modrá 1 and the deleted one gives 6 answers. Of these 3 are
    // correct (pes twice, modrá) and 3 wrong, across 4 expressions.
    QTest::newRow("own book") << "Eva" << QList<int>{1, 0, 0} << ""
                              << "" << Texts({"6", "3", "3", "50 %"}) << false << 4;
    // Only starý lives in Archiv; its one correct answer gives 100 %.
    QTest::newRow("archived book") << "Eva" << QList<int>{2, 0, 0} << ""
                                   << "" << Texts({"1", "1", "0", "100 %"}) << false << 1;
    QTest::newRow("shared book of another creator") << "Eva" << QList<int>{3, 0, 0} << ""
                                                    << "" << Texts({"1", "1", "0", "100 %"}) << false << 1;
    // Zvířata drops modrá: 5 answers, with 2 correct (pes) and 3 wrong (pes, kočka, deleted), so
    // 40 %.
    QTest::newRow("chapter") << "Eva" << QList<int>{1, 2, 0} << ""
                             << "" << Texts({"5", "2", "3", "40 %"}) << false << 3;
    // Position 2 in the expression list is dog: 3 answers, 2 correct, 66,67 %.
    QTest::newRow("expression, 2 of 3") << "Eva" << QList<int>{1, 2, 2} << ""
                                        << "" << Texts({"3", "2", "1", "66,67 %"}) << false << 1;
    // From 11.1 to 15.1 keeps Hund ✓ 11.1, pes ✗ 12.1 and pes ✓ 15.1. Both end days count, giving
    // 3 answers over 2 expressions.
    QTest::newRow("both limits inclusive") << "Eva" << QList<int>{0, 0, 0} << "11.1.2024"
                                           << "15.1.2024" << Texts({"3", "2", "1", "66,67 %"}) << false << 2;
    // An od later than do matches nothing, and the success shows 0 % rather than failing on a zero
    // total.
    QTest::newRow("od after do") << "Eva" << QList<int>{0, 0, 0} << "20.1.2024"
                                 << "10.1.2024" << Texts({"0", "0", "0", "0 %"}) << false << 0;
    // "1,2,2024" reads as 1.2.2024, so only modrá ✓ of 1.2 remains.
    QTest::newRow("commas as separators") << "Eva" << QList<int>{0, 0, 0} << "1,2,2024"
                                          << "" << Texts({"1", "1", "0", "100 %"}) << false << 1;
    // An unreadable od shows Label1 and is dropped, while do still applies. The six answers up to
    // 15.1 are starý ✓, deleted ✗, pes ✓ ✗ ✓ and Hund ✓: 4 correct, 2 wrong.
    QTest::newRow("garbage od is left out") << "Eva" << QList<int>{0, 0, 0} << "xyz"
                                            << "15.1.2024" << Texts({"6", "4", "2", "66,67 %"}) << true << 4;
    // 31.2.2024 has the right shape but no such day exists. It is treated as unreadable, so the
    // totals equal the unfiltered Angličtina case.
    QTest::newRow("impossible date") << "Eva" << QList<int>{1, 0, 0} << "31.2.2024"
                                     << "" << Texts({"6", "3", "3", "50 %"}) << true << 4;
    // A user with no answers gets zeros and "0 %", with empty grids.
    QTest::newRow("empty log") << "Ana" << QList<int>{0, 0, 0} << ""
                               << "" << Texts({"0", "0", "0", "0 %"}) << false << 0;
}

void tst_Statistiky::refresh()
{
    QFETCH(QString, user);
    QFETCH(QList<int>, choice);
    QFETCH(QString, od);
    QFETCH(QString, doDate);
    QFETCH(QStringList, totals);
    QFETCH(bool, odInvalid);
    QFETCH(int, perExpression);

    TGuiTestApp t;
    MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    TfrmStatistiky* w = OpenStatistics(t, user);
    Choose(w, "cbKniha", choice[0]);
    Choose(w, "cbKapitola", choice[1]);
    Choose(w, "cbVyraz", choice[2]);
    if (!od.isEmpty())
        SetDate(w, "cbOd", "eDatumOd", true, od);
    if (!doDate.isEmpty())
        SetDate(w, "cbDo", "eDatumDo", true, doDate);
    Get<QPushButton>(w, "bAktualizovat")->click();

    QCOMPARE(Totals(w), totals);
    // Label1, the notice about an unreadable od, is shown exactly when the case expects it.
    QCOMPARE(Get<QLabel>(w, "Label1")->isVisibleTo(w), odInvalid);
    QVERIFY(!Get<QLabel>(w, "Label7")->isVisibleTo(w));
    QCOMPARE(Rows(Get<QTableView>(w, "DBGrid2")).size(), perExpression);
    // The answers grid has one row per answer, so its row count equals the total with any grouping
    // space removed.
    QCOMPARE(Rows(Get<QTableView>(w, "DBGrid1")).size(), totals[0].remove(QLatin1Char(' ')).toInt());
    // No case may raise a message box, not even the unreadable dates.
    QVERIFY(t.Messages().Shown().isEmpty());
}

void tst_Statistiky::groupedOnlyForAllBooks_data()
{
    QTest::addColumn<int>("book");
    QTest::addColumn<QStringList>("totals");
    // With all books the figures are grouped by thousands ("1 234"). With one book the same counts
    // are shown ungrouped.
    QTest::newRow("all books") << 0 << Texts({"1 234", "1 000", "234", "81,04 %"});
    QTest::newRow("one book") << 1 << Texts({"1234", "1000", "234", "81,04 %"});
}

void tst_Statistiky::groupedOnlyForAllBooks()
{
    QFETCH(int, book);
    QFETCH(QStringList, totals);
    TGuiTestApp t;
    TTestFolder& f = t.Folder();
    const int eva = f.AddUser(QStringLiteral("Eva"));
    const int kniha = f.AddBook({.title = QStringLiteral("Kniha"), .owner = eva});
    const int pes = f.AddExpression(
        {.creator = eva,
         .book = kniha,
         .chapter = f.AddChapter({.creator = eva, .book = kniha, .name = QStringLiteral("K")}),
         .question = QStringLiteral("pes"),
         .answer = QStringLiteral("dog")});
    // The single answer the recursive insert below copies; it is correct.
    f.AddLogRow({.user = eva, .creator = eva, .expression = pes, .date = QDate(2024, 1, 1), .correct = true});
    // 1233 more answers in one statement, the first 999 of them correct.
    f.Store().Exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<1233)"
                       " INSERT INTO %1 (ID_vyraz, ID_kapitola, ID_kniha, Datum, Vedel, ID)"
                       " SELECT ID_vyraz, ID_kapitola, ID_kniha, Datum, CASE WHEN i<=999 THEN 1 ELSE 0 END,"
                       " ID FROM n, (SELECT * FROM %1 LIMIT 1) z")
            .arg(TSchema::AnswerLog(eva)));
    QVERIFY(t.Start());
    TfrmStatistiky* w = OpenStatistics(t, QStringLiteral("Eva"));
    Choose(w, "cbKniha", book);
    Get<QPushButton>(w, "bAktualizovat")->click();
    QCOMPARE(Totals(w), totals);
    // The answers grid reads its rows as it scrolls, not all at once.
    auto* grid = Get<QTableView>(w, "DBGrid1");
    // Right after the refresh the model holds fewer than all rows and reports more to fetch. Rows
    // then fetches through to the full 1234.
    QVERIFY(grid->model()->rowCount() < 1234);
    QVERIFY(grid->model()->canFetchMore({}));
    QCOMPARE(Rows(grid).size(), 1234);
    // Read in batches (on a server, in pages of their own): every answer once, newest recorded first.
    auto* model = qobject_cast<TStatisticsModel*>(grid->model());
    QVERIFY(model);
    QSet<qint64> seen;
    qint64 previous = std::numeric_limits<qint64>::max();
    // All answers share one date, so order falls to Vedel groups. Within a run of equal Vedel,
    // each A_Cislo must be below the one before. The set checks that no row was read twice across
    // batches.
    for (int r = 0; r < model->rowCount(); ++r) {
        const qint64 cislo = model->Raw(r, TStatisticsQueries::A_Cislo).toLongLong();
        if (r > 0 &&
            model->Raw(r, TStatisticsQueries::A_Vedel) == model->Raw(r - 1, TStatisticsQueries::A_Vedel))
            QVERIFY2(cislo < previous, qPrintable(QStringLiteral("row %1").arg(r)));
        previous = cislo;
        seen.insert(cislo);
    }
    QCOMPARE(seen.size(), 1234);
}

void tst_Statistiky::answersNewestFirst()
{
    TGuiTestApp t;
    MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    TfrmStatistiky* w = OpenStatistics(t, QStringLiteral("Eva"));
    Choose(w, "cbKniha", 1);
    Choose(w, "cbKapitola", 2);
    Get<QPushButton>(w, "bAktualizovat")->click();
    auto* grid = Get<QTableView>(w, "DBGrid1");
    // Column 0 of the answers grid is the date; columns 1 and 2 are fixed at 150 and 50 pixels.
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Datum"));
    QCOMPARE(grid->columnWidth(1), 150);
    QCOMPARE(grid->columnWidth(2), 50);
    // Zvířata's five answers are ordered by date, newest first. The answer to the deleted
    // expression, dated 5.1, comes last with kNotFound as its text.
    QCOMPARE(
        Rows(grid),
        (QStringList{QStringLiteral("20.1.2024|cat (kočka)|ne"), QStringLiteral("15.1.2024|dog (pes)|ano"),
                     QStringLiteral("12.1.2024|dog (pes)|ne"), QStringLiteral("10.1.2024|dog (pes)|ano"),
                     QStringLiteral("5.1.2024|") + kNotFound + QStringLiteral("|ne")}));
    QStringList titles;
    auto* perExpression = Get<QTableView>(w, "DBGrid2");
    // The titles are read from column 1 on, so column 0 of the per-expression grid is not checked.
    for (int c = 1; c < perExpression->model()->columnCount(); ++c)
        titles << perExpression->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles,
             (QStringList{QStringLiteral("Výraz"), QStringLiteral("Memorin"), QStringLiteral("Správně"),
                          QStringLiteral("Špatně"), QStringLiteral("Úspěšnost")}));
}

void tst_Statistiky::sameDayAnswersInEveryScope_data()
{
    QTest::addColumn<QList<int>>("choice"); // book, chapter positions
    QTest::newRow("all books") << QList<int>{0, 0};
    QTest::newRow("one book") << QList<int>{1, 0};
    QTest::newRow("one chapter") << QList<int>{1, 2};
}

// Answers of one day come in the same order whatever the scope: the correct ones first, each group newest
// recorded first.
void tst_Statistiky::sameDayAnswersInEveryScope()
{
    QFETCH(QList<int>, choice);
    TGuiTestApp t;
    const TLibrary l = MakeLibrary(t.Folder());
    // Recorded in this order on one day: dog wrong, cat right, dog right, cat wrong (dog was answered on
    // 10.1., cat on 20.1.).
    const QList<std::pair<QDate, int>> answers{
        {QDate(2024, 1, 10), 0}, {QDate(2024, 1, 20), 1}, {QDate(2024, 1, 10), 1}, {QDate(2024, 1, 20), 0}};
    // Each pair copies the one row answered on that date: 10.1 is only pes ✓ and 20.1 is only
    // kočka ✗. The copy is re-dated 1.3.2024 and given the listed Vedel, so four answers are
    // recorded on one day in the order shown.
    for (const auto& [like, correct] : answers)
        t.Folder().Store().Exec(
            QStringLiteral("INSERT INTO %1 (ID_vyraz, ID_kapitola, ID_kniha, Datum, Vedel, ID)"
                           " SELECT ID_vyraz, ID_kapitola, ID_kniha, ?, ?, ID FROM %1 WHERE Datum=?")
                .arg(TSchema::AnswerLog(l.eva)),
            {QDate(2024, 3, 1), correct, like});
    QVERIFY(t.Start());
    TfrmStatistiky* w = OpenStatistics(t, QStringLiteral("Eva"));
    Choose(w, "cbKniha", choice[0]);
    Choose(w, "cbKapitola", choice[1]);
    Get<QPushButton>(w, "bAktualizovat")->click();
    // 1.3.2024 is the newest date, so these four rows come first. The correct group lists dog ✓
    // (recorded third) before cat ✓ (second). The wrong group lists cat ✗ (fourth) before dog ✗
    // (first).
    QCOMPARE(
        Rows(Get<QTableView>(w, "DBGrid1")).mid(0, 4),
        (QStringList{QStringLiteral("1.3.2024|dog (pes)|ano"), QStringLiteral("1.3.2024|cat (kočka)|ano"),
                     QStringLiteral("1.3.2024|cat (kočka)|ne"), QStringLiteral("1.3.2024|dog (pes)|ne")}));
}

void tst_Statistiky::answersChangedWhileOpen_data()
{
    QTest::addColumn<QList<int>>("choice"); // book, chapter positions
    QTest::addColumn<QString>("od");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    // Adding pes ✓ and removing kočka ✗ keeps all 8 answers and moves one from wrong to correct:
    // 6/8 = 75 %.
    QTest::newRow("all books") << QList<int>{0, 0} << "" << Texts({"8", "5", "3", "62,5 %"})
                               << Texts({"8", "6", "2", "75 %"});
    QTest::newRow("one book") << QList<int>{1, 0} << "" << Texts({"6", "3", "3", "50 %"})
                              << Texts({"6", "4", "2", "66,67 %"});
    QTest::newRow("one chapter") << QList<int>{1, 2} << "" << Texts({"5", "2", "3", "40 %"})
                                 << Texts({"5", "3", "2", "60 %"});
    // From 1.3.2024 nothing matches before the change; afterwards only the newly recorded answer
    // does.
    QTest::newRow("one chapter from 1.3.2024")
        << QList<int>{1, 2} << "1.3.2024" << Texts({"0", "0", "0", "0 %"}) << Texts({"1", "1", "0", "100 %"});
}

// The totals count answers recorded and removed after the window was opened.
void tst_Statistiky::answersChangedWhileOpen()
{
    QFETCH(QList<int>, choice);
    QFETCH(QString, od);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    TGuiTestApp t;
    const TLibrary l = MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    TfrmStatistiky* w = OpenStatistics(t, QStringLiteral("Eva"));
    Choose(w, "cbKniha", choice[0]);
    Choose(w, "cbKapitola", choice[1]);
    if (!od.isEmpty())
        SetDate(w, "cbOd", "eDatumOd", true, od);
    Get<QPushButton>(w, "bAktualizovat")->click();
    QCOMPARE(Totals(w), before);
    // dog answered right on 1.3.2024; the wrong answer to cat of 20.1.2024 removed.
    const QString log = TSchema::AnswerLog(l.eva);
    // Copies the pes ✓ row of 10.1.2024 as a new correct answer dated 1.3.2024.
    t.Folder().Store().Exec(
        QStringLiteral("INSERT INTO %1 (ID_vyraz, ID_kapitola, ID_kniha, Datum, Vedel, ID)"
                       " SELECT ID_vyraz, ID_kapitola, ID_kniha, ?, 1, ID FROM %1 WHERE Datum=?")
            .arg(log),
        {QDate(2024, 3, 1), QDate(2024, 1, 10)});
    // Removes kočka's wrong answer of 20.1.2024, the only row of that date.
    t.Folder().Store().Exec(QStringLiteral("DELETE FROM %1 WHERE Datum=?").arg(log), {QDate(2024, 1, 20)});
    Get<QPushButton>(w, "bAktualizovat")->click();
    QCOMPARE(Totals(w), after);
    QVERIFY(t.Messages().Shown().isEmpty());
}

void tst_Statistiky::automaticRefreshAndUpDown()
{
    TGuiTestApp t;
    MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    TfrmStatistiky* w = OpenStatistics(t, QStringLiteral("Eva"));
    auto* automatic = Get<QCheckBox>(w, "cbAktualizace");
    // Choosing does nothing while the box is unticked; ticking it refreshes at once.
    Choose(w, "cbKniha", 3);
    QCOMPARE(LabelText(w, "lCelkem"), QString());
    automatic->setChecked(true);
    // Ticking refreshes at once: Němčina has one answer, Hund.
    QCOMPARE(LabelText(w, "lCelkem"), QStringLiteral("1"));
    Choose(w, "cbKniha", 0);
    QCOMPARE(LabelText(w, "lCelkem"), QStringLiteral("8"));

    // Ticking a date box and changing its text refresh too; the up-down moves the date by a day.
    auto* od = Get<QLineEdit>(w, "eDatumOd");
    auto* upDown = Get<TDateArrows>(w, "udDatumOd");
    QVERIFY(!upDown->isEnabled());
    Get<QCheckBox>(w, "cbOd")->setChecked(true);
    QVERIFY(od->isEnabled() && upDown->isEnabled());
    // Ticking od with the date it already shows (today) leaves no answer in range.
    QCOMPARE(LabelText(w, "lCelkem"), QStringLiteral("0")); // from today on
    // From 2.2.2024 on nothing remains, since modrá's answer of 1.2 is the newest.
    od->setText(QStringLiteral("2.2.2024"));
    QCOMPARE(LabelText(w, "lCelkem"), QStringLiteral("0"));
    // One day down gives 1.2.2024, which takes in modrá's answer and refreshes to 1.
    upDown->DownButton()->click();
    QCOMPARE(od->text(), QStringLiteral("1.2.2024"));
    QCOMPARE(LabelText(w, "lCelkem"), QStringLiteral("1"));
    // The arrows also read the comma form: 31,1,2024 plus one day is written back as 1.2.2024 with
    // dots.
    od->setText(QStringLiteral("31,1,2024"));
    upDown->UpButton()->click();
    QCOMPARE(od->text(), QStringLiteral("1.2.2024"));
    // An unreadable od shows Label1, and the refresh counts as if od were unticked, giving all 8.
    od->setText(QStringLiteral("nic"));
    QVERIFY(Get<QLabel>(w, "Label1")->isVisibleTo(w));
    QCOMPARE(LabelText(w, "lCelkem"), QStringLiteral("8"));
    // Clicking the arrows on an unreadable date leaves the text as it is.
    upDown->UpButton()->click();
    QCOMPARE(od->text(), QStringLiteral("nic"));
    // Unticking od hides the notice about the unreadable date.
    Get<QCheckBox>(w, "cbOd")->setChecked(false);
    QVERIFY(!Get<QLabel>(w, "Label1")->isVisibleTo(w));
}

void tst_Statistiky::weeklyChart_data()
{
    QTest::addColumn<QString>("od");
    QTest::addColumn<QStringList>("weeks");
    QTest::addColumn<QList<qreal>>("answers");
    QTest::addColumn<QList<QPointF>>("success");
    // Weeks start on Monday. In the week of 8.1 there are pes ✓ 10.1, Hund ✓ 11.1 and pes ✗ 12.1:
    // 3 answers and 200/3 %. The week of 15.1 has pes ✓ and kočka ✗ (50 %). The week of 22.1 is
    // empty. modrá ✓ of 1.2 makes the week of 29.1 100 %.
    QTest::newRow("from 8.1.2024") << "8.1.2024" << Texts({"8.1.2024", "15.1.2024", "22.1.2024", "29.1.2024"})
                                   << QList<qreal>{3, 2, 0, 1}
                                   << QList<QPointF>{{0, 200.0 / 3}, {1, 50}, {3, 100}};
    // The first answer, starý of 1.12.2023, falls in the week of 27.11.2023. Empty weeks get a
    // category and a zero bar, but no success point, so x indexes skip them. The week of 1.1.2024
    // holds only the deleted expression's wrong answer, giving 0 %.
    QTest::newRow("whole log, empty weeks filled")
        << ""
        << Texts({"27.11.2023", "4.12.2023", "11.12.2023", "18.12.2023", "25.12.2023", "1.1.2024", "8.1.2024",
                  "15.1.2024", "22.1.2024", "29.1.2024"})
        << QList<qreal>{1, 0, 0, 0, 0, 1, 3, 2, 0, 1}
        << QList<QPointF>{{0, 100}, {5, 0}, {6, 200.0 / 3}, {7, 50}, {9, 100}};
}

void tst_Statistiky::weeklyChart()
{
    QFETCH(QString, od);
    QFETCH(QStringList, weeks);
    QFETCH(QList<qreal>, answers);
    QFETCH(QList<QPointF>, success);
    TGuiTestApp t;
    MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    TfrmStatistiky* w = OpenStatistics(t, QStringLiteral("Eva"));
    if (!od.isEmpty())
        SetDate(w, "cbOd", "eDatumOd", true, od);
    Get<QPushButton>(w, "bAktualizovat")->click();
    // Page 2 of pcHlavni holds the chart.
    Get<QTabWidget>(w, "pcHlavni")->setCurrentIndex(2);
    QVERIFY(Get<QChartView>(w, "chGraf")->isVisible());
    QChart* chart = Get<QChartView>(w, "chGraf")->chart();
    // Series 0 is the bar series of answers per week, and series 1 is the line of weekly success.
    QCOMPARE(chart->series().size(), 2);
    auto* bars = qobject_cast<QBarSeries*>(chart->series().at(0));
    auto* line = qobject_cast<QLineSeries*>(chart->series().at(1));
    QVERIFY(bars && line);
    QList<qreal> values;
    for (int i = 0; i < bars->barSets().at(0)->count(); ++i)
        values << bars->barSets().at(0)->at(i);
    QCOMPARE(values, answers);
    auto* axis = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).at(0));
    QVERIFY(axis);
    QCOMPARE(axis->categories(), weeks);
    const QList<QPointF> points = line->points();
    QCOMPARE(points.size(), success.size());
    for (int i = 0; i < points.size(); ++i) {
        QCOMPARE(points[i].x(), success[i].x());
        // Success values such as 200/3 are compared within 1e-9 rather than exactly.
        QVERIFY2(qAbs(points[i].y() - success[i].y()) < 1e-9, qPrintable(QString::number(points[i].y())));
    }
}

void tst_Statistiky::chartModuleMissing()
{
    TGuiTestApp t;
    MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    const QString empty = t.Folder().Path(QStringLiteral("bez_modulu"));
    // An empty folder with no module file, set as the module folder before opening, so loading the
    // chart module fails.
    QVERIFY(QDir().mkpath(empty));
    TModules::SetFolder(empty);
    TfrmStatistiky* w = OpenStatistics(t, QStringLiteral("Eva"));
    Get<QPushButton>(w, "bAktualizovat")->click();
    Get<QTabWidget>(w, "pcHlavni")->setCurrentIndex(2);
    // Restores the default module folder so later tests load the chart module again.
    TModules::SetFolder(QString());

    // The chart's page says why it is empty; the figures and the other pages are there as ever.
    QVERIFY(!w->findChild<QWidget*>(QStringLiteral("chGraf")));
    // The label names the file that was looked for, as a path in the folder that was set.
    QCOMPARE(LabelText(w, "lGrafChyba"),
             QStringLiteral("Modul grafů se nepodařilo načíst, graf nelze zobrazit.\nSoubor ") +
                 QDir(empty).filePath(QStringLiteral("memorin_charts.so")) +
                 QStringLiteral(" nebyl nalezen."));
    QVERIFY(Get<QLabel>(w, "lGrafChyba")->isVisible());
    QVERIFY(!LabelText(w, "lCelkem").isEmpty());
    QVERIFY(t.Messages().Shown().isEmpty());
    // Refreshing again neither crashes nor adds a second explanation.
    Get<QPushButton>(w, "bAktualizovat")->click();
    // A second refresh must not add another label, so the page keeps exactly one lGrafChyba.
    QCOMPARE(w->findChildren<QLabel*>(QStringLiteral("lGrafChyba")).size(), 1);
}

void tst_Statistiky::returnMarkPlacementAndLayouts()
{
    TGuiTestApp t;
    MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    TIniFile options(t.Folder().Path(QStringLiteral("Options.ini")));
    const QString section = QStringLiteral("tester");

    // Opened from the start window, closing returns there and stores the placement and the column layouts.
    TfrmStatistiky* w = OpenStatistics(t, QStringLiteral("Eva"));
    // Opening straight from the start window marks the statistics to return there on close.
    QVERIFY(t.App().Navigation().ReturnsToStart(TMode::Statistics));
    Get<QPushButton>(w, "bAktualizovat")->click();
    // A column width changed by hand, to be saved at close and found again at the next opening.
    Get<QTableView>(w, "DBGrid1")->horizontalHeader()->resizeSection(1, 222);
    Get<QPushButton>(w, "bZavrit")->click();
    QVERIFY(!w->isVisible());
    QVERIFY(t.App().frmPrihlaseni()->isVisible());
    QVERIFY(!t.App().Navigation().ReturnsToStart(TMode::Statistics));
    // Closing writes the maximised state and size to Options.ini under the tester section. The
    // column layouts of both grids go to their own files in config_db.
    QCOMPARE(options.ReadBool(section, QStringLiteral("Maximized4"), false), true);
    QVERIFY(options.ValueExists(section, QStringLiteral("Width4")));
    QVERIFY(QFile::exists(t.Folder().Path(QStringLiteral("config_db/stats1.dat"))));
    QVERIFY(QFile::exists(t.Folder().Path(QStringLiteral("config_db/stats2.dat"))));

    // A window not maximised keeps its size; the layout saved is restored; the main window stays beside it.
    options.WriteBool(section, QStringLiteral("Maximized4"), false);
    options.WriteInteger(section, QStringLiteral("Width4"), 700);
    options.WriteInteger(section, QStringLiteral("Height4"), 550);
    t.SignIn(QStringLiteral("Eva"), QString(), "sbEditace");
    TfrmHlavni* main = t.App().frmHlavni();
    QVERIFY(main->isVisible());
    // Opened from the main window, the statistics leave the main window visible and set no return
    // mark.
    main->findChild<QToolButton*>(QStringLiteral("sbStatistiky"))->click();
    QVERIFY(w->isVisible());
    QVERIFY(main->isVisible());
    QVERIFY(!w->isMaximized());
    QCOMPARE(w->size(), QSize(700, 550));
    // The minimum size is 605 × 500 whatever placement is stored.
    QCOMPARE(w->minimumSize(), QSize(605, 500));
    QCOMPARE(Get<QTableView>(w, "DBGrid1")->columnWidth(1), 222);
    QVERIFY(!t.App().Navigation().ReturnsToStart(TMode::Statistics));
    w->close();
    // Closing returns to the main window, not to the sign-in window, and the stored width stays
    // 700.
    QVERIFY(main->isVisible());
    QVERIFY(!t.App().frmPrihlaseni()->isVisible());
    QCOMPARE(options.ReadInteger(section, QStringLiteral("Width4")), 700);
}

// What happens while the statistics show a learner of real size: the program's other statements on the same
// store, each run while both grids hold only their first rows.
enum class TWhileShown
{
    Refresh,
    NewSelection,
    TestWorkingTable,
    AnswerRecorded,
    BookDeleted,
    TableDropped,
};

void tst_Statistiky::realSizeActions_data()
{
    QTest::addColumn<TWhileShown>("action");
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<int>("perExpression");
    // The large log gives 1300 answers, 679 correct and 621 wrong (52,23 %), over 661 expressions.
    QTest::newRow("refresh") << TWhileShown::Refresh << Texts({"1 300", "679", "621", "52,23 %"}) << 661;
    // Position 1 is a single book: one answer and one expression fewer, shown ungrouped as 1299.
    // Then 679/1299 gives 52,27 %.
    QTest::newRow("another book") << TWhileShown::NewSelection << Texts({"1299", "679", "620", "52,27 %"})
                                  << 660;
    QTest::newRow("a test's working table made and dropped")
        << TWhileShown::TestWorkingTable << Texts({"1 300", "679", "621", "52,23 %"}) << 661;
    // One more correct answer to an expression already listed: 680/1301 = 52,27 %, with the same
    // 661 expressions.
    QTest::newRow("an answer recorded")
        << TWhileShown::AnswerRecorded << Texts({"1 301", "680", "621", "52,27 %"}) << 661;
    // Deleting Petr's shared book or dropping Petr's log leaves Eva's totals as they were.
    QTest::newRow("the shared book deleted")
        << TWhileShown::BookDeleted << Texts({"1 300", "679", "621", "52,23 %"}) << 661;
    QTest::newRow("another user's log dropped")
        << TWhileShown::TableDropped << Texts({"1 300", "679", "621", "52,23 %"}) << 661;
}

// An unscrolled grid keeps its reader open; nothing the program does meanwhile may fail because of it, and
// the grid reads on to its last row afterwards.
void tst_Statistiky::realSizeActions()
{
    QFETCH(TWhileShown, action);
    QFETCH(QStringList, totals);
    QFETCH(int, perExpression);
    TGuiTestApp t;
    const TLargeLog l = MakeLargeLog(t.Folder());
    QVERIFY(t.Start());
    TfrmStatistiky* w = OpenStatistics(t, QStringLiteral("Eva"));
    Get<QPushButton>(w, "bAktualizovat")->click();
    auto* answers = Get<QTableView>(w, "DBGrid1");
    auto* perExpressionGrid = Get<QTableView>(w, "DBGrid2");
    QVERIFY(w->isVisible() && perExpressionGrid->isVisible());
    // Both grids must still hold only their first rows, so their readers are open while the action
    // below runs.
    QVERIFY(Unscrolled(answers) && Unscrolled(perExpressionGrid));

    TDataStore& store = t.Folder().Store();
    switch (action) {
    case TWhileShown::Refresh:
        break;
    case TWhileShown::NewSelection:
        Choose(w, "cbKniha", 1);
        break;
    case TWhileShown::TestWorkingTable:
        // Drops any working table first, so the create runs on a store without one, and then drops
        // it again.
        TTestSelection::DropTemp(store);
        store.ExecAll(TSchema::CreateTemp(false, store.Dialect()));
        TTestSelection::DropTemp(store);
        break;
    case TWhileShown::AnswerRecorded:
        t.Folder().AddLogRow({.user = l.eva,
                              .creator = l.eva,
                              .expression = l.first,
                              .date = QDate(2024, 9, 1),
                              .correct = true});
        break;
    case TWhileShown::BookDeleted:
        // Petr deletes his own book; the last argument is the settings folder in the test folder.
        TLibraryDeletion::DeleteBook(store, l.foreignBook, l.petr, l.petr,
                                     t.Folder().Path(QStringLiteral("settings")));
        break;
    case TWhileShown::TableDropped:
        store.DropTable(TSchema::AnswerLog(l.petr));
        break;
    }
    // The grids shown before read on to their ends (a server's grid reads each page afresh, so it meets an
    // answer recorded meanwhile; a file's grid reads the file as it was when it was filled).
    QCOMPARE(Rows(answers).size(),
             TTestFolder::OnServer() && action == TWhileShown::AnswerRecorded ? 1301 : 1300);
    // The per-expression grid reads on to 661 rows in every case, the recorded answer included.
    QCOMPARE(Rows(perExpressionGrid).size(), 661);

    Get<QPushButton>(w, "bAktualizovat")->click();
    QCOMPARE(Totals(w), totals);
    // After a second refresh the grids again hold only their first rows, and read on to the new
    // totals.
    QVERIFY(Unscrolled(answers) && Unscrolled(perExpressionGrid));
    QCOMPARE(Rows(answers).size(), TTextForms::RemoveSpaces(totals[0]).toInt());
    QCOMPARE(Rows(perExpressionGrid).size(), perExpression);
    // No action may raise a message, whatever its title.
    QCOMPARE(t.Messages().Titles(), QStringList());
}

// Success in the per-expression grid is the totals' figure: 20 of 640 (3,125 %) rounds to the even neighbour.
void tst_Statistiky::successRoundedAsTheTotals()
{
    TGuiTestApp t;
    MakeLargeLog(t.Folder());
    QVERIFY(t.Start());
    TfrmStatistiky* w = OpenStatistics(t, QStringLiteral("Eva"));
    // Book 1, chapter 2, expression 1 of the large log narrow it to a single expression with 640
    // answers.
    Choose(w, "cbKniha", 1);
    Choose(w, "cbKapitola", 2);
    Choose(w, "cbVyraz", 1);
    Get<QPushButton>(w, "bAktualizovat")->click();
    // 3,125 is shown as 3,12 and not 3,13, the same in the totals and in the grid row.
    QCOMPARE(Totals(w), Texts({"640", "20", "620", "3,12 %"}));
    QCOMPARE(Rows(Get<QTableView>(w, "DBGrid2")),
             QStringList{QStringLiteral("odpověď 000 (otázka 000)|640|20|620|3,12 %")});
}

void tst_Statistiky::chartPointsAndLabels_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("od");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("weeks");
    QTest::addColumn<QStringList>("named"); // the first named weeks
    QTest::addColumn<int>("namedCount");
    QTest::newRow("one week") << false << "15.1.2024"
                              << "21.1.2024" << 1 << Texts({"15.1.2024"}) << 1;
    // 43 weeks from 1.1.2024 to 21.10.2024: every other one named.
    QTest::newRow("43 weeks") << true << ""
                              << "31.10.2024" << 43 << Texts({"1.1.2024", "15.1.2024", "29.1.2024"}) << 22;
}

// A lone week's success is a visible point; many weeks name only every n-th week on the axis.
void tst_Statistiky::chartPointsAndLabels()
{
    QFETCH(bool, large);
    QFETCH(QString, od);
    QFETCH(QString, to);
    QFETCH(int, weeks);
    QFETCH(QStringList, named);
    QFETCH(int, namedCount);
    TGuiTestApp t;
    if (large)
        MakeLargeLog(t.Folder());
    else
        MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    TfrmStatistiky* w = OpenStatistics(t, QStringLiteral("Eva"));
    if (!od.isEmpty())
        SetDate(w, "cbOd", "eDatumOd", true, od);
    SetDate(w, "cbDo", "eDatumDo", true, to);
    Get<QPushButton>(w, "bAktualizovat")->click();
    Get<QTabWidget>(w, "pcHlavni")->setCurrentIndex(2);
    QChart* chart = Get<QChartView>(w, "chGraf")->chart();
    auto* line = qobject_cast<QLineSeries*>(chart->series().at(1));
    QVERIFY(line);
    QVERIFY(line->pointsVisible());
    // Markers larger than the pen keep a lone point visible, where a line needs two points.
    QVERIFY(line->markerSize() > line->pen().widthF());
    QCOMPARE(line->points().size(), weeks);
    auto* axis = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).at(0));
    QVERIFY(axis);
    QCOMPARE(axis->count(), weeks);
    QStringList shown;
    // Labels that are empty after trimming and removing zero-width spaces count as unnamed.
    for (const QString& label : axis->categories())
        if (!label.trimmed().remove(QChar(0x200B)).isEmpty())
            shown << label;
    QCOMPARE(shown.size(), namedCount);
    QCOMPARE(shown.mid(0, named.size()), named);
}

// The day summary is made at the first opening for a learner only, under the wait window's sentence.
void tst_Statistiky::firstOpeningSaysWhatHappens()
{
    // Only the file store is checked for the day summary made at the first opening.
    MEMORIN_SKIP_ON_SERVER("the day summary made at the first opening");
    TGuiTestApp t;
    MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    // WaitShown is counted on the application's statistics window from before the first opening.
    QSignalSpy waits(t.App().frmStatistiky(), &TfrmStatistiky::WaitShown);
    TfrmStatistiky* w = OpenStatistics(t, QStringLiteral("Eva"));
    QCOMPARE(waits.size(), 1);
    // The first opening for Eva shows the wait window once, with the summary sentence. The window
    // is hidden again by the time OpenStatistics returns.
    QCOMPARE(waits.at(0).at(0).toInt(), TfrmStatistiky::kWaitSummary);
    QCOMPARE(LabelText(t.App().frmCekaci(), "Label2"),
             QStringLiteral("Probíhá první příprava souhrnu statistik"));
    QVERIFY(!t.App().frmCekaci()->isVisible());
    Get<QPushButton>(w, "bAktualizovat")->click();
    // The summary made at that opening gives the same figures as the log: 8, 5, 3, 62,5 %.
    QCOMPARE(Totals(w), Texts({"8", "5", "3", "62,5 %"}));
    Get<QPushButton>(w, "bZavrit")->click();
    OpenStatistics(t, QStringLiteral("Eva"));
    // A second opening for Eva shows no wait, since her summary already exists.
    QCOMPARE(waits.size(), 1);
    // Ana, who has answered nothing yet, gets her (empty) summary with the same sentence.
    Get<QPushButton>(w, "bZavrit")->click();
    OpenStatistics(t, QStringLiteral("Ana"));
    // Ana's first opening makes her own summary and shows the wait again, bringing the count to 2.
    QCOMPARE(waits.size(), 2);
}

QTEST_MAIN(tst_Statistiky)
#include "tst_statistiky.moc"
