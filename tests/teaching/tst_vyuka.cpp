// The teaching window driven through its controls, with the countdown and the pause on the test's clock.
#include "TTeachingTestKit.h"
#include "data/TBookLanguages.h"
#include "media/TMediaPlayer.h"
#include "media/TfrmNahled.h"
#include "platform/TWidgets.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QProgressBar>
#include <QToolButton>

namespace {

using F = TTeachingFixture;

// This is the text shown in the question box while memorising an expression that has no question
// text.
const QString kPlaceholder = QStringLiteral("( u tohoto výrazu není zadána textová otázka )");
const QString kInstruction = QStringLiteral("Napište správnou odpověď.");
// These are the verdict texts of the answer label; kInstruction is the label's text whenever an
// answer is awaited.
const QString kRight = QStringLiteral("SPRÁVNÁ odpověď. Následuje výuka dalšího výrazu.");
const QString kWrong = QStringLiteral("ŠPATNÁ odpověď. Výuka výrazu bude zopakována.");

// Reads the text colour a label was given through its palette, so that the verdict colour can be
// compared.
QColor LabelColour(QWidget* window, const char* name)
{
    return F::Control<QLabel>(window, name)->palette().color(QPalette::WindowText);
}

// The colour in the shade that reads well on the window.
QColor Ink(const char* colour)
{
    return TWidgets::Readable(QColor(QLatin1String(colour)), QApplication::palette().color(QPalette::Window));
}

// Returns the width of the frame named Shape1, the filled part of the progress track, which is 267
// pixels when full.
int FillWidth(TfrmVyuka* window)
{
    return F::Control<QFrame>(window, "Shape1")->width();
}

} // namespace

class tst_Vyuka : public QObject
{
    Q_OBJECT

private slots:
    void walk_data();
    void walk();
    void wrongAnswerRepeats_data();
    void wrongAnswerRepeats();
    void swappedDirection();
    void pronunciation_data();
    void pronunciation();
    void captions_data();
    void captions();
    void closing_data();
    void closing();
    void expressionWithoutQuestionAndBrokenMedia();
    void pictureFollowsTheExpression();
};

// Each row gives N numbered expressions, group size B, R passes, the expected order of expression
// numbers and the group-pass label shown at each asking.
void tst_Vyuka::walk_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("r");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<QStringList>("groupPasses");

    QTest::newRow("N=5 B=2 R=2") << 5 << 2 << 2 << QList<int>{1, 2, 1, 2, 3, 4, 3, 4, 5, 5}
                                 << QStringList{QStringLiteral("1/6"), QStringLiteral("1/6"),
                                                QStringLiteral("2/6"), QStringLiteral("2/6"),
                                                QStringLiteral("3/6"), QStringLiteral("3/6"),
                                                QStringLiteral("4/6"), QStringLiteral("4/6"),
                                                QStringLiteral("5/6"), QStringLiteral("6/6")};
    QTest::newRow("N=1 B=1 R=1") << 1 << 1 << 1 << QList<int>{1} << QStringList{QStringLiteral("1/1")};
    QTest::newRow("one group, B=N=3 R=2")
        << 3 << 3 << 2 << QList<int>{1, 2, 3, 1, 2, 3}
        << QStringList{QStringLiteral("1/2"), QStringLiteral("1/2"), QStringLiteral("1/2"),
                       QStringLiteral("2/2"), QStringLiteral("2/2"), QStringLiteral("2/2")};
}

