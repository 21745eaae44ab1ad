// The test settings wizard: refusals, the step-2 criteria, number and date fields.
#include "TTestingKit.h"
#include "widgets/TUpDown.h"

#include <QButtonGroup>
#include <QRadioButton>

using namespace TestingKit;

namespace {

// Eva's book "Kniha": chapter "A" with three expressions of known history, an empty chapter, and a book
// without chapters.
struct TWorld
{
    // The GUI test app. Its folder holds the user, books, chapters and expressions that the wizard
    // reads.
    TGuiTestApp t;
    // The ids returned by the folder's Add calls. They stay 0 until the constructor fills them.
    int eva = 0;
    int book = 0;
    int chapter = 0;
    // Expression ids in the order Add() created them. Its size also numbers the questions.
    QList<int> expressions;

    TWorld()
    {
        TTestFolder& f = t.Folder();
        eva = f.AddUser(QStringLiteral("Eva"));
        book = f.AddBook({.title = QStringLiteral("Kniha"), .owner = eva});
        chapter = f.AddChapter({.creator = eva, .book = book, .name = QStringLiteral("A")});
        // The empty chapter's id is not kept. Tests reach it by its name through ChooseChapters.
        f.AddChapter({.creator = eva, .book = book, .name = QStringLiteral("Prázdná")});
        f.AddBook({.title = QStringLiteral("Bez kapitol"), .owner = eva});
    }

    // An expression with its success rate, test count and last test (invalid: never tested).
    void Add(int success, int count, QDate last = {})
    {
        // The question text comes from the list size before appending, so the questions are q0, q1
        // and so on. Every expression goes into chapter "A".
        const int cislo = t.Folder().AddExpression({.creator = eva,
                                                    .book = book,
                                                    .chapter = chapter,
                                                    .question = QStringLiteral("q%1").arg(expressions.size()),
                                                    .answer = QStringLiteral("a")});
        // An invalid date is written as 1.1.1900. For example, Add(20, 1) stores Uspesnost 20,
        // Pocet_zkouseni 1, Posledni_zkouseni 1.1.1900.
        SetExpression(t.Fixture(), eva, cislo,
                      QStringLiteral("Uspesnost=?, Pocet_zkouseni=?, Posledni_zkouseni=?"),
                      {success, count, last.isValid() ? last : QDate(1900, 1, 1)});
        expressions << cislo;
    }

    // Returns nullptr when the app fails to start, which is why every caller checks the result
    // with QVERIFY. The tests call it after their Add calls and after fixing the clock.
    TfrmNastaveniZkouseni* Open()
    {
        if (!t.Start())
            return nullptr;
        return OpenSettings(t, QStringLiteral("Eva"));
    }
};

// Looks up the radio button named "rgDatum_<item>", and findChild gives nullptr if there is none.
// In these tests, item 1 enables the period combo and item 2 enables the date edit.
QRadioButton* DateItem(TfrmNastaveniZkouseni* settings, int item)
{
    return settings->findChild<QRadioButton*>(QStringLiteral("rgDatum_%1").arg(item));
}

// Selects exactly the named chapters. The selection is cleared first, and each item is then
// selected only if its text is in names, so an empty list leaves nothing selected.
void ChooseChapters(TfrmNastaveniZkouseni* settings, const QStringList& names)
{
    auto* list = TGuiTestApp::Control<QListWidget>(settings, "ListBox1");
    list->clearSelection();
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(names.contains(list->item(i)->text()));
}

} // namespace

class tst_NastaveniZkouseni : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void rangesJoinedByAOrNebo_data();
    void rangesJoinedByAOrNebo();
    void periods_data();
    void periods();
    void leavingTheCount_data();
    void leavingTheCount();
    void rangeEdits_data();
    void rangeEdits();
    void rangeArrowsAndDateControls();
    void backAndCancel();
};

