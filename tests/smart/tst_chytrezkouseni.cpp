// Smart testing through its windows: the settings, the due expressions asked by level and date, the schedule
// written to the creator's table, the refusals and the return.
#include "../testing/TTestingKit.h"
#include "TOtherCopy.h"
#include "app/TfrmPrihlaseni.h"
#include "library/TExpressionModel.h"
#include "library/TfrmHlavni.h"
#include "smart/TfrmChytreZkouseni.h"
#include "smart/TfrmNastaveniChZkouseni.h"

#include <QStackedWidget>
#include <QTableView>

using namespace TestingKit;

namespace {

const QDate kToday(2026, 12, 15); // the fixed date of the test folder
// A null QVariant of type QDate, used to give an expression an empty Priste.
const QVariant kNoDate = QVariant(QMetaType::fromType<QDate>());

// Eva's book, shared for viewing; Petr smart-tests it. Letter case is forgiven, the columns may be swapped.
struct TWorld
{
    TGuiTestApp t;
    int eva = 0;
    int petr = 0;
    int book = 0;
    int chapter = 0;

    // The UPDATE turns on the book options named in the struct's comment. It also sets the two
    // column titles that Label1 of the test window shows for the chosen direction.
    TWorld()
    {
        TTestFolder& f = t.Folder();
        eva = f.AddUser(QStringLiteral("Eva"));
        petr = f.AddUser(QStringLiteral("Petr"));
        book = f.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva, .globalView = true});
        chapter = f.AddChapter({.creator = eva, .book = book, .name = QStringLiteral("Lekce 1")});
        Db().Exec(QStringLiteral("UPDATE Knihy SET Chyby_pismena=TRUE, Prohodit=TRUE, Text_otazka=TRUE,"
                                 " Nazev_otazka='Česky', Nazev_odpoved='Anglicky' WHERE Cislo=?"),
                  {book});
    }

    TDataStore& Db() { return t.Fixture(); }

    // Each expression belongs to the book's owner (w.eva) in the one chapter. Level and next are
    // written as given, so a test can store empty or malformed values.
    int Add(const QString& question, const QString& answer, const QVariant& level, const QVariant& next)
    {
        const int cislo = t.Folder().AddExpression(
            {.creator = eva, .book = book, .chapter = chapter, .question = question, .answer = answer});
        SetExpression(Db(), eva, cislo, QStringLiteral("Uroven=?, Priste=?"), {level, next});
        return cislo;
    }

    // Uroven and Priste as stored.
    QPair<int, QString> Schedule(int cislo)
    {
        // Returns (-1, empty) once the row no longer exists. The date is read back as text, to be
        // compared with strings from Iso().
        QSqlQuery q = Db().Exec(
            QStringLiteral("SELECT Uroven, Priste FROM %1 WHERE Cislo=?").arg(TSchema::Expressions(eva)),
            {cislo});
        return q.next() ? qMakePair(q.value(0).toInt(), q.value(1).toString()) : qMakePair(-1, QString());
    }

    // Adds up the answer logs of both users, so a row logged on either side is counted.
    int LogRows()
    {
        return Scalar(Db(), QStringLiteral("SELECT count(*) FROM %1").arg(TSchema::AnswerLog(petr))) +
               Scalar(Db(), QStringLiteral("SELECT count(*) FROM %1").arg(TSchema::AnswerLog(eva)));
    }

    TfrmNastaveniChZkouseni* Settings() { return t.App().frmNastaveniChZkouseni(); }
    TfrmChytreZkouseni* Test() { return t.App().frmChytreZkouseni(); }

    // Signs Petr in through the start window's smart-testing button.
    TfrmNastaveniChZkouseni* Open()
    {
        t.SignIn(QStringLiteral("Petr"), {}, "sbChytreZkouseni");
        return Settings();
    }

    // Step 1 with the book and all its chapters, then "Další >".
    void ToStep2()
    {
        auto* books = TGuiTestApp::Control<QComboBox>(Settings(), "cbKniha");
        books->setCurrentIndex(books->findText(QStringLiteral("Angličtina")));
        // Button6 moves from step 1 (Panel3) to step 2 (Panel12) when something is due; otherwise
        // step 1 stays with a message.
        Click(Settings(), "Button6");
    }

    // Gives the object name of the visible page: Panel3 for step 1, Panel12 for step 2.
    QString Page() { return Settings()->findChild<QStackedWidget*>()->currentWidget()->objectName(); }
};