void tst_Vyuka::walk()
{
    QFETCH(int, n);
    QFETCH(int, b);
    QFETCH(int, r);
    QFETCH(QList<int>, order);
    QFETCH(QStringList, groupPasses);

    // AddNumbered makes expression k with the question "otázka k" and the answer "odpověď k". The
    // third argument of Teach is the display time in seconds, here 3.
    F f;
    f.AddNumbered(n);
    QVERIFY(f.Start());
    const QStringList before = f.ExpressionRows();
    TfrmVyuka* w = f.Teach(b, r, 3);
    QVERIFY(w->isVisible());
    // Starting the run hides the settings window that launched it.
    QVERIFY(!f.t.App().frmNastaveniVyuky()->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Výuka výrazů"));
    QCOMPARE(F::Text(w, "lProcenta"), QStringLiteral("0 %"));
    QCOMPARE(F::Text(w, "lVyrazCelkem"), QStringLiteral("0/%1").arg(n * r));
    QCOMPARE(FillWidth(w), 0);

    // Each step memorises for 3 s, answers rightly, then waits out the 2 s verdict.
    const int total = n * r;
    for (int i = 0; i < order.size(); ++i) {
        const QString expected = QString::number(order[i]);
        // Memorising: question and answer shown while the countdown runs from 3 to 0.
        QVERIFY(F::Shown(w, "pZobrazeni"));
        QVERIFY(!F::Shown(w, "pVyzkouseni"));
        QCOMPARE(F::Text(w, "eOtazka"), QStringLiteral("otázka ") + expected);
        QCOMPARE(F::Text(w, "eOdpoved"), QStringLiteral("odpověď ") + expected);
        QCOMPARE(F::Text(w, "lBlok"), groupPasses[i]);
        QCOMPARE(F::Text(w, "lCasomira"), QStringLiteral("3 s."));
        // After 2 of the 3 seconds, both the countdown label and the progress bar show 1, the
        // seconds still left.
        f.Clock().Advance(2000);
        QCOMPARE(F::Text(w, "lCasomira"), QStringLiteral("1 s."));
        QCOMPARE(F::Control<QProgressBar>(w, "ProgressBar1")->value(), 1);
        // The last second ends memorising and switches to the answering page.
        f.Clock().Advance(1000);

        // Answering: the question alone, the box empty.
        QVERIFY(F::Shown(w, "pVyzkouseni"));
        QVERIFY(!F::Shown(w, "pZobrazeni"));
        QCOMPARE(F::Text(w, "eOtazka2"), QStringLiteral("otázka ") + expected);
        QCOMPARE(F::Text(w, "eOdpoved2"), QString());
        // A right answer shows the verdict in green and locks the box, so nothing typed during the
        // pause is judged.
        F::Answer(w, QStringLiteral("odpověď ") + expected);
        QCOMPARE(F::Text(w, "Label12"), kRight);
        QCOMPARE(LabelColour(w, "Label12"), Ink("#008000"));
        QVERIFY(F::Control<QLineEdit>(w, "eOdpoved2")->isReadOnly());

        // The verdict stays two seconds; then the progress moves by one right answer.
        f.Clock().Advance(1999);
        // At 1999 ms the count still shows i right answers; the final millisecond makes it i + 1.
        QCOMPARE(F::Text(w, "lVyrazCelkem"), QStringLiteral("%1/%2").arg(i).arg(total));
        f.Clock().Advance(1);
        QCOMPARE(F::Text(w, "lVyrazCelkem"), QStringLiteral("%1/%2").arg(i + 1).arg(total));
        QCOMPARE(F::Text(w, "lProcenta"), QStringLiteral("%1 %").arg((i + 1) * 100 / total));
        // The fill is (i + 1) × 267 / total, truncated; for N=5 R=2 the first step gives 267 / 10
        // = 26.
        QCOMPARE(FillWidth(w), (i + 1) * 267 / total);
        // After the last answer the window is gone, so the instruction and the unlocked box are
        // checked only between steps.
        if (i + 1 < order.size()) {
            QCOMPARE(F::Text(w, "Label12"), kInstruction);
            QVERIFY(!F::Control<QLineEdit>(w, "eOdpoved2")->isReadOnly());
        }
    }

    // The last right answer finishes the run at 100 % and returns to the start window.
    QCOMPARE(f.t.Messages().Shown().size(), 1);
    // Exactly one message, the completion notice, is shown during the whole run.
    QCOMPARE(f.t.Messages().Last().title, QStringLiteral("Výuka dokončena"));
    QCOMPARE(f.t.Messages().Last().text, QStringLiteral("Výuka výrazů byla dokončena."));
    QCOMPARE(f.t.Messages().Last().icon, TMessageIcon::Information);
    QCOMPARE(F::Text(w, "lProcenta"), QStringLiteral("100 %"));
    QCOMPARE(FillWidth(w), 267);
    QVERIFY(!w->isVisible());
    QVERIFY(f.t.App().frmPrihlaseni()->isVisible());
    QVERIFY(!f.t.App().frmNastaveniVyuky()->isVisible());
    // Teaching leaves the expression table unchanged and writes no rows to the answer log.
    QCOMPARE(f.ExpressionRows(), before);
    QCOMPARE(f.AnswerLogRows(), 0);
}

// The answer must match the stored text exactly. Letter case, a trailing space or a missing
// diacritic makes it wrong, and an empty box is right only when the stored answer is empty too.
void tst_Vyuka::wrongAnswerRepeats_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");

    QTest::newRow("letter case") << QStringLiteral("Dům") << QStringLiteral("dům") << false;
    QTest::newRow("trailing space") << QStringLiteral("dům") << QStringLiteral("dům ") << false;
    QTest::newRow("missing diacritics") << QStringLiteral("dům") << QStringLiteral("dum") << false;
    QTest::newRow("Enter on an empty box") << QStringLiteral("dům") << QString() << false;
    QTest::newRow("exact") << QStringLiteral("dům") << QStringLiteral("dům") << true;
    QTest::newRow("empty answer, empty box") << QString() << QString() << true;
}

