// The test window driven through the wizard: asking, judging, recording, figures, evaluation, presentation.
#include "TTestingKit.h"
#include "app/TfrmPrihlaseni.h"
#include "data/TBookLanguages.h"
#include "library/TfrmHlavni.h"
#include "media/TfrmNahled.h"
#include "platform/TIniFile.h"
#include "platform/TWidgets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QToolButton>

using namespace TestingKit;

namespace {

// Green and red in the shade that reads well on the window.
QColor Green()
{
    // Pure green is passed together with the window colour of the current application palette, so
    // the expected value follows whatever palette the test runs under; label colours are compared
    // against this result, never against the raw green.
    return TWidgets::Readable(QColor(0, 128, 0), QApplication::palette().color(QPalette::Window));
}
// Same adjustment as Green(), applied to pure red, so that wrong answers and the wrong counter
// compare against the colour the window actually shows.
QColor Red()
{
    return TWidgets::Readable(QColor(255, 0, 0), QApplication::palette().color(QPalette::Window));
}
// Unadjusted black: the counter that did not change on a step is expected in plain black, not in a
// palette-adjusted shade.
const QColor kBlack(0, 0, 0);

// Eva's book of three expressions; letter case is forgiven.
struct TWorld
{
    // Test application with its own folder; every id below comes from rows it creates, so each
    // TWorld starts from an empty set of data.
    TGuiTestApp t;
    int eva = 0;
    int book = 0;
    int chapter = 0;
    int house = 0;
    int dog = 0;
    int cat = 0;

    // Builds one user, one book, one chapter and three expressions; "dům" carries a note and "pes"
    // expects the capitalised "Dog", so one expression exercises the note field and one the case
    // tolerance.
    TWorld()
    {
        TTestFolder& f = t.Folder();
        eva = f.AddUser(QStringLiteral("Eva"));
        book = f.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
        chapter = f.AddChapter({.creator = eva, .book = book, .name = QStringLiteral("Lekce 1")});
        house = f.AddExpression({.creator = eva,
                                 .book = book,
                                 .chapter = chapter,
                                 .question = QStringLiteral("dům"),
                                 .answer = QStringLiteral("house"),
                                 .note = QStringLiteral("budova")});
        dog = f.AddExpression({.creator = eva,
                               .book = book,
                               .chapter = chapter,
                               .question = QStringLiteral("pes"),
                               .answer = QStringLiteral("Dog")});
        cat = f.AddExpression({.creator = eva,
                               .book = book,
                               .chapter = chapter,
                               .question = QStringLiteral("kočka"),
                               .answer = QStringLiteral("cat")});
        // Sets the book's Chyby_pismena flag, which lets "dog" be accepted for "Dog" with the
        // "velikost písmen" remark checked in the first test.
        t.Fixture().Exec(QStringLiteral("UPDATE Knihy SET Chyby_pismena=TRUE WHERE Cislo=?"), {book});
    }

    // Direct handle on the fixture's store, used to prepare and inspect rows without going through
    // the windows.
    TDataStore& Db() { return t.Fixture(); }
    int LogRows()
    {
        // Counts the rows of Eva's per-user answer log, whose table name comes from
        // TSchema::AnswerLog for her user id.
        return Scalar(Db(), QStringLiteral("SELECT count(*) FROM %1").arg(TSchema::AnswerLog(eva)));
    }
};

// Probes the "temp" table through the application's own store; any TDataError from the query is
// read as the table being absent, which is how the tests see that a finished or closed run has
// dropped it.
bool TempExists(TGuiTestApp& t)
{
    try {
        t.App().Store().Exec(QStringLiteral("SELECT count(*) FROM temp"));
        return true;
    } catch (const TDataError&) {
        return false;
    }
}

} // namespace

// Each slot builds its own TWorld (or TGuiTestApp), so no test depends on rows, messages or
// windows left by another.
class tst_Zkouseni : public QObject
{
    Q_OBJECT

private slots:
    void countedTestRightWrongAndTolerance_data();
    void countedTestRightWrongAndTolerance();
    void enterSubmitsOnlyTheAnswer();
    void closingBeforeTheFirstAnswer();
    void noExpressionAskedTwice();
    void swappedDirection();
    void pronunciationOfTheQuestion_data();
    void pronunciationOfTheQuestion();
    void soundAndPictureWithTextOff();
    void lockedDatabaseKeepsTheAnswer();
    void longAnswer();
    void entriesFromStartAndMainWindow();
};

// Two rows: Button2 starts a counted run that logs answers and updates counters, Button14 a dry
// run that must write nothing.
void tst_Zkouseni::countedTestRightWrongAndTolerance_data()
{
    QTest::addColumn<bool>("counted");
    QTest::newRow("counted test") << true;
    QTest::newRow("dry run writes nothing") << false;
}