// Checks for a table named temp by querying it; a TDataError from the query means it is absent.
// Every finished, cancelled or refused test is expected to leave no such table.
bool TempExists(TGuiTestApp& t)
{
    try {
        t.App().Store().Exec(QStringLiteral("SELECT count(*) FROM temp"));
        return true;
    } catch (const TDataError&) {
        return false;
    }
}

// Gives the yyyy-MM-dd form that Priste is compared against in Schedule's result.
QString Iso(QDate date)
{
    return date.toString(Qt::ISODate);
}

} // namespace

class tst_ChytreZkouseni : public QObject
{
    Q_OBJECT

private slots:
    void answerMovesTheCreatorsSchedule_data();
    void answerMovesTheCreatorsSchedule();
    void firstNByLevelThenDate();
    void twoSmartTestsOnOneDay();
    void closingReturnsWhereEntered_data();
    void closingReturnsWhereEntered();
    void refusals_data();
    void refusals();
    void countFieldOnLeaving_data();
    void countFieldOnLeaving();
    void lockedDatabaseKeepsTheAnswer();
    void libraryShowsTheMovedSchedule();
};

// Each row sets the level and date of pes/Dog, answers it once, and gives the level and the days
// after kToday expected afterwards. A right answer moves level 0 to 1 in 1 day, 2 to 3 in 3, 6 to
// 7 in 30, and keeps 7 at 7 with 60. A wrong answer drops 5 to 2 and leaves 1 at 1, both due the
// next day.
void tst_ChytreZkouseni::answerMovesTheCreatorsSchedule_data()
{
    QTest::addColumn<QVariant>("level");
    QTest::addColumn<QVariant>("next");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("newLevel");
    QTest::addColumn<int>("days");

    // The expression: "pes" / "Dog".
    QTest::newRow("right at level 0")
        << QVariant(0) << QVariant(kToday) << 0 << QStringLiteral("Dog") << true << 1 << 1;
    QTest::newRow("right thanks to the letter-case tolerance")
        << QVariant(6) << QVariant(kToday) << 0 << QStringLiteral("dog") << true << 7 << 30;
    QTest::newRow("right at level 7")
        << QVariant(7) << QVariant(QDate(2026, 10, 1)) << 0 << QStringLiteral("Dog") << true << 7 << 60;
    QTest::newRow("wrong at level 5 falls to 2")
        << QVariant(5) << QVariant(kToday) << 0 << QStringLiteral("cat") << false << 2 << 1;
    QTest::newRow("wrong at level 1 stays")
        << QVariant(1) << QVariant(kToday) << 0 << QStringLiteral("cat") << false << 1 << 1;
    // An empty level ends as level 0 does, and an empty date counts as due.
    QTest::newRow("empty level and date")
        << QVariant(QMetaType::fromType<int>()) << kNoDate << 0 << QStringLiteral("Dog") << true << 1 << 1;
    // Level 12 ends as a right answer at 7 does (7, 60 days), and the text date still counts as
    // due.
    QTest::newRow("level 12 and a garbage date are mended")
        << QVariant(12) << QVariant(QStringLiteral("nikdy")) << 0 << QStringLiteral("Dog") << true << 7 << 60;
    // Direction 1 asks from the Anglicky column, so the typed answer is pes.
    QTest::newRow("swapped columns") << QVariant(2) << QVariant(kToday) << 1 << QStringLiteral("pes") << true
                                     << 3 << 3;
}