void tst_Vyuka::wrongAnswerRepeats()
{
    QFETCH(QString, answer);
    QFETCH(QString, typed);
    QFETCH(bool, right);

    F f;
    f.AddExpression(QStringLiteral("a house"), answer);
    f.AddExpression(QStringLiteral("a tree"), QStringLiteral("strom"));
    QVERIFY(f.Start());
    // Two expressions, one group, one pass and a display time of 4 s; the first 4000 ms end
    // memorising.
    TfrmVyuka* w = f.Teach(2, 1, 4);
    const QString question = F::Text(w, "eOtazka");
    f.Clock().Advance(4000);
    F::Answer(w, typed);
    QCOMPARE(F::Text(w, "Label12"), right ? kRight : kWrong);
    QCOMPARE(LabelColour(w, "Label12"), Ink(right ? "#008000" : "#d00000"));
    // Enter again during the pause judges the same text and does not lengthen the pause.
    f.Clock().Advance(1000);
    // The second Enter falls 1000 ms into the pause, and memorising still returns 2000 ms after
    // the first verdict.
    QTest::keyClick(F::Control<QLineEdit>(w, "eOdpoved2"), Qt::Key_Return);
    f.Clock().Advance(1000);
    QVERIFY(F::Shown(w, "pZobrazeni"));
    QCOMPARE(F::Text(w, "Label12"), kInstruction);

    // A right answer moves on to the other expression and counts 1 of 2.
    if (right) {
        QVERIFY(F::Text(w, "eOtazka") != question);
        QCOMPARE(F::Text(w, "lVyrazCelkem"), QStringLiteral("1/2"));
        return;
    }
    // The same expression is memorised again for the whole display time; nothing has moved.
    QCOMPARE(F::Text(w, "eOtazka"), question);
    // The countdown and the progress bar restart at the full 4 s, while the count, percent and
    // fill stay at zero.
    QCOMPARE(F::Text(w, "lCasomira"), QStringLiteral("4 s."));
    QCOMPARE(F::Control<QProgressBar>(w, "ProgressBar1")->value(), 4);
    QCOMPARE(F::Text(w, "lVyrazCelkem"), QStringLiteral("0/2"));
    QCOMPARE(F::Text(w, "lProcenta"), QStringLiteral("0 %"));
    QCOMPARE(FillWidth(w), 0);
    // The repeated memorising lasts the full 4000 ms before answering opens again with an unlocked
    // box.
    f.Clock().Advance(3999);
    QVERIFY(F::Shown(w, "pZobrazeni"));
    f.Clock().Advance(1);
    QVERIFY(F::Shown(w, "pVyzkouseni"));
    QCOMPARE(F::Text(w, "eOtazka2"), question);
    QVERIFY(!F::Control<QLineEdit>(w, "eOdpoved2")->isReadOnly());
    // A wrong answer raises no message box.
    QVERIFY(f.t.Messages().Shown().isEmpty());
}