void tst_Zkouseni::countedTestRightWrongAndTolerance()
{
    QFETCH(bool, counted);
    TWorld w;
    // Tested twice before and right once: the rate follows the counters this answer leaves.
    SetExpression(w.Db(), w.eva, w.house, QStringLiteral("Pocet_zkouseni=2, Spravne=1, Uspesnost=50"), {});
    QVERIFY(w.t.Start());
    TfrmNastaveniZkouseni* settings = OpenSettings(w.t, QStringLiteral("Eva"));
    QVERIFY(settings->isVisible());
    QVERIFY(!w.t.App().frmPrihlaseni()->isVisible());
    QCOMPARE(Text(settings, "eUzivatel"), QStringLiteral("Eva"));
    QCOMPARE(Page(settings), QStringLiteral("pProfily"));

    // Button5, Button6 and Button8 walk the wizard from the profile page through book choice
    // (Panel3) and filters (Panel6) to the count page (Panel12).
    Click(settings, "Button5");
    QCOMPARE(Page(settings), QStringLiteral("Panel3"));
    ChooseBook(settings, QStringLiteral("Angličtina"));
    auto* chapters = TGuiTestApp::Control<QListWidget>(settings, "ListBox1");
    QCOMPARE(chapters->count(), 1);
    QCOMPARE(chapters->selectedItems().size(), 1);
    Click(settings, "Button6");
    QCOMPARE(Page(settings), QStringLiteral("Panel6"));
    QCOMPARE(Text(settings, "lPocet"), QStringLiteral("3"));
    // The upper limit 2 is the largest Pocet_zkouseni among the three expressions (house's 2, the
    // others 0); likewise 50% is house's Uspesnost.
    QCOMPARE(Text(settings, "lRozmeziP"), QStringLiteral("Hodnoty mohou být v rozmezí od 0 do 2."));
    QCOMPARE(Text(settings, "lRozmeziU"), QStringLiteral("Hodnoty mohou být v rozmezí od 0% do 50%."));
    Click(settings, "Button8");
    QCOMPARE(Page(settings), QStringLiteral("Panel12"));
    QCOMPARE(Text(settings, "ePocetVyrazu"), QStringLiteral("3"));
    // The maximum equals the number of expressions in the chosen chapter, here 3.
    QCOMPARE(Text(settings, "lMaximum"), QStringLiteral("( maximálně 3 )"));

    Click(settings, counted ? "Button2" : "Button14");
    TfrmZkouseni* test = w.t.App().frmZkouseni();
    QVERIFY(test->isVisible());
    QVERIFY(!settings->isVisible());
    QCOMPARE(test->windowTitle(), QStringLiteral("Memorin"));
    QCOMPARE(Text(test, "Label1"), QStringLiteral("Otázka"));
    QCOMPARE(Text(test, "Label2"), QStringLiteral("Odpověď"));
    // The progress label starts at 0 of the 3 expressions and the verdict at "-" before any
    // answer.
    QCOMPARE(Text(test, "lVyzkouseno"), QStringLiteral("0/3"));
    QCOMPARE(Text(test, "lVyhodnoceni"), QStringLiteral("-"));
    QVERIFY(!TGuiTestApp::Control<QLabel>(test, "lVaseOdpoved")->isVisible());

    // One expected outcome per question: what is typed, the correct answer displayed, the verdict,
    // whether the "your answer" and difference rows appear, and the acceptance remark.
    struct TStep
    {
        QString typed;
        QString expected;
        bool correct;
        bool shown; // the row "Vaše odpověď"
        QString accepted;
    };
    // Keyed by question text because the order of the draw is random; "dům" is typed exactly,
    // "pes" differs only in case and is accepted with a remark, "kočka" gets a misspelling that is
    // judged wrong.
    const QHash<QString, TStep> steps{
        {QStringLiteral("dům"), {QStringLiteral("house"), QStringLiteral("house"), true, false, {}}},
        {QStringLiteral("pes"),
         {QStringLiteral("dog"), QStringLiteral("Dog"), true, true,
          QStringLiteral("uznáno: velikost písmen")}},
        {QStringLiteral("kočka"), {QStringLiteral("kat"), QStringLiteral("cat"), false, true, {}}},
    };
    int correct = 0;
    int wrong = 0;
    QStringList asked;
    for (int i = 1; i <= 3; ++i) {
        const QString question = Text(test, "eOtazka");
        QVERIFY2(steps.contains(question), qPrintable(question));
        asked << question;
        if (question == QStringLiteral("dům"))
            QCOMPARE(Text(test, "ePoznamka"), QStringLiteral("budova"));
        const TStep& step = steps[question];
        Answer(test, step.typed);
        // Running totals kept alongside the window so each step can compare lSpravne and lSpatne
        // with them.
        step.correct ? ++correct : ++wrong;
        QCOMPARE(Text(test, "lVyhodnoceni"),
                 step.correct ? QStringLiteral("Správně") : QStringLiteral("Špatně"));
        QCOMPARE(Colour(test, "lVyhodnoceni"), step.correct ? Green() : Red());
        QCOMPARE(Text(test, "lSpravnaOdpoved"), step.expected);
        QCOMPARE(Text(test, "lVaseOdpoved"), step.typed);
        QCOMPARE(TGuiTestApp::Control<QLabel>(test, "lVaseOdpoved")->isVisibleTo(test), step.shown);
        QCOMPARE(TGuiTestApp::Control<QLabel>(test, "Label12")->isVisibleTo(test), step.shown);
        if (step.shown)
            QCOMPARE(Colour(test, "lVaseOdpoved"), step.correct ? Green() : Red());
        QCOMPARE(Text(test, "lUznano"), step.accepted);
        QCOMPARE(TGuiTestApp::Control<QLabel>(test, "lRozdil")->isVisibleTo(test), step.shown);
        QCOMPARE(Text(test, "lSpravne"), QString::number(correct));
        QCOMPARE(Text(test, "lSpatne"), QString::number(wrong));
        // Only the counter that grew on this step is coloured; the other one is expected back in
        // black.
        QCOMPARE(Colour(test, "lSpravne"), step.correct ? Green() : kBlack);
        QCOMPARE(Colour(test, "lSpatne"), step.correct ? kBlack : Red());
        // The rate is the integer percentage over answers so far, e.g. with "kočka" first it reads
        // 0%, then 1*100/2 = 50%, then 2*100/3 = 66%.
        QCOMPARE(Text(test, "lUspesnost"), QStringLiteral("%1%").arg(correct * 100 / i));
        QCOMPARE(Text(test, "lVyzkouseno"), QStringLiteral("%1/3").arg(i));
    }
    // Three distinct questions over three rounds show that each expression was asked exactly once.
    QCOMPARE(QSet<QString>(asked.begin(), asked.end()).size(), 3);

    // The third answer ends the test: evaluation, temp gone, back on the profile page.
    QVERIFY(!test->isVisible());
    // The last message box recorded by the scripted message handler is the evaluation shown when
    // the run ends.
    const TScriptedMessages::Box& box = w.t.Messages().Last();
    QCOMPARE(box.title, QStringLiteral("Vyhodnocení zkoušení"));
    // Two right of three gives 66% and grade 3; the swapped test further down shows 100% giving
    // grade 1.
    QCOMPARE(box.text, QStringLiteral("Memorin bylo dokončeno.\nVaše úspěšnost: 66%\n\nZnámka: 3"));
    QCOMPARE(box.icon, TMessageIcon::Information);
    QVERIFY(!TempExists(w.t));
    QVERIFY(settings->isVisible());
    QCOMPARE(Page(settings), QStringLiteral("pProfily"));

    // A dry run leaves the log empty and every counter as it was: house keeps 2, 1, 50 and cat
    // stays at zeros.
    if (!counted) {
        QCOMPARE(w.LogRows(), 0);
        QCOMPARE(Counters(w.Db(), w.eva, w.house), (QList<int>{2, 1, 50}));
        QCOMPARE(Counters(w.Db(), w.eva, w.cat), (QList<int>{0, 0, 0}));
        return;
    }
    QCOMPARE(w.LogRows(), 3);
    // Each log row carries the expression, whether it was known, the date, book, chapter and a
    // composed ID.
    QSqlQuery q =
        w.Db().Exec(QStringLiteral("SELECT ID_vyraz, Vedel, Datum, ID_kniha, ID_kapitola, ID FROM %1")
                        .arg(TSchema::AnswerLog(w.eva)));
    while (q.next()) {
        const int cislo = q.value(0).toInt();
        // Only the misspelt "kočka" is recorded as not known; the exact and the case-tolerated
        // answers both count as known.
        QCOMPARE(q.value(1).toInt(), cislo == w.cat ? 0 : 1);
        QCOMPARE(q.value(2).toDate(), QDate(2026, 12, 15));
        QCOMPARE(q.value(3).toInt(), w.book);
        QCOMPARE(q.value(4).toInt(), w.chapter);
        // The ID joins expression, chapter and book numbers with '#', e.g. expression 5 in chapter
        // 2 of book 1 gives "5#2#1".
        QCOMPARE(q.value(5).toString(), QStringLiteral("%1#%2#%3").arg(cislo).arg(w.chapter).arg(w.book));
    }
    // Dog and cat start from zero, so one answer each yields 1, 1, 100 and 1, 0, 0, while house
    // moves from 2, 1, 50 to 3, 2, 66.
    QCOMPARE(Counters(w.Db(), w.eva, w.house), (QList<int>{3, 2, 66}));
    QCOMPARE(Counters(w.Db(), w.eva, w.dog), (QList<int>{1, 1, 100}));
    QCOMPARE(Counters(w.Db(), w.eva, w.cat), (QList<int>{1, 0, 0}));
}