void tst_ChytreZkouseni::answerMovesTheCreatorsSchedule()
{
    QFETCH(QVariant, level);
    QFETCH(QVariant, next);
    QFETCH(int, direction);
    QFETCH(QString, typed);
    QFETCH(bool, right);
    QFETCH(int, newLevel);
    QFETCH(int, days);
    // A text value in a date column cannot be tried in the server setup, so such rows are skipped
    // there.
    if (next.typeId() == QMetaType::QString)
        MEMORIN_SKIP_ON_SERVER("a text in a date column");
    TWorld w;
    const int dog = w.Add(QStringLiteral("pes"), QStringLiteral("Dog"), level, next);
    // A second expression, due tomorrow, is not asked today. It fills the tomorrow count on step 2
    // and must keep its schedule.
    const int later = w.Add(QStringLiteral("kůň"), QStringLiteral("horse"), 0, kToday.addDays(1));
    QVERIFY(w.t.Start());

    TfrmNastaveniChZkouseni* settings = w.Open();
    QVERIFY(settings->isVisible());
    QVERIFY(!w.t.App().frmPrihlaseni()->isVisible());
    QCOMPARE(settings->windowTitle(), QStringLiteral("Nastavení chytrého zkoušení"));
    QCOMPARE(w.Page(), QStringLiteral("Panel3"));
    w.ToStep2();
    QCOMPARE(w.Page(), QStringLiteral("Panel12"));
    // Only pes is due, so the maximum and the default count are both 1. Tomorrow holds the one
    // later expression, and the day after is labelled with weekday and date.
    QCOMPARE(Text(settings, "Label2"), QStringLiteral("1"));
    QCOMPARE(Text(settings, "lMaximum"), QStringLiteral("( maximálně 1 )"));
    QCOMPARE(Text(settings, "ePocetVyrazu"), QStringLiteral("1"));
    QCOMPARE(Text(settings, "lDen1"), QStringLiteral("zítra"));
    QCOMPARE(Text(settings, "lPocetDen1"), QStringLiteral("1"));
    QCOMPARE(Text(settings, "lDen2"), QStringLiteral("čt 17.12."));
    auto* columns = TGuiTestApp::Control<QComboBox>(settings, "ComboBox3");
    // The direction choice is shown with two entries because the book allows the columns to be
    // swapped.
    QVERIFY(columns->isVisible());
    QCOMPARE(columns->count(), 2);
    columns->setCurrentIndex(direction);

    Click(settings, "Button2");
    TfrmChytreZkouseni* test = w.Test();
    QVERIFY(test->isVisible());
    QVERIFY(!settings->isVisible());
    QCOMPARE(test->windowTitle(), QStringLiteral("Chytré zkoušení"));
    QCOMPARE(Text(test, "Label1"), direction ? QStringLiteral("Anglicky") : QStringLiteral("Česky"));
    QCOMPARE(Text(test, "eOtazka"), direction ? QStringLiteral("Dog") : QStringLiteral("pes"));
    // Answered out of total asked.
    QCOMPARE(Text(test, "lVyzkouseno"), QStringLiteral("0/1"));
    w.t.Messages().Clear();
    // With one question asked, this single answer ends the test.
    Answer(test, typed);

    // One answer of one: the evaluation, then back to the start window.
    QCOMPARE(w.t.Messages().Titles(), QStringList{QStringLiteral("Vyhodnocení zkoušení")});
    // One answer out of one: 100% gives grade 1 and 0% gives grade 5.
    QCOMPARE(w.t.Messages().Last().text,
             right ? QStringLiteral("Memorin bylo dokončeno.\nVaše úspěšnost: 100%\n\nZnámka: 1")
                   : QStringLiteral("Memorin bylo dokončeno.\nVaše úspěšnost: 0%\n\nZnámka: 5"));
    QVERIFY(!test->isVisible());
    QVERIFY(!settings->isVisible());
    QVERIFY(w.t.App().frmPrihlaseni()->isVisible());
    // The temp table is gone once the test has ended.
    QVERIFY(!TempExists(w.t));

    // Eva's table holds the move; nothing is logged, no counter or last date touched.
    QCOMPARE(w.Schedule(dog), qMakePair(newLevel, Iso(kToday.addDays(days))));
    QCOMPARE(w.Schedule(later), qMakePair(0, Iso(kToday.addDays(1))));
    QCOMPARE(w.LogRows(), 0);
    QCOMPARE(Counters(w.Db(), w.eva, dog), (QList<int>{0, 0, 0}));
    QCOMPARE(w.Db()
                 .Scalar(QStringLiteral("SELECT Posledni_zkouseni FROM %1 WHERE Cislo=?")
                             .arg(TSchema::Expressions(w.eva)),
                         {dog})
                 .toString(),
             QStringLiteral("1900-01-01"));
    // The tester's own expression table gets no copy of the answered expression.
    QCOMPARE(Scalar(w.Db(), QStringLiteral("SELECT count(*) FROM %1").arg(TSchema::Expressions(w.petr))), 0);
}