void tst_Vyuka::swappedDirection()
{
    // With swapping allowed, the fourth argument of Teach, 1, selects the stored question field as
    // the answer, so the stored answer "dog" becomes the question.
    F f;
    f.SetBookOptions({.prohodit = true});
    f.AddExpression(QStringLiteral("pes"), QStringLiteral("dog"));
    QVERIFY(f.Start());
    TfrmVyuka* w = f.Teach(1, 1, 1, 1);
    // The captions follow the swap: the answer-side labels 1 and 4 show Slovo, and the
    // question-side labels 2 and 3 show Překlad.
    QCOMPARE(F::Text(w, "Label1"), QStringLiteral("Slovo"));
    QCOMPARE(F::Text(w, "Label4"), QStringLiteral("Slovo"));
    QCOMPARE(F::Text(w, "Label2"), QStringLiteral("Překlad"));
    QCOMPARE(F::Text(w, "Label3"), QStringLiteral("Překlad"));
    QCOMPARE(F::Text(w, "eOtazka"), QStringLiteral("dog"));
    QCOMPARE(F::Text(w, "eOdpoved"), QStringLiteral("pes"));
    // With a 1 s display time, 1000 ms reach the answering page.
    f.Clock().Advance(1000);
    QCOMPARE(F::Text(w, "eOtazka2"), QStringLiteral("dog"));

    // The stored answer is now the question; typing it is wrong, typing the question text is right.
    F::Answer(w, QStringLiteral("dog"));
    QCOMPARE(F::Text(w, "Label12"), kWrong);
    // The 2 s verdict pause and then a fresh 1 s of memorising come before the second attempt.
    f.Clock().Advance(2000 + 1000);
    F::Answer(w, QStringLiteral("pes"));
    QCOMPARE(F::Text(w, "Label12"), kRight);
    // The pause after the right answer ends the one-pass run with the completion notice.
    f.Clock().Advance(2000);
    QCOMPARE(f.t.Messages().Last().title, QStringLiteral("Výuka dokončena"));
    QVERIFY(!w->isVisible());
}

// An answerField of 0 keeps the stored direction and 1 swaps it. The languages follow the text, so
// the stored question is always spoken as cs_CZ and the stored answer as en_GB.
void tst_Vyuka::pronunciation_data()
{
    QTest::addColumn<int>("answerField");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("questionLanguage");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("answerLanguage");
    QTest::newRow("as stored") << 0 << "pes" << "cs_CZ" << "dog" << "en_GB";
    QTest::newRow("swapped") << 1 << "dog" << "en_GB" << "pes" << "cs_CZ";
}

void tst_Vyuka::pronunciation()
{
    QFETCH(int, answerField);
    QFETCH(QString, question);
    QFETCH(QString, questionLanguage);
    QFETCH(QString, answer);
    QFETCH(QString, answerLanguage);
    F f;
    f.SetBookOptions({.prohodit = true});
    f.AddExpression(QStringLiteral("pes"), QStringLiteral("dog"));
    // Gives the book a language for each of its two fields, in the order question, answer.
    TBookLanguages::Write(f.t.Fixture(), f.book, {QStringLiteral("cs_CZ"), QStringLiteral("en_GB")});
    QVERIFY(f.Start());
    TfrmVyuka* w = f.Teach(1, 1, 2, answerField);
    auto* speak = F::Control<QAbstractButton>(w, "sbVyslovit");
    QVERIFY(speak && speak->isEnabled());
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));

    // While the answer is shown, both are pronounced; while it is asked, only the question.
    speak->click();
    // A click during memorising speaks the question and then the answer. F12 in the answer box
    // during answering speaks the question alone, so speech records two utterance lists.
    f.Clock().Advance(2000);
    QCOMPARE(F::Text(w, "eOtazka2"), question);
    QTest::keyClick(F::Control<QLineEdit>(w, "eOdpoved2"), Qt::Key_F12);
    // Each utterance pairs a text with its language code, in the order they were spoken.
    const QList<QList<TUtterance>> said{{{question, questionLanguage}, {answer, answerLanguage}},
                                        {{question, questionLanguage}}};
    QCOMPARE(f.t.Speech().said, said);
    F::Answer(w, answer);
    // After the right answer's pause the run ends, the window hides and the pronounce button is
    // disabled.
    f.Clock().Advance(2000);
    QVERIFY(!w->isVisible());
    QVERIFY(!speak->isEnabled());
}