void tst_NastaveniZkouseni::refusals_data()
{
    // The situation column picks the step that receives input: "book", "chapters", "date" or
    // "count". An empty title means no message is expected, and page is where the wizard must end
    // up.
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("page");

    const QString noChapter =
        QStringLiteral("Nevybrali jste žádnou kapitolu ke zkoušení.\nVyberte alespoň jednu "
                       "kapitolu, nebo ukončete zkoušení stisknutím tlačítka Storno.");
    // An empty input with "chapters" clears every selection before Button6 is pressed.
    QTest::newRow("no chapter chosen") << "chapters"
                                       << ""
                                       << "Kapitoly ke zkoušení" << noChapter << false << "Panel3";
    // A book with no chapters is refused with the same title and text as choosing no chapter.
    QTest::newRow("book without chapters") << "book"
                                           << "Bez kapitol"
                                           << "Kapitoly ke zkoušení" << noChapter << false << "Panel3";
    QTest::newRow("chapter without expressions")
        << "chapters"
        << "Prázdná"
        << "Žádné výrazy ke zkoušení"
        << "Ve vybraných kapitolách se nenacházejí žádné výrazy.\nVyberte jiné kapitoly ke zkoušení, nebo "
           "ukončete "
           "zkoušením stisknutím tlačítka Storno."
        << false << "Panel3";
    const QString invalidDate =
        QStringLiteral("Nezadali jste platné datum.\nZkontrolujte, zda v datumu píšete správné "
                       "znaménko (tj. tečku nebo čárku).");
    QTest::newRow("date of letters") << "date"
                                     << "abc"
                                     << "Neplatné datum" << invalidDate << false << "Panel6";
    QTest::newRow("date that does not exist") << "date"
                                              << "31.2.2026"
                                              << "Neplatné datum" << invalidDate << false << "Panel6";
    QTest::newRow("date with a semicolon") << "date"
                                           << "1;12;2026"
                                           << "Neplatné datum" << invalidDate << false << "Panel6";
    // With commas as separators the date is accepted. There is no message, and the wizard moves on
    // to Panel12.
    QTest::newRow("date with commas is a date") << "date"
                                                << "20,12,2026"
                                                << ""
                                                << "" << false << "Panel12";
    // This is the only row with a Warning icon. No expression passes the date filter, so the
    // wizard stays on Panel6.
    QTest::newRow("nothing matches")
        << "date"
        << "1.1.1800"
        << "Žádné výrazy"
        << "Nastaveným parametrům neodpovídají žádné výrazy.\nNastavte jiné parametry nebo ukončete zkoušení "
           "stisknutím tlačítka Storno."
        << true << "Panel6";
    // The count texts here say "Počet výrazů", unlike the "Počet výrazů ke zkoušení" messages that
    // appear when leaving the field. They come from the check that Button2 runs.
    const QString badCount = QStringLiteral("Chybný počet výrazů ke zkoušení");
    QTest::newRow("count of letters")
        << "count"
        << "tři" << badCount << "Hodnota v poli Počet výrazů není platné číslo." << false << "Panel12";
    QTest::newRow("count with a decimal")
        << "count"
        << "2,5" << badCount << "Hodnota v poli Počet výrazů není platné číslo." << false << "Panel12";
    QTest::newRow("count 0") << "count"
                             << "0" << badCount << "Počet výrazů ke zkoušení musí být číslo vyšší než 0."
                             << false << "Panel12";
    QTest::newRow("negative count") << "count"
                                    << "-2" << badCount
                                    << "Počet výrazů ke zkoušení musí být číslo vyšší než 0." << false
                                    << "Panel12";
    // The world holds three expressions, so 4 is above the maximum of 3.
    QTest::newRow("count above the maximum")
        << "count"
        << "4" << badCount << "Zadaný počet výrazů ke zkoušení nesmí být vyšší než maximální počet." << false
        << "Panel12";
    // A count beyond int is refused as not a number, not as too many.
    QTest::newRow("huge count") << "count"
                                << "99999999999" << badCount
                                << "Hodnota v poli Počet výrazů není platné číslo." << false << "Panel12";
}