void tst_ChytreZkouseni::firstNByLevelThenDate()
{
    TWorld w;
    // As text, 10.12.2026 would come before 30.11.2026.
    const int high = w.Add(QStringLiteral("vysoká"), QStringLiteral("high"), 3, QDate(2026, 10, 1));
    const int december =
        w.Add(QStringLiteral("prosinec"), QStringLiteral("December"), 0, QDate(2026, 12, 10));
    const int november =
        w.Add(QStringLiteral("listopad"), QStringLiteral("November"), 0, QDate(2026, 11, 30));
    const int two = w.Add(QStringLiteral("dva"), QStringLiteral("two"), 2, QDate(2026, 12, 1));
    QVERIFY(w.t.Start());
    TfrmNastaveniChZkouseni* settings = w.Open();
    w.ToStep2();
    // All four are due, since every date is on or before kToday. Ordered by level and then by
    // date, the first three are listopad (0, 30.11.), prosinec (0, 10.12.) and dva (2), which
    // leaves vysoká (3) out.
    QCOMPARE(Text(settings, "Label2"), QStringLiteral("4"));
    Type(Edit(settings, "ePocetVyrazu"), QStringLiteral("3"));
    Click(settings, "Button2");

    TfrmChytreZkouseni* test = w.Test();
    QCOMPARE(Text(test, "eOtazka"), QStringLiteral("listopad"));
    Answer(test, QStringLiteral("November"));
    QCOMPARE(Text(test, "lVyhodnoceni"), QStringLiteral("Správně"));
    QCOMPARE(Text(test, "eOtazka"), QStringLiteral("prosinec"));
    // The level moved at once, before the next question.
    QCOMPARE(w.Schedule(november), qMakePair(1, Iso(kToday.addDays(1))));
    // A wrong answer at level 0 keeps level 0 and sets the date to tomorrow.
    Answer(test, QStringLiteral("leden"));
    QCOMPARE(Text(test, "lVyhodnoceni"), QStringLiteral("Špatně"));
    QCOMPARE(Text(test, "eOtazka"), QStringLiteral("dva"));
    QCOMPARE(Text(test, "lVyzkouseno"), QStringLiteral("2/3"));
    // One right out of two answered: 50%.
    QCOMPARE(Text(test, "lUspesnost"), QStringLiteral("50%"));
    w.t.Messages().Clear();
    Answer(test, QStringLiteral("two"));
    QVERIFY(!test->isVisible());
    // Two right out of three shows 66%, so the percentage is truncated rather than rounded from
    // 66.7; the grade is 3.
    QCOMPARE(w.t.Messages().Last().text,
             QStringLiteral("Memorin bylo dokončeno.\nVaše úspěšnost: 66%\n\nZnámka: 3"));

    QCOMPARE(w.Schedule(december), qMakePair(0, Iso(kToday.addDays(1))));
    QCOMPARE(w.Schedule(two), qMakePair(3, Iso(kToday.addDays(3))));
    // Not among the first three: keeps its level and date, and stays due.
    QCOMPARE(w.Schedule(high), qMakePair(3, Iso(QDate(2026, 10, 1))));
}

void tst_ChytreZkouseni::twoSmartTestsOnOneDay()
{
    TWorld w;
    const int a = w.Add(QStringLiteral("a"), QStringLiteral("A"), 0, QDate(2026, 12, 1));
    const int b = w.Add(QStringLiteral("b"), QStringLiteral("B"), 0, QDate(2026, 12, 2));
    const int c = w.Add(QStringLiteral("c"), QStringLiteral("C"), 4, kToday);
    QVERIFY(w.t.Start());
    TfrmNastaveniChZkouseni* settings = w.Open();
    w.ToStep2();
    QCOMPARE(Text(settings, "Label2"), QStringLiteral("3"));
    // No expression is scheduled for tomorrow yet.
    QCOMPARE(Text(settings, "lPocetDen1"), QStringLiteral("0"));
    Type(Edit(settings, "ePocetVyrazu"), QStringLiteral("2"));
    Click(settings, "Button2");
    // Level 0 comes before level 4, so a and b are the two asked: a right, b wrong.
    Answer(w.Test(), QStringLiteral("A"));
    Answer(w.Test(), QStringLiteral("x"));
    QVERIFY(!w.Test()->isVisible());

    // The second test the same day offers only what the first did not ask; tomorrow holds the two answered.
    QVERIFY(w.t.App().frmPrihlaseni()->isVisible());
    // The settings window is the same object as before, so the earlier pointer is still used for
    // the checks.
    w.Open();
    w.ToStep2();
    QCOMPARE(w.Page(), QStringLiteral("Panel12"));
    // Only c is still due today, and a and b both now count for tomorrow.
    QCOMPARE(Text(settings, "Label2"), QStringLiteral("1"));
    QCOMPARE(Text(settings, "lPocetDen1"), QStringLiteral("2"));
    Click(settings, "Button2");
    QCOMPARE(Text(w.Test(), "eOtazka"), QStringLiteral("c"));
    Answer(w.Test(), QStringLiteral("C"));
    // A right answer at level 4 moves c to 5, due in 14 days.
    QCOMPARE(w.Schedule(c), qMakePair(5, Iso(kToday.addDays(14))));

    // Nothing is due any more today.
    w.Open();
    w.t.Messages().Clear();
    w.ToStep2();
    // With nothing due, Button6 refuses and step 1 stays shown.
    QCOMPARE(w.Page(), QStringLiteral("Panel3"));
    QCOMPARE(w.t.Messages().Titles(), QStringList{QStringLiteral("Žádné výrazy ke zkoušení")});
    QCOMPARE(w.Schedule(a), qMakePair(1, Iso(kToday.addDays(1))));
    QCOMPARE(w.Schedule(b), qMakePair(0, Iso(kToday.addDays(1))));
}