// textOtazka says whether the book has a question text field, and prohodit whether swapping is
// allowed. Without a question field, the answer-field combo offers only Překlad and the question
// caption is empty.
void tst_Vyuka::captions_data()
{
    QTest::addColumn<bool>("textOtazka");
    QTest::addColumn<bool>("prohodit");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");

    QTest::newRow("two fields, no swapping")
        << true << false << QStringList{QStringLiteral("Překlad"), QStringLiteral("Slovo")}
        << QStringLiteral("Slovo") << QStringLiteral("Překlad");
    QTest::newRow("two fields, swapping allowed")
        << true << true << QStringList{QStringLiteral("Překlad"), QStringLiteral("Slovo")}
        << QStringLiteral("Slovo") << QStringLiteral("Překlad");
    QTest::newRow("one field, swapping allowed")
        << false << true << QStringList{QStringLiteral("Překlad")} << QString() << QStringLiteral("Překlad");
    QTest::newRow("one field, no swapping")
        << false << false << QStringList{QStringLiteral("Překlad")} << QString() << QStringLiteral("Překlad");
}

void tst_Vyuka::captions()
{
    QFETCH(bool, textOtazka);
    QFETCH(bool, prohodit);
    QFETCH(QStringList, choices);
    QFETCH(QString, question);
    QFETCH(QString, answer);

    F f;
    f.SetBookOptions({.textOtazka = textOtazka, .prohodit = prohodit});
    f.AddExpression(QStringLiteral("pes"), QStringLiteral("dog"));
    QVERIFY(f.Start());
    TfrmNastaveniVyuky* settings = f.OpenSettings();
    f.ChooseAndNext(settings);
    auto* cbOdpoved = F::Control<QComboBox>(settings, "cbOdpoved");
    QStringList items;
    for (int i = 0; i < cbOdpoved->count(); ++i)
        items << cbOdpoved->itemText(i);
    QCOMPARE(items, choices);
    // The first entry, the normal direction, is preselected.
    QCOMPARE(cbOdpoved->currentIndex(), 0);
    // The answer-field choice is offered only where the book allows swapping.
    for (const char* name : {"cbOdpoved", "Label26", "Label14"})
        QCOMPARE(F::Shown(settings, name), prohodit);

    // Labels 2 and 3 carry the question caption, and labels 1 and 4 carry the answer caption.
    TfrmVyuka* w = f.StartTeaching(settings, 1, 1, 1);
    QCOMPARE(F::Text(w, "Label2"), question);
    QCOMPARE(F::Text(w, "Label3"), question);
    QCOMPARE(F::Text(w, "Label1"), answer);
    QCOMPARE(F::Text(w, "Label4"), answer);
    // The normal direction: the question is Text_otazka.
    QCOMPARE(F::Text(w, "eOtazka"), QStringLiteral("pes"));
}

// Closing is tried in each phase: the countdown, answering, and the 2 s pause after a right
// answer. fromStart says whether teaching was reached from the start window or from the main
// window after signing in.
void tst_Vyuka::closing_data()
{
    QTest::addColumn<QString>("phase");
    QTest::addColumn<bool>("fromStart");

    QTest::newRow("countdown, opened from the start window") << QStringLiteral("countdown") << true;
    QTest::newRow("countdown, opened from the main window") << QStringLiteral("countdown") << false;
    QTest::newRow("answering") << QStringLiteral("answering") << true;
    QTest::newRow("pause after a right answer") << QStringLiteral("pause") << false;
}