void tst_NastaveniZkouseni::refusals()
{
    QFETCH(QString, situation);
    QFETCH(QString, input);
    QFETCH(QString, title);
    TWorld w;
    // Three expressions, so step 3 offers at most 3.
    w.Add(20, 1);
    w.Add(50, 2);
    w.Add(90, 5);
    TfrmNastaveniZkouseni* settings = w.Open();
    QVERIFY(settings);
    Click(settings, "Button5");
    // Every situation other than "book" uses the book "Kniha".
    ChooseBook(settings, situation == QStringLiteral("book") ? input : QStringLiteral("Kniha"));
    if (situation == QStringLiteral("chapters"))
        ChooseChapters(settings, input.isEmpty() ? QStringList{} : QStringList{input});
    // Cleared after setup, so only the messages from the step under test are counted.
    w.t.Messages().Clear();
    Click(settings, "Button6");
    if (situation == QStringLiteral("date")) {
        QCOMPARE(Page(settings), QStringLiteral("Panel6"));
        // Item 2 enables Edit1, and Button8 then checks the typed date.
        DateItem(settings, 2)->click();
        Edit(settings, "Edit1")->setText(input);
        Click(settings, "Button8");
    } else if (situation == QStringLiteral("count")) {
        // Button8 leads to step 3. Button2 must refuse the typed count, which leaves the test
        // window hidden.
        Click(settings, "Button8");
        Edit(settings, "ePocetVyrazu")->setText(input);
        Click(settings, "Button2");
        QVERIFY(!w.t.App().frmZkouseni()->isVisible());
    }

    QFETCH(QString, page);
    QCOMPARE(Page(settings), page);
    QVERIFY(settings->isVisible());
    // Rows without a title expect no message at all. The page check above already shows where the
    // wizard went.
    if (title.isEmpty()) {
        QVERIFY(w.t.Messages().Shown().isEmpty());
        return;
    }
    // Comparing against a one-element list also proves that exactly one message was shown.
    QCOMPARE(w.t.Messages().Titles(), QStringList{title});
    QTEST(w.t.Messages().Last().text, "text");
    QFETCH(bool, warning);
    QCOMPARE(w.t.Messages().Last().icon, warning ? TMessageIcon::Warning : TMessageIcon::Information);
}

void tst_NastaveniZkouseni::rangesJoinedByAOrNebo_data()
{
    QTest::addColumn<bool>("nebo");
    QTest::addColumn<int>("expected");
    // Success 50..90 holds for the 2nd and 3rd, count 1..2 for the 1st and 2nd.
    QTest::newRow("A: both ranges") << false << 1;
    QTest::newRow("NEBO: either range") << true << 3;
}

void tst_NastaveniZkouseni::rangesJoinedByAOrNebo()
{
    QFETCH(bool, nebo);
    TWorld w;
    w.Add(20, 1);
    w.Add(50, 2);
    w.Add(90, 5);
    w.Add(0, 0);
    TfrmNastaveniZkouseni* settings = w.Open();
    QVERIFY(settings);
    Click(settings, "Button5");
    ChooseBook(settings, QStringLiteral("Kniha"));
    Click(settings, "Button6");
    // All four expressions are counted here, including the one never tested. rbA starts checked.
    QCOMPARE(Text(settings, "lPocet"), QStringLiteral("4"));
    QVERIFY(TGuiTestApp::Control<QRadioButton>(settings, "rbA")->isChecked());

    QLineEdit* uOd = Edit(settings, "eUOd");
    // Each value is typed between Enter and Leave, as a user would, so the handlers tied to
    // leaving the field run.
    Enter(uOd);
    Type(uOd, QStringLiteral("50"));
    Leave(uOd);
    QLineEdit* pOd = Edit(settings, "ePOd");
    Enter(pOd);
    Type(pOd, QStringLiteral("1"));
    Leave(pOd);
    QLineEdit* pDo = Edit(settings, "ePDo");
    Enter(pDo);
    Type(pDo, QStringLiteral("2"));
    Leave(pDo);
    // The join is chosen after the ranges are set and just before step 3 counts the matches.
    TGuiTestApp::Control<QRadioButton>(settings, nebo ? "rbNEBO" : "rbA")->click();
    Click(settings, "Button8");
    QFETCH(int, expected);
    QCOMPARE(Page(settings), QStringLiteral("Panel12"));
    // The count field starts at the maximum, so both controls show the same number.
    QCOMPARE(Text(settings, "lMaximum"), QStringLiteral("( maximálně %1 )").arg(expected));
    QCOMPARE(Text(settings, "ePocetVyrazu"), QString::number(expected));
}