void tst_ChytreZkouseni::closingReturnsWhereEntered_data()
{
    QTest::addColumn<bool>("fromMain");
    QTest::addColumn<bool>("inTest"); // closed in the smart test window, else the settings' Storno
    QTest::newRow("test window from the start window") << false << true;
    QTest::newRow("test window from the main window") << true << true;
    QTest::newRow("settings from the start window") << false << false;
    QTest::newRow("settings from the main window") << true << false;
}

void tst_ChytreZkouseni::closingReturnsWhereEntered()
{
    QFETCH(bool, fromMain);
    QFETCH(bool, inTest);
    TWorld w;
    const int dog = w.Add(QStringLiteral("pes"), QStringLiteral("Dog"), 3, kToday);
    QVERIFY(w.t.Start());
    TfrmHlavni* main = w.t.App().frmHlavni();
    if (fromMain) {
        // sbEditace signs in to the main window. The smart test is then entered from its
        // sbIntelZkouseni button, which hides the main window.
        w.t.SignIn(QStringLiteral("Petr"), {}, "sbEditace");
        Click(main, "sbIntelZkouseni");
        QVERIFY(!main->isVisible());
    } else {
        w.Open();
    }
    QVERIFY(w.Settings()->isVisible());
    w.ToStep2();
    w.t.Messages().Clear();
    // bUkoncitZkouseni ends the test before any answer; the other path leaves through the
    // settings' buttons without starting a test.
    if (inTest) {
        Click(w.Settings(), "Button2");
        QVERIFY(w.Test()->isVisible());
        Click(w.Test(), "bUkoncitZkouseni");
    } else {
        Click(w.Settings(), "Button12");
        Click(w.Settings(), "Button1");
    }
    // No evaluation before the first answer, nothing changed, temp gone.
    QCOMPARE(w.t.Messages().Titles(), QStringList{});
    QVERIFY(!w.Test()->isVisible());
    QVERIFY(!w.Settings()->isVisible());
    QCOMPARE(main->isVisible(), fromMain);
    QCOMPARE(w.t.App().frmPrihlaseni()->isVisible(), !fromMain);
    QVERIFY(!TempExists(w.t));
    // pes, due at level 3, keeps both its level and its date.
    QCOMPARE(w.Schedule(dog), qMakePair(3, Iso(kToday)));
    // Closing uses up the return mark.
    QVERIFY(!w.t.App().Navigation().ReturnsToStart(TMode::SmartTesting));
}