void tst_Zkouseni::enterSubmitsOnlyTheAnswer()
{
    TWorld w;
    QVERIFY(w.t.Start());
    TfrmNastaveniZkouseni* settings = OpenSettings(w.t, QStringLiteral("Eva"));
    WizardToStep3(settings, QStringLiteral("Angličtina"));
    Click(settings, "Button2");
    TfrmZkouseni* test = w.t.App().frmZkouseni();
    QLineEdit* box = Edit(test, "eOdpoved");

    // Enter in an empty box does nothing, and no button of the window takes it.
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter);
    QVERIFY(test->isVisible());
    // Nothing was asked yet: the run's counter and the progress label both stay at zero.
    QCOMPARE(test->CurrentRun()->Asked(), 0);
    QCOMPARE(Text(test, "lVyzkouseno"), QStringLiteral("0/3"));

    // Any non-empty text is submitted by Enter, and since Button2 started a counted run it is
    // logged.
    QTest::keyClicks(box, QStringLiteral("cokoli"));
    QTest::keyClick(box, Qt::Key_Enter);
    QVERIFY(test->isVisible());
    QCOMPARE(Text(test, "lVyzkouseno"), QStringLiteral("1/3"));
    // The answer box is emptied for the next question after a submission.
    QCOMPARE(box->text(), QString());
    QCOMPARE(w.LogRows(), 1);
}