void tst_Vyuka::closing()
{
    QFETCH(QString, phase);
    QFETCH(bool, fromStart);

    F f;
    f.AddNumbered(2);
    QVERIFY(f.Start());
    TfrmNastaveniVyuky* settings = nullptr;
    if (fromStart) {
        settings = f.OpenSettings();
    } else {
        // After signing in, the main window's teaching button hides the main window and opens the
        // settings.
        f.t.SignIn(QStringLiteral("Eva"), {}, "sbEditace");
        TfrmHlavni* main = f.t.App().frmHlavni();
        F::Control<QAbstractButton>(main, "sbVyuka")->click();
        QVERIFY(!main->isVisible());
        settings = f.t.App().frmNastaveniVyuky();
        QVERIFY(settings->isVisible());
    }
    f.ChooseAndNext(settings);
    const QStringList before = f.ExpressionRows();
    // Two expressions, one pass and a 5 s display time.
    TfrmVyuka* w = f.StartTeaching(settings, 2, 1, 5);

    f.Clock().Advance(2000);
    // 2000 ms plus 3000 ms reach the end of the 5 s countdown and the answering page.
    if (phase != QLatin1String("countdown")) {
        f.Clock().Advance(3000);
        QVERIFY(F::Shown(w, "pVyzkouseni"));
    }
    // In the pause phase a right answer is given, so the close falls within the verdict's 2 s
    // pause.
    if (phase == QLatin1String("pause"))
        F::Answer(w, QStringLiteral("odpověď 1"));

    // Button1 closes the window. Control returns to whichever window opened the settings, and the
    // settings window stays hidden.
    F::Control<QAbstractButton>(w, "Button1")->click();
    QVERIFY(!w->isVisible());
    QCOMPARE(w->Phase(), TfrmVyuka::TPhase::Idle);
    QCOMPARE(f.t.App().frmPrihlaseni()->isVisible(), fromStart);
    QCOMPARE(f.t.App().frmHlavni()->isVisible(), !fromStart);
    QVERIFY(!settings->isVisible());
    // After the close, Navigation no longer marks teaching as returning to the start window.
    QVERIFY(!f.t.App().Navigation().ReturnsToStart(TMode::Teaching));

    // The timers have stopped: time passes without a step, a message or a change in the tables.
    f.Clock().Advance(60000);
    // Sixty seconds outlast any pending timer. Even in the pause case the right answer is never
    // counted, so the count stays 0/2.
    QVERIFY(!w->isVisible());
    QCOMPARE(F::Text(w, "lVyrazCelkem"), QStringLiteral("0/2"));
    QVERIFY(f.t.Messages().Shown().isEmpty());
    QCOMPARE(f.ExpressionRows(), before);
    QCOMPARE(f.AnswerLogRows(), 0);
}