// action picks what goes wrong, and page is the step the settings window must be left on. Refusals
// on step 1 come from Button6, and the rest from Button2 on step 2.
void tst_ChytreZkouseni::refusals_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("page");

    const QString count = QStringLiteral("Chybný počet výrazů ke zkoušení");
    const QString nothingDue =
        QStringLiteral("Ve vybraných kapitolách se nyní nenacházejí žádné výrazy, které by bylo potřeba "
                       "vyzkoušet.\nVyberte jiné "
                       "kapitoly ke zkoušení, nebo ukončete chytré zkoušením stisknutím tlačítka Storno.");
    const QString tooMany =
        QStringLiteral("Zadaný počet výrazů ke zkoušení nesmí být vyšší než maximální počet.");
    QTest::newRow("no chapter chosen")
        << QStringLiteral("no chapter") << QStringLiteral("Kapitoly ke zkoušení")
        << QStringLiteral(
               "Nevybrali jste žádnou kapitolu ke zkoušení.\nVyberte alespoň jednu kapitolu; pokud chcete "
               "ukončit chytré zkoušení, stiskněte na formuláři tlačítko Storno.")
        << QStringLiteral("Panel3");
    QTest::newRow("nothing due") << QStringLiteral("nothing due")
                                 << QStringLiteral("Žádné výrazy ke zkoušení") << nothingDue
                                 << QStringLiteral("Panel3");
    QTest::newRow("count typed as letters")
        << QStringLiteral("abc") << count << QStringLiteral("Hodnota v poli Počet výrazů není platné číslo.")
        << QStringLiteral("Panel12");
    QTest::newRow("count 0") << QStringLiteral("0") << count
                             << QStringLiteral("Počet výrazů ke zkoušení musí být číslo vyšší než 0.")
                             << QStringLiteral("Panel12");
    QTest::newRow("count above the maximum")
        << QStringLiteral("3") << count << tooMany << QStringLiteral("Panel12");
    // The data changes after step 2 has counted the maximum, so Button2 has to count again and
    // refuse.
    QTest::newRow("one answered by another copy since step 2")
        << QStringLiteral("answered elsewhere") << count << tooMany << QStringLiteral("Panel12");
    QTest::newRow("chapter deleted by another copy since step 2")
        << QStringLiteral("chapter deleted") << QStringLiteral("Žádné výrazy ke zkoušení") << nothingDue
        << QStringLiteral("Panel3");
    QTest::newRow("book deleted by another copy since step 2")
        << QStringLiteral("book deleted") << QStringLiteral("Chybějící kniha")
        << QStringLiteral(
               "Vybraná kniha již neexistuje, nebo byla přesunuta do archivu.\nVyberte jinou knihu ze "
               "seznamu.")
        << QStringLiteral("Panel3");
}

void tst_ChytreZkouseni::refusals()
{
    QFETCH(QString, action);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, page);
    TWorld w;
    const int dog = w.Add(QStringLiteral("pes"), QStringLiteral("Dog"), 2, kToday);
    const int cat = w.Add(QStringLiteral("kočka"), QStringLiteral("cat"), 1, kToday);
    // Both dates are moved into the future, so nothing is due when step 1 is left.
    if (action == QLatin1String("nothing due")) {
        SetExpression(w.Db(), w.eva, dog, QStringLiteral("Priste=?"), {kToday.addDays(1)});
        SetExpression(w.Db(), w.eva, cat, QStringLiteral("Priste=?"), {kToday.addDays(2)});
    }
    QVERIFY(w.t.Start());
    TfrmNastaveniChZkouseni* settings = w.Open();
    auto* books = TGuiTestApp::Control<QComboBox>(settings, "cbKniha");
    books->setCurrentIndex(books->findText(QStringLiteral("Angličtina")));
    // bOdznacit clears the chapter selection, so no chapter is chosen.
    if (action == QLatin1String("no chapter"))
        Click(settings, "bOdznacit");
    w.t.Messages().Clear();
    Click(settings, "Button6");

    // The deletion rows end on Panel3, but like the count rows they must reach step 2 first; there
    // both expressions are due.
    if (page == QLatin1String("Panel12") || action.endsWith(QLatin1String("deleted"))) {
        QCOMPARE(w.Page(), QStringLiteral("Panel12"));
        QCOMPARE(Text(settings, "Label2"), QStringLiteral("2"));
        // Another copy of the program changes the tables while step 2 is shown.
        if (action == QLatin1String("answered elsewhere")) {
            // Moves pes out of today's due set, so the maximum drops to 1, below the count the
            // field still holds.
            SetExpression(w.Db(), w.eva, dog, QStringLiteral("Uroven=3, Priste=?"), {kToday.addDays(3)});
        } else if (action == QLatin1String("chapter deleted")) {
            // The chapter's expressions are deleted before the chapter row itself.
            w.Db().Exec(QStringLiteral("DELETE FROM %1 WHERE ID_kapitola=?").arg(TSchema::Expressions(w.eva)),
                        {w.chapter});
            w.Db().Exec(QStringLiteral("DELETE FROM %1 WHERE Cislo=?").arg(TSchema::Chapters(w.eva)),
                        {w.chapter});
        } else if (action == QLatin1String("book deleted")) {
            w.Db().Exec(QStringLiteral("DELETE FROM Knihy WHERE Cislo=?"), {w.book});
        } else {
            // The remaining rows type the count directly: letters, 0, or 3 against a maximum of 2.
            Edit(settings, "ePocetVyrazu")->setText(action);
        }
        Click(settings, "Button2");
    }

    QCOMPARE(w.t.Messages().Titles(), QStringList{title});
    QCOMPARE(w.t.Messages().Last().text, text);
    // Only the missing book comes as a warning; every other refusal is information.
    QCOMPARE(w.t.Messages().Last().icon,
             action == QLatin1String("book deleted") ? TMessageIcon::Warning : TMessageIcon::Information);
    QVERIFY(settings->isVisible());
    QCOMPARE(w.Page(), page);
    QVERIFY(!w.Test()->isVisible());
    QVERIFY(!TempExists(w.t));
    if (action == QLatin1String("answered elsewhere")) {
        // The new maximum is shown and the count is to be chosen again.
        QCOMPARE(Text(settings, "Label2"), QStringLiteral("1"));
        QCOMPARE(Text(settings, "lMaximum"), QStringLiteral("( maximálně 1 )"));
        QCOMPARE(Text(settings, "ePocetVyrazu"), QStringLiteral("1"));
    }
    // The check is skipped for both deletion rows; after the chapter deletion the kočka row is
    // gone, and Schedule would return (-1, empty). Otherwise kočka keeps level 1 and its date,
    // which was moved two days ahead only in the nothing-due row.
    if (action != QLatin1String("chapter deleted") && action != QLatin1String("book deleted"))
        QCOMPARE(w.Schedule(cat),
                 qMakePair(1, Iso(action == QLatin1String("nothing due") ? kToday.addDays(2) : kToday)));
}