void tst_Zkouseni::closingBeforeTheFirstAnswer()
{
    TWorld w;
    QVERIFY(w.t.Start());
    TfrmNastaveniZkouseni* settings = OpenSettings(w.t, QStringLiteral("Eva"));
    WizardToStep3(settings, QStringLiteral("Angličtina"));
    Click(settings, "Button2");
    TfrmZkouseni* test = w.t.App().frmZkouseni();
    // Starting a run creates the temp table, which the closing below must drop.
    QVERIFY(TempExists(w.t));
    // Earlier boxes are cleared so the check below sees only what closing the run shows.
    w.t.Messages().Clear();

    Click(test, "bUkoncitZkouseni");
    QVERIFY(!test->isVisible());
    // Closing before any answer shows no evaluation box at all.
    QVERIFY(w.t.Messages().Shown().isEmpty());
    QVERIFY(!TempExists(w.t));
    QVERIFY(settings->isVisible());
    QCOMPARE(Page(settings), QStringLiteral("pProfily"));
    QCOMPARE(w.LogRows(), 0);

    // Closing the settings dialog goes back to the start window it was opened from.
    Click(settings, "Button3");
    QVERIFY(!settings->isVisible());
    QVERIFY(w.t.App().frmPrihlaseni()->isVisible());
}

void tst_Zkouseni::noExpressionAskedTwice()
{
    TWorld w;
    // Seven more expressions share one question text, so the question text cannot tell them apart
    // and the loop tracks expression numbers instead.
    for (int i = 0; i < 7; ++i)
        w.t.Folder().AddExpression({.creator = w.eva,
                                    .book = w.book,
                                    .chapter = w.chapter,
                                    .question = QStringLiteral("stejná otázka"),
                                    .answer = QStringLiteral("a%1").arg(i)});
    QVERIFY(w.t.Start());
    TfrmNastaveniZkouseni* settings = OpenSettings(w.t, QStringLiteral("Eva"));
    WizardToStep3(settings, QStringLiteral("Angličtina"));
    // The count page offers all ten expressions of the chapter: the three from TWorld plus the
    // seven added.
    QCOMPARE(Text(settings, "ePocetVyrazu"), QStringLiteral("10"));
    // Button14 is the dry run, so the ten answers below write no log rows.
    Click(settings, "Button14");
    TfrmZkouseni* test = w.t.App().frmZkouseni();
    QSet<int> asked;
    // The window hides after the last answer, which ends the loop; any repeat of an expression
    // number fails the check inside.
    while (test->isVisible()) {
        const int cislo = test->CurrentRun()->Current()->cislo;
        QVERIFY(!asked.contains(cislo));
        asked.insert(cislo);
        Answer(test, QStringLiteral("x"));
    }
    QCOMPARE(asked.size(), 10);
}