// The first expression has no question, a sound path that does not exist and a .bmp file that
// holds plain text; the second has a question and no media.
void tst_Vyuka::expressionWithoutQuestionAndBrokenMedia()
{
    F f;
    const QString missingSound = f.t.Folder().Path(QStringLiteral("zvuky/chybi.mp3"));
    const QString notAPicture = f.t.Folder().Path(QStringLiteral("obrazek.bmp"));
    QFile file(notAPicture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("this is no bitmap");
    file.close();
    // AddExpression takes the question, the answer, the sound path and the picture path, in that
    // order.
    f.AddExpression(QString(), QStringLiteral("a"), missingSound, notAPicture);
    f.AddExpression(QStringLiteral("bez médií"), QStringLiteral("b"));
    QVERIFY(f.Start());
    TScriptedMessages& boxes = f.t.Messages();
    // One group, one pass and a 1 s display time.
    TfrmVyuka* w = f.Teach(2, 1, 1);
    TfrmNahled* preview = f.t.App().frmNahled();

    // Memorising: the placeholder; the missing sound and the bad picture are reported, the run goes on.
    QCOMPARE(F::Text(w, "eOtazka"), kPlaceholder);
    QCOMPARE(boxes.Titles(),
             (QStringList{QStringLiteral("Memorin"), QStringLiteral("Špatný formát souboru")}));
    QCOMPARE(boxes.Shown()[0].text,
             QStringLiteral("Soubor ") + missingSound + QStringLiteral(" nebyl nalezen!"));
    QCOMPARE(boxes.Shown()[0].icon, TMessageIcon::Warning);
    QVERIFY(boxes.Shown()[1].text.startsWith(QStringLiteral("Soubor ") + notAPicture +
                                             QStringLiteral(" má špatný formát.")));
    // The preview window still opens for the bad picture, and both media buttons stay enabled.
    QVERIFY(preview->isVisible());
    QVERIFY(F::Control<QToolButton>(w, "sbZvuk")->isEnabled());
    QVERIFY(F::Control<QToolButton>(w, "sbObrazek")->isEnabled());
    QCOMPARE(F::Text(w, "lCasomira"), QStringLiteral("1 s."));

    // Answering: no placeholder, and both warnings once more, the sound one in its longer form.
    boxes.Clear();
    // The first 1000 ms use up the 1 s display time and open the answering page.
    f.Clock().Advance(1000);
    QCOMPARE(F::Text(w, "eOtazka2"), QString());
    QCOMPARE(boxes.Titles(),
             (QStringList{QStringLiteral("Soubor nebyl nalezen"), QStringLiteral("Špatný formát souboru")}));
    QCOMPARE(boxes.Shown()[0].text,
             QStringLiteral("Soubor ") + missingSound +
                 QStringLiteral(
                     " nebyl nalezen nebo se nejedná o platný zvukový soubor.\nZkontrolujte, zda jste jej "
                     "omylem nevymazali, a případně přiřaďte tomuto výrazu jiný zvuk pomocí formuláře "
                     "Upravit výraz."));

    // The sound button on a missing file: the warning of the test windows' toggle.
    boxes.Clear();
    // Nothing plays: the sound player is left in its closed mode.
    F::Control<QToolButton>(w, "sbZvuk")->click();
    QCOMPARE(boxes.Titles(), QStringList{QStringLiteral("Soubor nebyl nalezen")});
    QCOMPARE(boxes.Last().text,
             QStringLiteral("Soubor ") + missingSound +
                 QStringLiteral(
                     " nebyl nalezen.\nZkontrolujte, zda jste jej omylem nevymazali, a případně přiřaďte "
                     "tomuto výrazu jiný zvuk pomocí formuláře Upravit výraz."));
    QCOMPARE(w->mpZvuk().Mode(), TMediaPlayer::TMode::Closed);

    // After the right answer the next expression has neither: the preview goes, the buttons are off.
    boxes.Clear();
    // The answer "a" is right for the first expression, and the 2 s pause carries the run to the
    // second.
    F::Answer(w, QStringLiteral("a"));
    f.Clock().Advance(2000);
    QCOMPARE(F::Text(w, "eOtazka"), QStringLiteral("bez médií"));
    QVERIFY(!preview->isVisible());
    QVERIFY(!F::Control<QToolButton>(w, "sbZvuk")->isEnabled());
    QVERIFY(!F::Control<QToolButton>(w, "sbObrazek")->isEnabled());
    QVERIFY(boxes.Shown().isEmpty());
}

// A 40 × 30 BMP is used by the first and third of three expressions; the second has no picture.
void tst_Vyuka::pictureFollowsTheExpression()
{
    F f;
    const QString picture = f.t.Folder().Path(QStringLiteral("dum.bmp"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(picture, "BMP"));
    f.AddExpression(QStringLiteral("dům"), QStringLiteral("a"), {}, picture);
    f.AddExpression(QStringLiteral("strom"), QStringLiteral("b"));
    f.AddExpression(QStringLiteral("zase dům"), QStringLiteral("c"), {}, picture);
    QVERIFY(f.Start());
    TfrmVyuka* w = f.Teach(3, 1, 1);
    TfrmNahled* preview = f.t.App().frmNahled();
    auto* imgObrazek = F::Control<QLabel>(preview, "imgObrazek");

    // The picture counts as shown when the preview is visible, in mode 0, and holding a pixmap at
    // the image's own 40 × 30 size.
    const auto pictureShown = [&] {
        return preview->isVisible() && preview->Mode() == 0 && imgObrazek->pixmap().size() == QSize(40, 30);
    };
    QVERIFY(pictureShown());
    // The picture stays through the change from memorising to answering.
    f.Clock().Advance(1000);
    QVERIFY(pictureShown());
    // The preview goes with the verdict's pause and the expression without a picture keeps it away.
    F::Answer(w, QStringLiteral("a"));
    f.Clock().Advance(2000);
    QCOMPARE(F::Text(w, "eOtazka"), QStringLiteral("strom"));
    QVERIFY(!preview->isVisible());
    QVERIFY(!F::Control<QToolButton>(w, "sbObrazek")->isEnabled());
    // After the second expression's 1 s of memorising and its right answer, the third expression
    // brings the picture back.
    f.Clock().Advance(1000);
    F::Answer(w, QStringLiteral("b"));
    f.Clock().Advance(2000);
    QVERIFY(pictureShown());

    // Closed by hand, the picture comes back with the picture button.
    preview->close();
    QVERIFY(!preview->isVisible());
    F::Control<QToolButton>(w, "sbObrazek")->click();
    QVERIFY(pictureShown());
    // Closing the teaching window takes the preview with it.
    w->close();
    QVERIFY(!preview->isVisible());
    // An expression whose picture loads raises no message at any step.
    QVERIFY(f.t.Messages().Shown().isEmpty());
}

QTEST_MAIN(tst_Vyuka)
#include "tst_vyuka.moc"