// Leaving the count field corrects it in place to the range 1 to the maximum of 2, with a message
// each time it has to. Letters give the up-down's position, 9 becomes 2 and 0 becomes 1. An empty
// message column means no message is expected.
void tst_ChytreZkouseni::countFieldOnLeaving_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: none
    QTest::addColumn<QString>("written");

    QTest::newRow("within the range") << QStringLiteral("1") << QString() << QStringLiteral("1");
    QTest::newRow("letters: the up-down's position")
        << QStringLiteral("dva")
        << QStringLiteral("Hodnota v poli Počet výrazů ke zkoušení není platné číslo.")
        << QStringLiteral("2");
    QTest::newRow("above the maximum")
        << QStringLiteral("9")
        << QStringLiteral("Maximální hodnota v poli Počet výrazů ke zkoušení smí být 2.")
        << QStringLiteral("2");
    QTest::newRow("below 1") << QStringLiteral("0")
                             << QStringLiteral("Minimální hodnota v poli Počet výrazů ke zkoušení smí být 1.")
                             << QStringLiteral("1");
}

void tst_ChytreZkouseni::countFieldOnLeaving()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, written);
    TWorld w;
    w.Add(QStringLiteral("pes"), QStringLiteral("Dog"), 2, kToday);
    w.Add(QStringLiteral("kočka"), QStringLiteral("cat"), 1, kToday);
    QVERIFY(w.t.Start());
    TfrmNastaveniChZkouseni* settings = w.Open();
    w.ToStep2();
    QLineEdit* count = Edit(settings, "ePocetVyrazu");
    Type(count, typed);
    w.t.Messages().Clear();
    // Moves the focus out of the field, which is when the count is checked.
    Leave(count);
    // Every such message carries the settings window's title.
    QCOMPARE(w.t.Messages().Titles(),
             message.isEmpty() ? QStringList{} : QStringList{QStringLiteral("Nastavení chytrého zkoušení")});
    if (!message.isEmpty())
        QCOMPARE(w.t.Messages().Last().text, message);
    QCOMPARE(count->text(), written);
}