void tst_Zkouseni::swappedDirection()
{
    TWorld w;
    // Turning on Prohodit and naming both sides makes the direction choice available for this
    // book.
    w.Db().Exec(QStringLiteral("UPDATE Knihy SET Prohodit=TRUE, Nazev_otazka='Česky', Nazev_odpoved='Anglicky'"
                               " WHERE Cislo=?"),
                {w.book});
    // A second book without Prohodit, with a single expression, shows the choice hidden.
    const int noSwap = w.t.Folder().AddBook({.title = QStringLiteral("Bez prohození"), .owner = w.eva});
    w.t.Folder().AddExpression(
        {.creator = w.eva,
         .book = noSwap,
         .chapter = w.t.Folder().AddChapter({.creator = w.eva, .book = noSwap, .name = QStringLiteral("K")}),
         .question = QStringLiteral("x"),
         .answer = QStringLiteral("y")});
    QVERIFY(w.t.Start());
    TfrmNastaveniZkouseni* settings = OpenSettings(w.t, QStringLiteral("Eva"));

    // A book that does not allow swapping hides the choice.
    WizardToStep3(settings, QStringLiteral("Bez prohození"));
    auto* choice = TGuiTestApp::Control<QComboBox>(settings, "ComboBox3");
    QVERIFY(!choice->isVisibleTo(settings));
    // bCancel leaves the wizard so it can be walked again for the other book; the same ComboBox3
    // widget is then checked again.
    Click(settings, "bCancel");

    WizardToStep3(settings, QStringLiteral("Angličtina"));
    QVERIFY(choice->isVisibleTo(settings));
    QCOMPARE(choice->count(), 2);
    // The choice lists the answer side's name first and the question side's second.
    QCOMPARE(choice->itemText(0), QStringLiteral("Anglicky"));
    QCOMPARE(choice->itemText(1), QStringLiteral("Česky"));
    // Index 1 swaps the direction: the answer text is shown as the question and the question text
    // becomes the expected answer.
    choice->setCurrentIndex(1);
    // A single expression makes the run end after one answer, so the evaluation box can be checked
    // right after it.
    Edit(settings, "ePocetVyrazu")->setText(QStringLiteral("1"));
    Click(settings, "Button2");
    TfrmZkouseni* test = w.t.App().frmZkouseni();
    QCOMPARE(Text(test, "Label1"), QStringLiteral("Anglicky"));
    QCOMPARE(Text(test, "Label2"), QStringLiteral("Česky"));
    const TTestItem item = *test->CurrentRun()->Current();
    QCOMPARE(Text(test, "eOtazka"), item.odpoved);
    Answer(test, item.textOtazka);
    QCOMPARE(Text(test, "lVyhodnoceni"), QStringLiteral("Správně"));
    QCOMPARE(Text(test, "lSpravnaOdpoved"), item.textOtazka);
    // The swapped answer still updates the counters of that same expression: 1 test, 1 right,
    // 100%.
    QCOMPARE(Counters(w.Db(), w.eva, item.cislo), (QList<int>{1, 1, 100}));
    QCOMPARE(w.t.Messages().Last().text,
             QStringLiteral("Memorin bylo dokončeno.\nVaše úspěšnost: 100%\n\nZnámka: 1"));
}

void tst_Zkouseni::pronunciationOfTheQuestion_data()
{
    QTest::addColumn<QString>("questionLanguage");
    QTest::addColumn<QString>("answerLanguage");
    QTest::addColumn<bool>("swapped");
    // An empty expected language means the speak button must stay disabled and nothing may be
    // spoken.
    QTest::addColumn<QString>("expectedLanguage"); // empty: the button stays disabled
    // Without swapping the question side's language is used; swapped, the answer side's; with no
    // language for the shown side the button is disabled.
    QTest::newRow("the question in its language") << "cs_CZ" << "en_GB" << false << "cs_CZ";
    QTest::newRow("swapped: the answer in its language") << "cs_CZ" << "en_GB" << true << "en_GB";
    QTest::newRow("only the answers have a language") << "" << "en_GB" << false << "";
    QTest::newRow("a book without languages") << "" << "" << false << "";
}

void tst_Zkouseni::pronunciationOfTheQuestion()
{
    QFETCH(QString, questionLanguage);
    QFETCH(QString, answerLanguage);
    QFETCH(bool, swapped);
    QFETCH(QString, expectedLanguage);
    TWorld w;
    // Prohodit is turned on so that ComboBox3 offers the swapped direction for the rows that need
    // it.
    w.Db().Exec(QStringLiteral("UPDATE Knihy SET Prohodit=TRUE WHERE Cislo=?"), {w.book});
    TBookLanguages::Write(w.Db(), w.book, {questionLanguage, answerLanguage});
    QVERIFY(w.t.Start());
    TfrmNastaveniZkouseni* settings = OpenSettings(w.t, QStringLiteral("Eva"));
    WizardToStep3(settings, QStringLiteral("Angličtina"));
    TGuiTestApp::Control<QComboBox>(settings, "ComboBox3")->setCurrentIndex(swapped ? 1 : 0);
    // Two expressions, so the loop below checks speech on two consecutive questions.
    Edit(settings, "ePocetVyrazu")->setText(QStringLiteral("2"));
    Click(settings, "Button2");
    TfrmZkouseni* test = w.t.App().frmZkouseni();
    auto* speak = TGuiTestApp::Control<QToolButton>(test, "sbVyslovit");
    QVERIFY(speak);
    QCOMPARE(speak->text(), QStringLiteral("&Vyslovit"));
    QCOMPARE(speak->isEnabled(), !expectedLanguage.isEmpty());
    // The window is made active before keys are sent, since Qt delivers window-level shortcuts
    // only to the active window.
    test->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(test));

    for (int question = 0; question < 2; ++question) {
        const TTestItem item = *test->CurrentRun()->Current();
        // Clicking the button and pressing F12 each speak once, so every question adds two
        // identical utterance lists.
        speak->click();
        QTest::keyClick(Edit(test, "eOdpoved"), Qt::Key_F12);
        // The spoken text is whatever the question box shows: the answer text when swapped, the
        // question text otherwise.
        const QList<TUtterance> said{{swapped ? item.odpoved : item.textOtazka, expectedLanguage}};
        if (expectedLanguage.isEmpty())
            QVERIFY(w.t.Speech().said.isEmpty());
        else
            QCOMPARE(w.t.Speech().said.mid(question * 2), (QList<QList<TUtterance>>{said, said}));
        // The answer box keeps the focus: typing goes on.
        QCOMPARE(test->focusWidget(), Edit(test, "eOdpoved"));
        // The correct answer for the chosen direction moves the run on to the next question.
        Answer(test, swapped ? item.textOtazka : item.odpoved);
    }
    // After the second answer the run is over and the evaluation box is the last one shown.
    QVERIFY(w.t.Messages().Last().title == QStringLiteral("Vyhodnocení zkoušení"));
}