void tst_NastaveniZkouseni::periods_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("period");
    // The dates line up with the expressions that periods() adds, in the same order.
    QTest::addColumn<QList<QDate>>("tested"); // last test of each expression; invalid: never
    QTest::addColumn<int>("expected");

    // Never tested means an invalid QDate. periods() then adds the expression with a count of 0.
    const QDate never;
    // Tuesday 15.12.2026.
    QTest::newRow("dnes leaves out today's tests only")
        << QDate(2026, 12, 15) << 0 << QList<QDate>{QDate(2026, 12, 15), QDate(2026, 12, 14), never} << 2;
    // Sunday 20.12.2026: the week began on Monday 14.12.
    QTest::newRow("tento týden on a Sunday")
        << QDate(2026, 12, 20) << 2
        << QList<QDate>{QDate(2026, 12, 20), QDate(2026, 12, 14), QDate(2026, 12, 13), never} << 2;
    // Monday 14.12.2026: only that day.
    QTest::newRow("tento týden on a Monday")
        << QDate(2026, 12, 14) << 2
        << QList<QDate>{QDate(2026, 12, 14), QDate(2026, 12, 13), QDate(2026, 12, 7), never} << 3;
    // Only 1.12 falls in the month, so 30.11, 1.11 and the untested one remain.
    QTest::newRow("tento měsíc on the first")
        << QDate(2026, 12, 1) << 5
        << QList<QDate>{QDate(2026, 12, 1), QDate(2026, 11, 30), QDate(2026, 11, 1), never} << 3;
    // Only 1.1.2027 falls in the year, so 31.12.2026 and the untested one remain.
    QTest::newRow("tento rok on 1 January")
        << QDate(2027, 1, 1) << 12 << QList<QDate>{QDate(2027, 1, 1), QDate(2026, 12, 31), never} << 2;
}

void tst_NastaveniZkouseni::periods()
{
    QFETCH(QDate, today);
    QFETCH(int, period);
    QFETCH(QList<QDate>, tested);
    TWorld w;
    // Fixed before any expression is added and before the wizard opens, so the wizard's "today" is
    // the row's date.
    w.t.Folder().Services().clock.SetFixedDate(today);
    for (const QDate& date : tested)
        w.Add(0, date.isValid() ? 1 : 0, date);
    TfrmNastaveniZkouseni* settings = w.Open();
    QVERIFY(settings);
    Click(settings, "Button5");
    ChooseBook(settings, QStringLiteral("Kniha"));
    Click(settings, "Button6");
    DateItem(settings, 1)->click();
    // Item 1 must be clicked first, because it enables cbData.
    TGuiTestApp::Control<QComboBox>(settings, "cbData")->setCurrentIndex(period);
    Click(settings, "Button8");
    QFETCH(int, expected);
    QCOMPARE(Text(settings, "lMaximum"), QStringLiteral("( maximálně %1 )").arg(expected));
}

void tst_NastaveniZkouseni::leavingTheCount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");
    // The maximum is 3. Letters bring back 3, the value the field held before. Zero and negatives
    // are raised to 1, 150 is lowered to 3, and " 2 " is trimmed to "2" without a message.
    QTest::newRow("letters") << "abc"
                             << "Hodnota v poli Počet výrazů ke zkoušení není platné číslo."
                             << "3";
    QTest::newRow("0") << "0"
                       << "Minimální hodnota v poli Počet výrazů ke zkoušení smí být 1."
                       << "1";
    QTest::newRow("negative") << "-5"
                              << "Minimální hodnota v poli Počet výrazů ke zkoušení smí být 1."
                              << "1";
    QTest::newRow("above the maximum") << "150"
                                       << "Maximální hodnota v poli Počet výrazů ke zkoušení smí být 3."
                                       << "3";
    QTest::newRow("within the range") << " 2 "
                                      << ""
                                      << "2";
}

void tst_NastaveniZkouseni::leavingTheCount()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TWorld w;
    w.Add(20, 1);
    w.Add(50, 2);
    w.Add(90, 5);
    TfrmNastaveniZkouseni* settings = w.Open();
    QVERIFY(settings);
    WizardToStep3(settings, QStringLiteral("Kniha"));
    QLineEdit* count = Edit(settings, "ePocetVyrazu");
    w.t.Messages().Clear();
    Type(count, typed);
    Leave(count);
    QTEST(count->text(), "after");
    // The up-down follows whatever the field holds after it is left.
    QCOMPARE(TGuiTestApp::Control<TUpDown>(settings, "UpDown2")->Position(), count->text().toInt());
    if (message.isEmpty()) {
        QVERIFY(w.t.Messages().Shown().isEmpty());
    } else {
        // Messages from leaving the field carry this title and the Information icon.
        QCOMPARE(w.t.Messages().Titles(), QStringList{QStringLiteral("Nastavení zkoušení")});
        QCOMPARE(w.t.Messages().Last().text, message);
        QCOMPARE(w.t.Messages().Last().icon, TMessageIcon::Information);
    }
    // The start checks the count once more, and takes a good one.
    Click(settings, "Button14");
    QVERIFY(w.t.App().frmZkouseni()->isVisible());
    // The run takes the corrected value. For example, 150 typed becomes 3, and the run asks 3.
    QCOMPARE(w.t.App().frmZkouseni()->CurrentRun()->Count(), count->text().toInt());
}