void tst_ChytreZkouseni::lockedDatabaseKeepsTheAnswer()
{
    MEMORIN_SKIP_ON_SERVER("the write lock of another copy on the file (the server's row locks: tst_datastore)");
    TWorld w;
    const int dog = w.Add(QStringLiteral("pes"), QStringLiteral("Dog"), 4, kToday);
    // Level 4 comes before level 5, so pes is asked first.
    w.Add(QStringLiteral("kočka"), QStringLiteral("cat"), 5, kToday);
    QVERIFY(w.t.Start());
    w.Open();
    w.ToStep2();
    Click(w.Settings(), "Button2");
    TfrmChytreZkouseni* test = w.Test();
    // Both the store's own timeout and the SQLite connection's busy_timeout are cut to 50 ms, so
    // the blocked write fails quickly instead of waiting.
    w.t.App().Store().SetBusyTimeout(50);
    w.t.App().Store().Exec(QStringLiteral("PRAGMA busy_timeout=50"));

    TOtherCopy other(w.t.Folder().Path(QStringLiteral("memorin.db")));
    // TOtherCopy holds a write lock on the same database file until LetGo.
    QVERIFY(other.HoldWriteLock());
    w.t.Messages().Clear();
    Answer(test, QStringLiteral("Dog"));
    QCOMPARE(w.t.Messages().Titles(), QStringList{QStringLiteral("Uložení odpovědi")});
    QCOMPARE(w.t.Messages().Last().icon, TMessageIcon::Warning);
    // Told apart from other failures: the file is only busy.
    QVERIFY(w.t.Messages().Last().text.startsWith(
        QStringLiteral("Odpověď se nepodařilo uložit, protože data programu "
                       "právě používá jiná spuštěná kopie")));
    // The failed save leaves the question, the typed answer and the 0/2 counter in place, so the
    // same answer can be sent again.
    QVERIFY(test->isVisible());
    QCOMPARE(Text(test, "eOtazka"), QStringLiteral("pes"));
    QCOMPARE(Text(test, "eOdpoved"), QStringLiteral("Dog"));
    QCOMPARE(Text(test, "lVyzkouseno"), QStringLiteral("0/2"));
    other.LetGo();
    // The failed answer has not changed the level or the date.
    QCOMPARE(w.Schedule(dog), qMakePair(4, Iso(kToday)));

    // The same Enter once the other copy has let go.
    QTest::keyClick(Edit(test, "eOdpoved"), Qt::Key_Return);
    QCOMPARE(Text(test, "lVyzkouseno"), QStringLiteral("1/2"));
    QCOMPARE(Text(test, "eOtazka"), QStringLiteral("kočka"));
    // The second try saves normally: level 4 goes to 5, due in 14 days.
    QCOMPARE(w.Schedule(dog), qMakePair(5, Iso(kToday.addDays(14))));
}

void tst_ChytreZkouseni::libraryShowsTheMovedSchedule()
{
    TWorld w;
    w.Add(QStringLiteral("pes"), QStringLiteral("Dog"), 2, kToday);
    QVERIFY(w.t.Start());
    w.t.SignIn(QStringLiteral("Petr"), {}, "sbEditace");
    TfrmHlavni* main = w.t.App().frmHlavni();
    // The main window's grid lists the expressions of the creator's shared book for the tester.
    auto* grid = TGuiTestApp::Control<QTableView>(main, "dbgVyrazy");
    QAbstractItemModel* model = grid->model();
    const auto cell = [&](int column) { return model->index(0, column).data().toString(); };
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->headerData(TExpressionModel::Uroven, Qt::Horizontal).toString(),
             QStringLiteral("Úroveň"));
    QCOMPARE(model->headerData(TExpressionModel::Priste, Qt::Horizontal).toString(),
             QStringLiteral("Příště"));
    // The Uroven column must be visible, and dates are shown as dd.MM.yyyy.
    QVERIFY(!grid->isColumnHidden(TExpressionModel::Uroven));
    QCOMPARE(cell(TExpressionModel::Uroven), QStringLiteral("2"));
    QCOMPARE(cell(TExpressionModel::Priste), QStringLiteral("15.12.2026"));

    Click(main, "sbIntelZkouseni");
    w.ToStep2();
    Click(w.Settings(), "Button2");
    // A right answer at level 2 moves pes to level 3, 15.12. plus 3 days. Ending the test returns
    // to the main window, whose grid shows the new values with no further step.
    Answer(w.Test(), QStringLiteral("Dog"));
    QVERIFY(main->isVisible());
    QCOMPARE(cell(TExpressionModel::Uroven), QStringLiteral("3"));
    QCOMPARE(cell(TExpressionModel::Priste), QStringLiteral("18.12.2026"));
}

QTEST_MAIN(tst_ChytreZkouseni)
#include "tst_chytrezkouseni.moc"