void tst_Zkouseni::soundAndPictureWithTextOff()
{
    // Builds its own data instead of TWorld because these expressions need sound and picture
    // paths.
    TGuiTestApp t;
    TTestFolder& f = t.Folder();
    const int eva = f.AddUser(QStringLiteral("Eva"));
    const int book = f.AddBook({.title = QStringLiteral("Obrázky"), .owner = eva});
    const int chapter = f.AddChapter({.creator = eva, .book = book, .name = QStringLiteral("K")});
    // A valid 40×30 blue BMP for the case whose picture opens.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString picture = f.Path(QStringLiteral("modra.bmp"));
    QVERIFY(image.save(picture, "BMP"));
    // A file with a .bmp name whose content is not an image, for the wrong-format case.
    QFile garbage(f.Path(QStringLiteral("rozbity.bmp")));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("this is no picture");
    garbage.close();
    // This sound path is never created, so the sound case meets a missing file.
    const QString missingSound = f.Path(QStringLiteral("chybi.mp3"));
    struct TCase
    {
        QString question;
        QString sound;
        QString picture;
    };
    // Each expression alone in its own run (count 1), so the order of the draw does not matter.
    const TCase cases[] = {
        {QStringLiteral("jen obrázek"), {}, picture},
        {QStringLiteral("jen zvuk"), missingSound, {}},
        {QStringLiteral("jen text"), {}, {}},
        {QStringLiteral("rozbitý obrázek"), {}, f.Path(QStringLiteral("rozbity.bmp"))},
        {QStringLiteral("chybějící obrázek"), {}, f.Path(QStringLiteral("nic.bmp"))},
    };
    for (const TCase& c : cases) {
        const int cislo = f.AddExpression({.creator = eva,
                                           .book = book,
                                           .chapter = chapter,
                                           .question = c.question,
                                           .answer = QStringLiteral("odpověď")});
        // Empty strings are bound for the absent sound or picture of a case.
        SetExpression(t.Fixture(), eva, cislo, QStringLiteral("Zvuk=?, Obrazek=?"), {c.sound, c.picture});
    }
    // Text questions are switched off only by a profile (edited by hand here): sound or picture questions.
    QDir().mkpath(f.Path(QStringLiteral("settings")));
    TIniFile ini(f.Path(QStringLiteral("settings/%1.ini").arg(eva)));
    ini.WriteInteger(QStringLiteral("Bez textu"), QStringLiteral("Kniha"), book);
    ini.WriteInteger(QStringLiteral("Bez textu"), QStringLiteral("Kapitola_0"), chapter);
    ini.WriteBool(QStringLiteral("Bez textu"), QStringLiteral("Text"), false);
    QVERIFY(t.Start());
    TfrmNastaveniZkouseni* settings = OpenSettings(t, QStringLiteral("Eva"));
    auto* profiles = TGuiTestApp::Control<QComboBox>(settings, "cbProfily");
    // Selects the hand-written profile and loads it explicitly so the labels below reflect it.
    profiles->setCurrentIndex(0);
    settings->LoadProfile();
    // The expression with text only is left out.
    QCOMPARE(Text(settings, "Label10"), QStringLiteral("Tento profil nabízí 4 výrazy ke zkoušení"));
    QCOMPARE(Text(settings, "Edit2"), QStringLiteral("4"));

    TfrmZkouseni* test = t.App().frmZkouseni();
    TfrmNahled* preview = t.App().frmNahled();
    auto* sound = TGuiTestApp::Control<QToolButton>(test, "sbZvuk");
    auto* pictureButton = TGuiTestApp::Control<QToolButton>(test, "sbObrazek");
    t.Messages().Clear();
    // Button15 starts the run from the loaded profile.
    Click(settings, "Button15");
    QStringList seen;
    while (test->isVisible()) {
        const TTestItem item = *test->CurrentRun()->Current();
        seen << item.textOtazka;
        // The titles gathered since the previous clearing are exactly the boxes raised while
        // showing this question.
        const QStringList titles = t.Messages().Titles();
        // With text off the question box shows a placeholder instead of the question text.
        QCOMPARE(Text(test, "eOtazka"), QStringLiteral("( textová otázka je vypnuta )"));
        if (item.textOtazka == QStringLiteral("jen obrázek")) {
            QVERIFY(pictureButton->isEnabled());
            QVERIFY(!sound->isEnabled());
            // Only the readable picture opens the preview, and it raises no box.
            QVERIFY(preview->isVisible());
            QVERIFY(titles.isEmpty());
        } else if (item.textOtazka == QStringLiteral("jen zvuk")) {
            QVERIFY(sound->isEnabled());
            QVERIFY(!pictureButton->isEnabled());
            QVERIFY(!preview->isVisible());
            // The missing sound raises one "not found" box naming the full path and pointing to
            // the expression editor.
            QCOMPARE(titles, QStringList{QStringLiteral("Soubor nebyl nalezen")});
            QCOMPARE(t.Messages().Last().text,
                     QStringLiteral("Soubor ") + missingSound +
                         QStringLiteral(
                             " nebyl nalezen.\nZkontrolujte, zda jste jej omylem nevymazali, a případně "
                             "přiřaďte tomuto výrazu jiný zvuk pomocí formuláře Upravit výraz."));
        } else if (item.textOtazka == QStringLiteral("rozbitý obrázek")) {
            // The non-image file raises a wrong-format box and the preview stays closed.
            QCOMPARE(titles, QStringList{QStringLiteral("Špatný formát souboru")});
            QVERIFY(!preview->isVisible());
        } else {
            QCOMPARE(item.textOtazka, QStringLiteral("chybějící obrázek"));
            QCOMPARE(titles, QStringList{QStringLiteral("Soubor nebyl nalezen")});
            // The missing picture's box differs from the sound's by advising another picture.
            QVERIFY(t.Messages().Last().text.contains(QStringLiteral("jiný obrázek")));
            QVERIFY(!preview->isVisible());
        }
        // The question waits for its answer whatever failed.
        t.Messages().Clear();
        Answer(test, QStringLiteral("odpověď"));
    }
    seen.sort();
    // Sorting makes the comparison independent of the order of the draw; "jen text" must be
    // absent.
    QCOMPARE(seen, (QStringList{QStringLiteral("chybějící obrázek"), QStringLiteral("jen obrázek"),
                                QStringLiteral("jen zvuk"), QStringLiteral("rozbitý obrázek")}));
    // The preview does not stay open once the run is over.
    QVERIFY(!preview->isVisible());
    QCOMPARE(t.Messages().Last().title, QStringLiteral("Vyhodnocení zkoušení"));
}