void tst_NastaveniZkouseni::rangeEdits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    // Success 20..90, count 1..5.
    QTest::newRow("do above its maximum") << "eUDo"
                                          << "150"
                                          << "90";
    // Clamping would give 20, the "od", but the field shows its earlier 90.
    QTest::newRow("do below its od") << "eUDo"
                                     << "10"
                                     << "90";
    // Clamping would give 90, but "od" keeps its earlier 20.
    QTest::newRow("od above its do") << "eUOd"
                                     << "95"
                                     << "20";
    QTest::newRow("od below its minimum") << "eUOd"
                                          << "5"
                                          << "20";
    QTest::newRow("od of letters") << "eUOd"
                                   << "abc"
                                   << "20";
    QTest::newRow("od within the range") << "eUOd"
                                         << "40"
                                         << "40";
    // Surrounding spaces are trimmed.
    QTest::newRow("count do within the range") << "ePDo"
                                               << " 3"
                                               << "3";
    // The previous value, 1, stays.
    QTest::newRow("count od negative") << "ePOd"
                                       << "-1"
                                       << "1";
}

void tst_NastaveniZkouseni::rangeEdits()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    TWorld w;
    w.Add(20, 1);
    w.Add(50, 2);
    w.Add(90, 5);
    TfrmNastaveniZkouseni* settings = w.Open();
    QVERIFY(settings);
    Click(settings, "Button5");
    ChooseBook(settings, QStringLiteral("Kniha"));
    Click(settings, "Button6");
    QLineEdit* field = Edit(settings, qPrintable(edit));
    w.t.Messages().Clear();
    Enter(field);
    Type(field, typed);
    Leave(field);
    QTEST(field->text(), "after");
    // Silently: range edits show no messages.
    QVERIFY(w.t.Messages().Shown().isEmpty());
    // The up-down name comes from the edit name. For example, "eUDo" gives "ud" + "UDo", which is
    // "udUDo".
    const QString upDown = QStringLiteral("ud") + edit.mid(1);
    QCOMPARE(TGuiTestApp::Control<TUpDown>(settings, qPrintable(upDown))->Position(), field->text().toInt());
}

void tst_NastaveniZkouseni::rangeArrowsAndDateControls()
{
    TWorld w;
    // Success runs from 20 to 90, so "do" starts at 90.
    w.Add(20, 1);
    w.Add(90, 5);
    TfrmNastaveniZkouseni* settings = w.Open();
    QVERIFY(settings);
    Click(settings, "Button5");
    ChooseBook(settings, QStringLiteral("Kniha"));
    Click(settings, "Button6");

    auto* uOd = TGuiTestApp::Control<TUpDown>(settings, "udUOd");
    auto* uDo = TGuiTestApp::Control<TUpDown>(settings, "udUDo");
    uDo->Step(-1);
    QCOMPARE(Text(settings, "eUDo"), QStringLiteral("89"));
    uDo->Step(1);
    // The second step up stops at the maximum of 90.
    uDo->Step(1);
    QCOMPARE(Text(settings, "eUDo"), QStringLiteral("90"));
    QLineEdit* from = Edit(settings, "eUOd");
    Enter(from);
    // "od" is made equal to "do".
    Type(from, QStringLiteral("90"));
    Leave(from);
    // Equal positions: "od" cannot go up, "do" cannot go down.
    uOd->Step(1);
    uDo->Step(-1);
    QCOMPARE(Text(settings, "eUOd"), QStringLiteral("90"));
    QCOMPARE(Text(settings, "eUDo"), QStringLiteral("90"));
    // At equal positions "od" can still go down.
    uOd->Step(-1);
    QCOMPARE(Text(settings, "eUOd"), QStringLiteral("89"));

    // The date items enable their controls; the date up-down moves the date by days.
    auto* period = TGuiTestApp::Control<QComboBox>(settings, "cbData");
    QLineEdit* date = Edit(settings, "Edit1");
    auto* days = TGuiTestApp::Control<TUpDown>(settings, "udDny");
    // The combo starts on "dnes", and the date edit shows 15.12.2026.
    QCOMPARE(date->text(), QStringLiteral("15.12.2026"));
    QCOMPARE(period->currentText(), QStringLiteral("dnes"));
    // Before any date item is clicked, all three controls are disabled.
    QVERIFY(!period->isEnabled() && !date->isEnabled() && !days->isEnabled());
    DateItem(settings, 1)->click();
    QVERIFY(period->isEnabled() && !date->isEnabled() && !days->isEnabled());
    DateItem(settings, 2)->click();
    QVERIFY(!period->isEnabled() && date->isEnabled() && days->isEnabled());
    // Each step moves the date by one day. After −1 and three +1 steps the date is 17.12, yet
    // Position() reads 0, so the up-down holds no offset.
    days->Step(-1);
    QCOMPARE(date->text(), QStringLiteral("14.12.2026"));
    days->Step(1);
    days->Step(1);
    days->Step(1);
    QCOMPARE(date->text(), QStringLiteral("17.12.2026"));
    QCOMPARE(days->Position(), 0);
    // Text that is not a date is left unchanged by a step.
    date->setText(QStringLiteral("zítra"));
    days->Step(1);
    QCOMPARE(date->text(), QStringLiteral("zítra"));
}