void tst_Zkouseni::lockedDatabaseKeepsTheAnswer()
{
    // Depends on SQLite file locking by a second connection, so it is skipped when the data is on
    // a server.
    MEMORIN_SKIP_ON_SERVER("the write lock of another copy on the file (the server's row locks: tst_datastore)");
    TWorld w;
    QVERIFY(w.t.Start());
    TfrmNastaveniZkouseni* settings = OpenSettings(w.t, QStringLiteral("Eva"));
    WizardToStep3(settings, QStringLiteral("Angličtina"));
    Click(settings, "Button2");
    TfrmZkouseni* test = w.t.App().frmZkouseni();
    w.t.App().Store().SetBusyTimeout(50);
    w.t.App().Store().Exec(QStringLiteral("PRAGMA busy_timeout=50"));

    // Another copy of the program holds the database.
    TDataStore other(w.t.Folder().Path(QStringLiteral("memorin.db")));
    QVERIFY(other.Open());
    // BEGIN IMMEDIATE takes SQLite's write lock and holds it until the ROLLBACK below.
    other.Exec(QStringLiteral("BEGIN IMMEDIATE"));
    // The current expression is remembered to show the failed answer did not move the run on.
    const int cislo = test->CurrentRun()->Current()->cislo;
    w.t.Messages().Clear();
    Answer(test, QStringLiteral("moje odpověď"));
    // Exactly one warning box appears, and it tells the user to resend with Enter.
    QCOMPARE(w.t.Messages().Titles(), QStringList{QStringLiteral("Uložení odpovědi")});
    QCOMPARE(w.t.Messages().Last().icon, TMessageIcon::Warning);
    QCOMPARE(w.t.Messages().Last().text,
             QStringLiteral(
                 "Odpověď se nepodařilo uložit, protože data programu právě používá jiná spuštěná kopie "
                 "programu Memorin (nebo jiný program).\nVaše odpověď zůstala v poli Odpověď; za chvíli ji "
                 "odešlete znovu klávesou Enter."));
    // The typed text stays in the box, progress and verdict are untouched, and the same expression
    // is still current.
    QCOMPARE(Text(test, "eOdpoved"), QStringLiteral("moje odpověď"));
    QCOMPARE(Text(test, "lVyzkouseno"), QStringLiteral("0/3"));
    QCOMPARE(Text(test, "lVyhodnoceni"), QStringLiteral("-"));
    QCOMPARE(test->CurrentRun()->Current()->cislo, cislo);
    other.Exec(QStringLiteral("ROLLBACK"));
    // The failed attempt left no log row.
    QCOMPARE(w.LogRows(), 0);

    // The same Enter again, once the other copy has let go.
    QTest::keyClick(Edit(test, "eOdpoved"), Qt::Key_Return);
    QCOMPARE(Text(test, "lVyzkouseno"), QStringLiteral("1/3"));
    QCOMPARE(w.LogRows(), 1);
    // Pocet_zkouseni is 1: the failed attempt did not count, only the successful resubmission.
    QCOMPARE(Counters(w.Db(), w.eva, cislo).value(0), 1);
}

void tst_Zkouseni::longAnswer()
{
    TWorld w;
    QVERIFY(w.t.Start());
    TfrmNastaveniZkouseni* settings = OpenSettings(w.t, QStringLiteral("Eva"));
    WizardToStep3(settings, QStringLiteral("Angličtina"));
    Edit(settings, "ePocetVyrazu")->setText(QStringLiteral("1"));
    Click(settings, "Button2");
    TfrmZkouseni* test = w.t.App().frmZkouseni();
    // A 10000-character answer, as if pasted, for an expression with a short answer.
    const QString pasted(10000, QLatin1Char('x'));
    Answer(test, pasted);
    QCOMPARE(Text(test, "lVyhodnoceni"), QStringLiteral("Špatně"));
    QCOMPARE(Text(test, "lVaseOdpoved"), pasted);
    // The difference display is kept well below the length of the answer, while lVaseOdpoved shows
    // it in full.
    QVERIFY(Text(test, "lRozdil").size() < 2000);
    QCOMPARE(w.LogRows(), 1);
}

void tst_Zkouseni::entriesFromStartAndMainWindow()
{
    TWorld w;
    QVERIFY(w.t.Start());
    // Signing in through sbEditace leads to the main window instead of the test settings.
    w.t.SignIn(QStringLiteral("Eva"), {}, "sbEditace");
    TfrmHlavni* main = w.t.App().frmHlavni();
    QVERIFY(main->isVisible());

    // From the main window the settings return there, and a book added meanwhile shows only after the mark.
    Click(main, "sbZkouset");
    TfrmNastaveniZkouseni* settings = w.t.App().frmNastaveniZkouseni();
    QVERIFY(settings->isVisible());
    QVERIFY(!main->isVisible());
    QCOMPARE(Text(settings, "eUzivatel"), QStringLiteral("Eva"));
    auto* books = TGuiTestApp::Control<QComboBox>(settings, "cbKniha");
    // The book list holds the placeholder entry plus the one book.
    QCOMPARE(books->count(), 2);
    Click(settings, "Button3");
    QVERIFY(main->isVisible());
    QVERIFY(!w.t.App().frmPrihlaseni()->isVisible());

    // A book added as the book editor adds it: taKnihy is read afresh, the mark is set separately below.
    w.t.Folder().AddBook({.title = QStringLiteral("Nová"), .owner = w.eva});
    // Reopening taKnihy alone does not refresh the settings list: it still shows two entries.
    w.t.App().Store().taKnihy().Open();
    Click(main, "sbZkouset");
    QCOMPARE(books->count(), 2);
    Click(settings, "Button3");
    // Only after the TestSettingsBooks mark does the next opening reload the list, now with three
    // entries and the placeholder still first.
    w.t.App().Navigation().Mark(TReload::TestSettingsBooks);
    Click(main, "sbZkouset");
    QCOMPARE(books->count(), 3);
    QCOMPARE(books->itemText(0), QStringLiteral("< Vyberte knihu ze seznamu >"));

    // "Změnit uživatele" leads to the start window.
    Click(settings, "sbZmenitUzivatele");
    QVERIFY(!settings->isVisible());
    QVERIFY(w.t.App().frmPrihlaseni()->isVisible());
}

// QTEST_MAIN creates the application object and runs every private slot; the moc include is needed
// because Q_OBJECT is declared in this source file.
QTEST_MAIN(tst_Zkouseni)
#include "tst_zkouseni.moc"