void tst_NastaveniZkouseni::backAndCancel()
{
    TWorld w;
    w.Add(20, 1);
    w.Add(50, 2);
    w.Add(90, 5);
    TfrmNastaveniZkouseni* settings = w.Open();
    QVERIFY(settings);
    Click(settings, "Button5");
    ChooseBook(settings, QStringLiteral("Kniha"));
    Click(settings, "Button6");
    DateItem(settings, 2)->click();
    // All three expressions pass a 1950 date, so the maximum is 3.
    Edit(settings, "Edit1")->setText(QStringLiteral("1.1.1950"));
    Click(settings, "Button8");
    QCOMPARE(Text(settings, "lMaximum"), QStringLiteral("( maximálně 3 )"));

    // Back from step 3 restores the step-2 candidates.
    Click(settings, "Button12");
    QCOMPARE(Page(settings), QStringLiteral("Panel6"));
    // Button9 goes back from Panel6 to Panel3, and Button7 goes back from Panel3 to the profile
    // page.
    Click(settings, "Button9");
    QCOMPARE(Page(settings), QStringLiteral("Panel3"));
    Click(settings, "Button7");
    QCOMPARE(Page(settings), QStringLiteral("pProfily"));
    // Every "Storno" leads to the profile page.
    Click(settings, "Button5");
    // Button4 on Panel3, Button16 on Panel6 and bCancel on Panel12 each return to pProfily.
    Click(settings, "Button4");
    QCOMPARE(Page(settings), QStringLiteral("pProfily"));
    Click(settings, "Button5");
    ChooseBook(settings, QStringLiteral("Kniha"));
    Click(settings, "Button6");
    Click(settings, "Button16");
    QCOMPARE(Page(settings), QStringLiteral("pProfily"));
    WizardToStep3(settings, QStringLiteral("Kniha"));
    Click(settings, "bCancel");
    QCOMPARE(Page(settings), QStringLiteral("pProfily"));
    // A fresh show starts on the profile page with no book chosen and today's date.
    settings->hide();
    settings->show();
    QCOMPARE(TGuiTestApp::Control<QComboBox>(settings, "cbKniha")->currentIndex(), 0);
    QCOMPARE(Text(settings, "lMaximum"), QStringLiteral("( maximálně 0 )"));
    QCOMPARE(Text(settings, "Label10"), QStringLiteral("( Není vybrán žádný profil )"));
    QVERIFY(!Button(settings, "Button1")->isEnabled());
    QVERIFY(!Button(settings, "Button15")->isEnabled());
    QVERIFY(!Edit(settings, "Edit2")->isEnabled());
}

// QTEST_MAIN creates a QApplication, which the wizard's widgets need.
QTEST_MAIN(tst_NastaveniZkouseni)
#include "tst_nastavenizkouseni.moc"
