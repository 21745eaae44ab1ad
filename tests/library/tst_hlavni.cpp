/*
 * Drives the main window through its widgets and checks what it shows and what it writes. Each
 * test fills a TTestFolder with users, books, chapters, expressions and profiles before calling
 * t.Start(), signs a user in with SignInEditing, then clicks buttons, changes the book combo box
 * or edits the column header. Afterwards it compares label texts, cells, button states and the
 * message boxes recorded by t.Messages(), and it counts rows in the per-user tables through
 * t.Fixture(). Answers to question boxes have to be queued with QueueAnswer before the click that
 * raises the box. The helpers in the anonymous namespace find controls by object name and read
 * cells through the view's model.
 */
#include "TEngineFixtures.h"
#include "TLibraryTestKit.h"
#include "app/TfrmPrihlaseni.h"
#include "data/TSchema.h"
#include "library/TExpressionModel.h"
#include "library/TfrmPridatKapitolu.h"
#include "library/TfrmPridatKnihu.h"
#include "platform/TIniFile.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace LibraryTestKit;

namespace {

// Buttons that depend only on a chosen book the user may edit. buttonRule expects all three to
// share one enabled state, deleteChapter expects them to stay on after the last chapter is gone,
// and changeUserCloseAndHelp expects them off when there is no book.
const QStringList kBookButtons = {QStringLiteral("bUpravitKnihu"), QStringLiteral("bVymazatKnihu"),
                                  QStringLiteral("bPridatKap")};
// Buttons that also need a chosen chapter, including those for expressions and the three speed
// buttons. The tests always check them as one group, so a button added here must follow the same
// rule.
const QStringList kChapterButtons = {QStringLiteral("bUpravitKap"),   QStringLiteral("bVymazatKap"),
                                     QStringLiteral("bPridatVyraz"),  QStringLiteral("bUpravitVyraz"),
                                     QStringLiteral("bVymazatVyraz"), QStringLiteral("SpeedButton1"),
                                     QStringLiteral("SpeedButton2"),  QStringLiteral("SpeedButton3")};

// Searches all descendants by object name and returns null when no button has that name. Callers
// use the result directly, so the name must exist on the window.
QAbstractButton* Button(QWidget* window, const QString& name)
{
    return window->findChild<QAbstractButton*>(name);
}

// A label is tried before a line edit with the same name. When neither exists, the returned text
// names the missing control, so a failing QCOMPARE shows which name was not found instead of
// comparing against an empty string.
QString Text(QWidget* window, const char* name)
{
    if (auto* label = window->findChild<QLabel*>(QLatin1String(name)))
        return label->text();
    if (auto* edit = window->findChild<QLineEdit*>(QLatin1String(name)))
        return edit->text();
    return QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

// Adds count expressions to a chapter in one statement: big chapters without a slow fixture.
void AddManyExpressions(TDataStore& store, int creator, int book, int chapter, int count)
{
    // The recursive CTE yields i = 1 … count, and each i becomes one row with question 'q'||i and
    // answer 'a'||i. For example, count 1000 gives q1 … q1000. The three bound values fill the
    // placeholders in order: count, chapter, book. The seed row 1 is always produced, so a count
    // below 1 still inserts one row.
    store.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                              " INSERT INTO %1 (Text_otazka, Odpoved, ID_kapitola, ID_kniha, Posledni_zkouseni)"
                              " SELECT 'q' || i, 'a' || i, ?, ?, '1900-01-01' FROM n")
                   .arg(TSchema::Expressions(creator)),
               {count, chapter, book});
}

// scrollTo must come first: visualRect of a row outside the viewport lies outside it, and the
// click would miss the row. The click goes to the centre of column 0.
void ClickRow(QTableView* view, int row)
{
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// Reads the display role through the view's own model, which is the text the user sees in that
// cell.
QString Cell(QTableView* view, int row, int column)
{
    return view->model()->index(row, column).data().toString();
}

} // namespace

// Qt Test runs each private slot as one test; a slot named X_data supplies the rows for X.
class tst_Hlavni : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signInShowsVisibleBooks();
    void buttonRule_data();
    void buttonRule();
    void sharedEditableBookWritesCreatorTables();
    void deleteExpression_data();
    void deleteExpression();
    void deleteBookRemovesItsRowsAndProfiles();
    void failedDeletionChangesNothing_data();
    void failedDeletionChangesNothing();
    void deleteChapter();
    void columnLayout_data();
    void columnLayout();
    void placementAndMinimumSize();
    void changeUserCloseAndHelp();
};

// Only some of the books may appear for the signed-in user, and the counts must cover exactly
// those books.
void tst_Hlavni::signInShowsVisibleBooks()
{
    TGuiTestApp t;
    TTestFolder& f = t.Folder();
    const int eva = f.AddUser(QStringLiteral("Eva"));
    const int petr = f.AddUser(QStringLiteral("Petr"));
    const int zemepis =
        f.AddBook({.title = QStringLiteral("Zeměpis"), .owner = eva, .subject = QStringLiteral("Svět")});
    const int reky = f.AddChapter({.creator = eva, .book = zemepis, .name = QStringLiteral("Řeky")});
    f.AddChapter({.creator = eva, .book = zemepis, .name = QStringLiteral("Hory")});
    f.AddExpression({.creator = eva,
                     .book = zemepis,
                     .chapter = reky,
                     .question = QStringLiteral("čaj"),
                     .answer = QStringLiteral("tea")});
    const int cena = f.AddExpression({.creator = eva,
                                      .book = zemepis,
                                      .chapter = reky,
                                      .question = QStringLiteral("cena"),
                                      .answer = QStringLiteral("price")});
    // Sets the sound file directly in the expression table, so the derived ZvukL column of that
    // row reads "ano".
    t.Fixture().Exec(QStringLiteral("UPDATE Vyrazy_%1 SET Zvuk='zvuk.mp3' WHERE Cislo=?").arg(eva), {cena});
    const int cestina = f.AddBook({.title = QStringLiteral("Čeština"), .owner = eva});
    // This book has no text questions and its own column titles; the test later checks both
    // through the header.
    t.Fixture().Exec(QStringLiteral("UPDATE Knihy SET Text_otazka=FALSE, Nazev_otazka='Slovo', Nazev_odpoved='Překlad'"
                                    " WHERE Cislo=?"),
                     {cestina});
    // An own but archived book, whose one expression must be left out of the total.
    const int archiv = f.AddBook({.title = QStringLiteral("Archiv"), .owner = eva, .archived = true});
    f.AddExpression({.creator = eva,
                     .book = archiv,
                     .chapter = f.AddChapter({.creator = eva, .book = archiv, .name = QStringLiteral("A")}),
                     .question = QStringLiteral("x"),
                     .answer = QStringLiteral("y")});
    // Another user's book with global view, so it is listed for eva; its 1000 rows come from the
    // single-statement insert.
    const int anglictina = f.AddBook({.title = QStringLiteral("Angličtina"),
                                      .owner = petr,
                                      .globalView = true,
                                      .subject = QStringLiteral("Slovíčka")});
    AddManyExpressions(t.Fixture(), petr, anglictina,
                       f.AddChapter({.creator = petr, .book = anglictina, .name = QStringLiteral("Lekce 1")}),
                       1000);
    // A private book of the other user, not shown to eva.
    f.AddBook({.title = QStringLiteral("Soukromá"), .owner = petr});

    QVERIFY(t.Start());
    TfrmHlavni* main = SignInEditing(t, QStringLiteral("Eva"));
    QVERIFY(main->isVisible());
    QVERIFY(!t.App().frmPrihlaseni()->isVisible());
    // The window title is fixed text, independent of the user.
    QCOMPARE(main->windowTitle(), QStringLiteral("Trevalo Memorin 1.0 CZ"));
    QCOMPARE(Text(main, "eUzivatel"), QStringLiteral("Eva"));

    // Own and shared books in Czech order; archived and private books of others are left out and not counted.
    auto* knihy = TGuiTestApp::Control<QComboBox>(main, "cbKnihy");
    // Czech order puts Č after C and before Z, so Angličtina, Čeština, Zeměpis. Archiv and
    // Soukromá are absent.
    QCOMPARE(Items(knihy), (QStringList{QStringLiteral("Angličtina"), QStringLiteral("Čeština"),
                                        QStringLiteral("Zeměpis")}));
    // 1000 in Angličtina plus 2 in Zeměpis plus 0 in Čeština gives 1002. The archived book's
    // expression is not counted, and the number is written with a space as the thousands
    // separator.
    QCOMPARE(Text(main, "lPocetVyrazu"), QStringLiteral("1 002"));
    // The first book in the list is chosen after sign-in, and its labels describe it.
    QCOMPARE(knihy->currentIndex(), 0);
    QCOMPARE(Text(main, "lPredmet"), QStringLiteral("Předmět - Slovíčka"));
    QCOMPARE(Text(main, "lUser"), QStringLiteral("Vytvořil - Petr"));
    QCOMPARE(Text(main, "lKapitola"), QStringLiteral("Angličtina -> Lekce 1"));
    // The second count covers only the chosen chapter, here Lekce 1 with its 1000 rows.
    QCOMPARE(Text(main, "lPocetVyrazu2"), QStringLiteral("1 000"));

    auto* kapitoly = TGuiTestApp::Control<QTableView>(main, "dbgKapitoly");
    auto* vyrazy = TGuiTestApp::Control<QTableView>(main, "dbgVyrazy");
    // Index 2 is Zeměpis in the order checked above.
    knihy->setCurrentIndex(2);
    QCOMPARE(Text(main, "lUser"), QStringLiteral("Vytvořil - Eva"));
    QCOMPARE(kapitoly->model()->rowCount(), 2);
    // Chapters are listed in Czech order, and the first one, Hory, is chosen.
    QCOMPARE(Cell(kapitoly, 0, 0), QStringLiteral("Hory"));
    QCOMPARE(Cell(kapitoly, 1, 0), QStringLiteral("Řeky"));
    QCOMPARE(Text(main, "lKapitola"), QStringLiteral("Zeměpis -> Hory"));
    QCOMPARE(Text(main, "lPocetVyrazu2"), QStringLiteral("0"));

    // The expressions follow the chapter row the user clicks.
    ClickRow(kapitoly, 1);
    // Clicking the second chapter row switches the labels and the expression list to Řeky, which
    // has two expressions.
    QCOMPARE(Text(main, "lKapitola"), QStringLiteral("Zeměpis -> Řeky"));
    QCOMPARE(Text(main, "lPocetVyrazu2"), QStringLiteral("2"));
    // In Czech order "cena" comes before "čaj", because c precedes č.
    QCOMPARE(Cell(vyrazy, 0, TExpressionModel::Text_otazka), QStringLiteral("cena"));
    QCOMPARE(Cell(vyrazy, 0, TExpressionModel::ZvukL), QStringLiteral("ano"));
    QCOMPARE(Cell(vyrazy, 1, TExpressionModel::Text_otazka), QStringLiteral("čaj"));
    QCOMPARE(Cell(vyrazy, 1, TExpressionModel::ZvukL), QStringLiteral("ne"));
    QCOMPARE(Cell(vyrazy, 1, TExpressionModel::ObrazekL), QStringLiteral("ne"));
    QHeaderView* header = vyrazy->horizontalHeader();
    QVERIFY(!header->isSectionHidden(TExpressionModel::Text_otazka));
    QCOMPARE(vyrazy->model()->headerData(TExpressionModel::Text_otazka, Qt::Horizontal).toString(),
             QStringLiteral("Otázka"));

    // A book without text questions hides the question column; the titles follow the book's designations.
    knihy->setCurrentIndex(1);
    // Čeština has Text_otazka set to FALSE, so the question column is hidden, and its title comes
    // from Nazev_otazka.
    QVERIFY(header->isSectionHidden(TExpressionModel::Text_otazka));
    QCOMPARE(vyrazy->model()->headerData(TExpressionModel::Text_otazka, Qt::Horizontal).toString(),
             QStringLiteral("Slovo"));
    QCOMPARE(vyrazy->model()->headerData(TExpressionModel::Odpoved, Qt::Horizontal).toString(),
             QStringLiteral("Překlad"));
    // Čeština has no chapter, so the chapter part after the arrow is empty.
    QCOMPARE(Text(main, "lKapitola"), QStringLiteral("Čeština -> "));
    // The whole walk through the books must show no message box at all.
    QVERIFY(t.Messages().Shown().isEmpty());
}

// Each row sets whether the book is eva's own, whether it is shared for editing, and whether it
// has a chapter, together with the expected state of both button groups.
void tst_Hlavni::buttonRule_data()
{
    QTest::addColumn<bool>("ownBook");
    QTest::addColumn<bool>("globalEdit");
    QTest::addColumn<bool>("withChapter");
    QTest::addColumn<bool>("bookButtons");
    QTest::addColumn<bool>("chapterButtons");
    // Own books and books shared for editing behave alike; a book shared only for viewing turns
    // both groups off, even with a chapter.
    QTest::newRow("own, with a chapter") << true << false << true << true << true;
    QTest::newRow("own, no chapter") << true << false << false << true << false;
    QTest::newRow("shared for viewing") << false << false << true << false << false;
    QTest::newRow("shared for editing") << false << true << true << true << true;
    QTest::newRow("shared for editing, no chapter") << false << true << false << true << false;
}

void tst_Hlavni::buttonRule()
{
    QFETCH(bool, ownBook);
    QFETCH(bool, globalEdit);
    QFETCH(bool, withChapter);
    QFETCH(bool, bookButtons);
    QFETCH(bool, chapterButtons);

    TGuiTestApp t;
    const int eva = t.Folder().AddUser(QStringLiteral("Eva"));
    const int petr = t.Folder().AddUser(QStringLiteral("Petr"));
    // In the shared rows the book belongs to the other user, and eva sees it only through it being
    // shared.
    const int owner = ownBook ? eva : petr;
    // globalView is always true, so the book is visible to eva in every row.
    const int book = t.Folder().AddBook(
        {.title = QStringLiteral("Kniha"), .owner = owner, .globalView = true, .globalEdit = globalEdit});
    // A chapter with one expression, created in the owner's tables.
    if (withChapter) {
        const int chapter =
            t.Folder().AddChapter({.creator = owner, .book = book, .name = QStringLiteral("Lekce")});
        t.Folder().AddExpression({.creator = owner,
                                  .book = book,
                                  .chapter = chapter,
                                  .question = QStringLiteral("pes"),
                                  .answer = QStringLiteral("dog")});
    }
    QVERIFY(t.Start());
    TfrmHlavni* main = SignInEditing(t, QStringLiteral("Eva"));

    // A failing QVERIFY inside the lambda only leaves the lambda; the failure is still recorded
    // for the test. The message names the button that broke the rule.
    auto check = [&] {
        for (const QString& name : kBookButtons)
            QVERIFY2(Button(main, name)->isEnabled() == bookButtons, qPrintable(name));
        for (const QString& name : kChapterButtons)
            QVERIFY2(Button(main, name)->isEnabled() == chapterButtons, qPrintable(name));
        // Adding a book and the navigation buttons are on in every row, while the sound and
        // picture buttons are off in every row.
        QVERIFY(Button(main, QStringLiteral("bPridatKnihu"))->isEnabled());
        for (const char* name : {"sbZkouset", "sbIntelZkouseni", "sbVyuka", "sbStatistiky", "sbExport", "sbArchiv",
                                 "sbNapoveda", "sbZmenitUzivatele"})
            QVERIFY2(Button(main, QLatin1String(name))->isEnabled(), name);
        QVERIFY(!Button(main, QStringLiteral("bZvuk"))->isEnabled());
        QVERIFY(!Button(main, QStringLiteral("sObrazek"))->isEnabled());
    };
    check();
    // Clicking into the chapter list (empty or not) keeps the rule.
    auto* kapitoly = TGuiTestApp::Control<QTableView>(main, "dbgKapitoly");
    // One click near the top left, which may hit the first row, and one near the bottom right of
    // the viewport, below any row. Neither may change the button states.
    QTest::mouseClick(kapitoly->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(kapitoly->viewport(), Qt::LeftButton, {}, kapitoly->viewport()->rect().bottomRight() -
                                                                     QPoint(5, 5));
    check();
    QVERIFY(t.Messages().Shown().isEmpty());
}

// For a book shared for editing, the window must write new rows into the tables of the book's
// creator, not of the signed-in user.
void tst_Hlavni::sharedEditableBookWritesCreatorTables()
{
    TGuiTestApp t;
    TTestFolder& f = t.Folder();
    const int eva = f.AddUser(QStringLiteral("Eva"));
    const int petr = f.AddUser(QStringLiteral("Petr"));
    // An own book of eva that sorts before the shared one; it becomes the chosen book after the
    // edit below.
    f.AddBook({.title = QStringLiteral("Atlas"), .owner = eva});
    const int shared = f.AddBook(
        {.title = QStringLiteral("Sdílená"), .owner = petr, .globalView = true, .globalEdit = true});
    const int lekce = f.AddChapter({.creator = petr, .book = shared, .name = QStringLiteral("Lekce")});
    f.AddExpression({.creator = petr,
                     .book = shared,
                     .chapter = lekce,
                     .question = QStringLiteral("a"),
                     .answer = QStringLiteral("1")});
    f.AddExpression({.creator = petr,
                     .book = shared,
                     .chapter = lekce,
                     .question = QStringLiteral("b"),
                     .answer = QStringLiteral("2")});
    QVERIFY(t.Start());
    TfrmHlavni* main = SignInEditing(t, QStringLiteral("Eva"));
    auto* knihy = TGuiTestApp::Control<QComboBox>(main, "cbKnihy");
    // findText selects the shared book by title, whatever its position.
    knihy->setCurrentIndex(knihy->findText(QStringLiteral("Sdílená")));
    QCOMPARE(Text(main, "lUser"), QStringLiteral("Vytvořil - Petr"));

    // A new chapter goes to the creator's table.
    QVERIFY(WithDialog(Button(main, QStringLiteral("bPridatKap")), [](QDialog* dialog) {
        // The new chapter's name is entered in the add-chapter dialog, and OK is clicked inside
        // the callback while the dialog is open.
        TGuiTestApp::Control<QLineEdit>(dialog, "eNazevKapitoly")->setText(QStringLiteral("Nová"));
        TGuiTestApp::Control<QPushButton>(dialog, "bOK")->click();
    }));
    // The chapter is stored in the creator's chapter table under the shared book.
    QCOMPARE(Count(t.Fixture(), QStringLiteral("SELECT count(*) FROM Kapitoly_%1 WHERE ID_kniha=? AND Nazev_kapitola=?")
                                    .arg(petr),
                   {shared, QStringLiteral("Nová")}),
             1);
    // Nothing lands in the signed-in user's own chapter table.
    QCOMPARE(Count(t.Fixture(), QStringLiteral("SELECT count(*) FROM Kapitoly_%1").arg(eva)), 0);

    // Deleting an expression deletes it from the creator's table.
    QCOMPARE(Text(main, "lKapitola"), QStringLiteral("Sdílená -> Lekce"));
    // No answer is queued; the expression is deleted without a confirmation box, leaving 1 of the
    // 2 rows.
    Button(main, QStringLiteral("bVymazatVyraz"))->click();
    QCOMPARE(Count(t.Fixture(), QStringLiteral("SELECT count(*) FROM Vyrazy_%1 WHERE ID_kapitola=?").arg(petr), {lekce}),
             1);

    // Changing the book keeps its owner and creator; it is not among Eva's own books, so the first book is chosen.
    QVERIFY(WithDialog(Button(main, QStringLiteral("bUpravitKnihu")), [](QDialog* dialog) {
        // The dialog opens in edit mode, which its title shows.
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Upravit knihu"));
        TGuiTestApp::Control<QLineEdit>(dialog, "eNazevKnihy")->setText(QStringLiteral("Sdílená 2"));
        TGuiTestApp::Control<QPushButton>(dialog, "bOK")->click();
    }));
    // Uzivatel and ID_user must both still name the creator after the edit by another user.
    QSqlQuery row = t.Fixture().Exec(QStringLiteral("SELECT Nazev_kniha, Uzivatel, ID_user FROM Knihy WHERE Cislo=?"),
                                     {shared});
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toString(), QStringLiteral("Sdílená 2"));
    QCOMPARE(row.value(1).toInt(), petr);
    QCOMPARE(row.value(2).toInt(), petr);
    QCOMPARE(knihy->currentText(), QStringLiteral("Atlas"));
    QVERIFY(t.Messages().Shown().isEmpty());
}

// An expression whose answer is empty counts as no selected expression when deletion is asked for.
void tst_Hlavni::deleteExpression_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("the last expression") << QStringLiteral("dog") << true;
    // The row stays, and a warning about the missing expression is shown instead.
    QTest::newRow("an expression without answer") << QString() << false;
}

void tst_Hlavni::deleteExpression()
{
    QFETCH(QString, answer);
    QFETCH(bool, deleted);

    TGuiTestApp t;
    TTestFolder& f = t.Folder();
    const int eva = f.AddUser(QStringLiteral("Eva"));
    const int book = f.AddBook({.title = QStringLiteral("Kniha"), .owner = eva});
    const int first = f.AddChapter({.creator = eva, .book = book, .name = QStringLiteral("A")});
    const int expression = f.AddExpression({.creator = eva,
                                            .book = book,
                                            .chapter = first,
                                            .question = QStringLiteral("pes"),
                                            .answer = answer});
    // 999 rows in a second chapter B. Chapter A stays chosen with its one expression, so the total
    // is 1000, shown as "1 000".
    AddManyExpressions(t.Fixture(), eva, book,
                       f.AddChapter({.creator = eva, .book = book, .name = QStringLiteral("B")}), 999);
    QVERIFY(t.Start());
    TfrmHlavni* main = SignInEditing(t, QStringLiteral("Eva"));
    QCOMPARE(Text(main, "lPocetVyrazu"), QStringLiteral("1 000"));
    QCOMPARE(Text(main, "lPocetVyrazu2"), QStringLiteral("1"));

    // No answer is queued, since deletion of an expression asks no question.
    Button(main, QStringLiteral("bVymazatVyraz"))->click();
    const QString missing = QStringLiteral("Není vybrán žádný výraz.\nVyberte výraz ze seznamu nebo zadejte nový.");
    // Counts by number, so it tells exactly whether the one expression of chapter A is still
    // there.
    const int left = Count(t.Fixture(), QStringLiteral("SELECT count(*) FROM Vyrazy_%1 WHERE Cislo=?").arg(eva),
                           {expression});
    // Here the expression with the empty answer was refused, and the total stays unchanged.
    if (!deleted) {
        QCOMPARE(left, 1);
        QCOMPARE(t.Messages().Titles(), QStringList{QStringLiteral("Chybějící výraz")});
        QCOMPARE(t.Messages().Last().text, missing);
        QCOMPARE(t.Messages().Last().icon, TMessageIcon::Warning);
        QCOMPARE(Text(main, "lPocetVyrazu"), QStringLiteral("1 000"));
        return;
    }
    // Deleted without a question; the counts follow and the chapter's buttons stay.
    QCOMPARE(left, 0);
    QVERIFY(t.Messages().Shown().isEmpty());
    // The total is recounted after an expression deletion: 1000 − 1 = 999.
    QCOMPARE(Text(main, "lPocetVyrazu"), QStringLiteral("999"));
    QCOMPARE(Text(main, "lPocetVyrazu2"), QStringLiteral("0"));
    QCOMPARE(TGuiTestApp::Control<QTableView>(main, "dbgVyrazy")->model()->rowCount(), 0);
    QVERIFY(!Button(main, QStringLiteral("bZvuk"))->isEnabled());
    QVERIFY(!Button(main, QStringLiteral("sObrazek"))->isEnabled());
    // The delete button stays on for the now empty chapter; clicking it or SpeedButton3 only
    // yields the missing-expression warning.
    QVERIFY(Button(main, QStringLiteral("bVymazatVyraz"))->isEnabled());
    Button(main, QStringLiteral("SpeedButton3"))->click();
    QCOMPARE(t.Messages().Titles(), QStringList{QStringLiteral("Chybějící výraz")});
    QCOMPARE(t.Messages().Last().text, missing);
    QCOMPARE(Text(main, "lPocetVyrazu"), QStringLiteral("999"));
}

// Deleting a book removes its chapters, expressions and the profiles naming it, and nothing that
// belongs to other books or users.
void tst_Hlavni::deleteBookRemovesItsRowsAndProfiles()
{
    TGuiTestApp t;
    TTestFolder& f = t.Folder();
    const int eva = f.AddUser(QStringLiteral("Eva"));
    const int petr = f.AddUser(QStringLiteral("Petr"));
    // Two own books: "gone" is deleted, "stays" must survive.
    const int gone = f.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
    const int stays = f.AddBook({.title = QStringLiteral("Němčina"), .owner = eva});
    const int goneChapter = f.AddChapter({.creator = eva, .book = gone, .name = QStringLiteral("Lekce 1")});
    const int goneExpression = f.AddExpression({.creator = eva,
                                                .book = gone,
                                                .chapter = goneChapter,
                                                .question = QStringLiteral("dog"),
                                                .answer = QStringLiteral("pes")});
    f.AddExpression(
        {.creator = eva,
         .book = gone,
         .chapter = f.AddChapter({.creator = eva, .book = gone, .name = QStringLiteral("Lekce 2")}),
         .question = QStringLiteral("cat"),
         .answer = QStringLiteral("kočka")});
    f.AddExpression(
        {.creator = eva,
         .book = stays,
         .chapter = f.AddChapter({.creator = eva, .book = stays, .name = QStringLiteral("Lekce 1")}),
         .question = QStringLiteral("Hund"),
         .answer = QStringLiteral("pes")});
    // Petr's tables hold rows with the same numbers; they belong to his book and stay.
    const int petrBook = f.AddBook({.title = QStringLiteral("Petrova"), .owner = petr});
    f.AddExpression(
        {.creator = petr,
         .book = petrBook,
         .chapter = f.AddChapter({.creator = petr, .book = petrBook, .name = QStringLiteral("Lekce 1")}),
         .question = QStringLiteral("x"),
         .answer = QStringLiteral("y")});
    // A log row for an expression of the deleted book; it is still counted in Zkouseni afterwards.
    f.AddLogRow({.user = eva,
                 .creator = eva,
                 .expression = goneExpression,
                 .date = QDate(2026, 12, 1),
                 .correct = true});

    // Eva's profiles: two name the book (one with a section name that is no plain file name), others do not.
    const QString settings = f.Path(QStringLiteral("settings"));
    // A profile with a description, which writes the file popis_<user>/Slovíčka.txt under the
    // settings folder.
    f.AddProfile({.user = eva,
                  .name = QStringLiteral("Slovíčka"),
                  .book = gone,
                  .description = QStringLiteral("popis")});
    // The path built from this profile name would reach settings/venku.txt; that file must still
    // exist after the deletion.
    f.AddProfile({.user = eva, .name = QStringLiteral("../venku"), .book = gone});
    f.AddProfile({.user = eva,
                  .name = QStringLiteral("Němčina"),
                  .book = stays,
                  .description = QStringLiteral("popis")});
    // A section whose book value is the book number with a trailing letter; it must survive,
    // because it does not name the book.
    TIniFile(settings + QStringLiteral("/%1.ini").arg(eva))
        .WriteString(QStringLiteral("Poškozený"), QStringLiteral("Kniha"), QStringLiteral("%1x").arg(gone));
    const QString goneDescription = settings + QStringLiteral("/popis_%1/Slovíčka.txt").arg(eva);
    const QString staysDescription = settings + QStringLiteral("/popis_%1/Němčina.txt").arg(eva);
    const QString outside = settings + QStringLiteral("/venku.txt");
    QFile outsideFile(outside);
    QVERIFY(outsideFile.open(QIODevice::WriteOnly));
    outsideFile.write("popis");
    outsideFile.close();
    QVERIFY(QFile::exists(goneDescription) && QFile::exists(staysDescription));
    // A profile of the other user that names eva's book; his ini file keeps it.
    f.AddProfile({.user = petr, .name = QStringLiteral("Jeho"), .book = gone});

    QVERIFY(t.Start());
    TfrmHlavni* main = SignInEditing(t, QStringLiteral("Eva"));
    // Angličtina sorts before Němčina, so the book to be deleted is the chosen one.
    QCOMPARE(TGuiTestApp::Control<QComboBox>(main, "cbKnihy")->currentText(), QStringLiteral("Angličtina"));
    // Reload marks are cleared first, so the checks at the end see only marks set by this
    // deletion.
    ClearReloadMarks(t);

    auto books = [&] { return Count(t.Fixture(), QStringLiteral("SELECT count(*) FROM Knihy")); };
    auto rows = [&](int user, const char* table) {
        return Count(t.Fixture(), QStringLiteral("SELECT count(*) FROM %1_%2").arg(QLatin1String(table)).arg(user));
    };

    // No keeps everything.
    Button(main, QStringLiteral("bVymazatKnihu"))->click();
    // Nothing is queued, so the confirmation box gets No.
    QCOMPARE(t.Messages().Titles(), QStringList{QStringLiteral("Vymazat knihu")});
    QCOMPARE(t.Messages().Last().text,
             QStringLiteral("Opravdu si přejete vymazat knihu Angličtina?\nSmazáním knihy zároveň vymažete její "
                            "kapitoly, výrazy a také zkoušecí profily, ve kterých je tato kniha nastavena."));
    QCOMPARE(t.Messages().Last().icon, TMessageIcon::Question);
    QCOMPARE(t.Messages().Last().buttons, TMessageButtons::YesNo);
    // Three books: the two of eva and one of the other user.
    QCOMPARE(books(), 3);
    QCOMPARE(rows(eva, "Vyrazy"), 3);

    // The recorded boxes are cleared, so Titles lists only the box of the second attempt.
    t.Messages().Clear();
    t.Messages().QueueAnswer(TMessageAnswer::Yes);
    Button(main, QStringLiteral("bVymazatKnihu"))->click();
    QCOMPARE(t.Messages().Titles(), QStringList{QStringLiteral("Vymazat knihu")});
    QCOMPARE(books(), 2);
    QCOMPARE(Count(t.Fixture(), QStringLiteral("SELECT count(*) FROM Knihy WHERE Cislo=?"), {gone}), 0);
    QCOMPARE(Count(t.Fixture(), QStringLiteral("SELECT count(*) FROM Kapitoly_%1 WHERE ID_kniha=?").arg(eva), {gone}), 0);
    QCOMPARE(Count(t.Fixture(), QStringLiteral("SELECT count(*) FROM Vyrazy_%1 WHERE ID_kniha=?").arg(eva), {gone}), 0);
    // One chapter and one expression of eva remain, both of the book that stays.
    QCOMPARE(rows(eva, "Kapitoly"), 1);
    QCOMPARE(rows(eva, "Vyrazy"), 1);
    // The other user's rows share numbers with the deleted ones, yet stay.
    QCOMPARE(rows(petr, "Kapitoly"), 1);
    QCOMPARE(rows(petr, "Vyrazy"), 1);
    // The log row of the deleted expression stays.
    QCOMPARE(rows(eva, "Zkouseni"), 1);

    const TIniFile after(settings + QStringLiteral("/%1.ini").arg(eva));
    // Only the sections naming the deleted book are removed; Němčina and the damaged section stay.
    QCOMPARE(after.ReadSections(), (QStringList{QStringLiteral("Němčina"), QStringLiteral("Poškozený")}));
    // The description file of the removed profile is deleted, and the other one stays.
    QVERIFY(!QFile::exists(goneDescription));
    QVERIFY(QFile::exists(staysDescription));
    QVERIFY(QFile::exists(outside));
    QCOMPARE(TIniFile(settings + QStringLiteral("/%1.ini").arg(petr)).ReadSections(), QStringList{QStringLiteral("Jeho")});

    // The list is read afresh and its first book chosen; the settings windows will reload their lists.
    auto* knihy = TGuiTestApp::Control<QComboBox>(main, "cbKnihy");
    // The book list is reloaded and holds only the remaining book, which is chosen with its first
    // chapter.
    QCOMPARE(Items(knihy), QStringList{QStringLiteral("Němčina")});
    QCOMPARE(Text(main, "lPocetVyrazu"), QStringLiteral("1"));
    QCOMPARE(Text(main, "lKapitola"), QStringLiteral("Němčina -> Lekce 1"));
    // Both settings windows that list books are marked to reload.
    QVERIFY(t.App().Navigation().Marked(TReload::TestSettingsBooks));
    QVERIFY(t.App().Navigation().Marked(TReload::SmartSettingsBooks));
}

// For each delete button, the table whose deletes are refused, and the title and first lines of
// the expected error box.
void tst_Hlavni::failedDeletionChangesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("blockedTable");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("book") << QStringLiteral("bVymazatKnihu") << QStringLiteral("Knihy")
                          << QStringLiteral("Chyba při vymazání knihy")
                          << QStringLiteral("Nepodařilo se vymazat knihu.\nUkončete všechny aplikace, které by mohli "
                                            "používat databázi knih a zkuste to znovu.\n");
    // The table names end in _1, which holds only because the first user added gets number 1; the
    // test checks that before using them.
    QTest::newRow("chapter") << QStringLiteral("bVymazatKap") << QStringLiteral("Kapitoly_1")
                             << QStringLiteral("Chyba při vymazání kapitoly")
                             << QStringLiteral("Nepodařilo se vymazat kapitolu.\nUkončete všechny aplikace, které by "
                                               "mohli používat databázi kapitol a zkuste to znovu.\n");
    QTest::newRow("expression") << QStringLiteral("bVymazatVyraz") << QStringLiteral("Vyrazy_1")
                                << QStringLiteral("Chyba při vymazání výrazu")
                                << QStringLiteral("Nepodařilo se vymazat výraz.\nUkončete všechny aplikace, které by "
                                                  "mohli používat databázi výrazů a zkuste to znovu.\n");
}

void tst_Hlavni::failedDeletionChangesNothing()
{
    QFETCH(QString, button);
    QFETCH(QString, blockedTable);
    QFETCH(QString, title);
    QFETCH(QString, firstLine);

    TGuiTestApp t;
    TTestFolder& f = t.Folder();
    const int eva = f.AddUser(QStringLiteral("Eva"));
    // The blocked table names in the data rows depend on this number.
    QCOMPARE(eva, 1);
    const int book = f.AddBook({.title = QStringLiteral("Kniha"), .owner = eva});
    const int chapter = f.AddChapter({.creator = eva, .book = book, .name = QStringLiteral("Lekce")});
    f.AddExpression({.creator = eva,
                     .book = book,
                     .chapter = chapter,
                     .question = QStringLiteral("a"),
                     .answer = QStringLiteral("1")});
    f.AddExpression({.creator = eva,
                     .book = book,
                     .chapter = chapter,
                     .question = QStringLiteral("b"),
                     .answer = QStringLiteral("2")});
    // AddProfile returns the path of the profile's ini file, which is checked after the failed
    // deletion.
    const QString profiles = f.AddProfile({.user = eva, .name = QStringLiteral("Profil"), .book = book});
    // The table's last statement of the deletion fails, after the others have run.
    TEngineFixtures::RefuseDeletes(t.Folder(), blockedTable, QStringLiteral("blokace"));

    QVERIFY(t.Start());
    TfrmHlavni* main = SignInEditing(t, QStringLiteral("Eva"));
    // Yes is queued for the confirmation of a book or chapter deletion.
    t.Messages().QueueAnswer(TMessageAnswer::Yes);
    Button(main, button)->click();

    QCOMPARE(t.Messages().Last().title, title);
    // The error text is the row's first line followed by the same closing sentence for all three
    // cases.
    QCOMPARE(t.Messages().Last().text,
             firstLine + QStringLiteral("Bude-li se chyba vyskytovat opakovaně, kontaktujte nás, prosím, na adrese "
                                        "podpora@memorin.cz, abychom Vám pomohli tento problém vyřešit."));
    QCOMPARE(t.Messages().Last().icon, TMessageIcon::Error);
    // Every count equals the state before the click: one book, one chapter, two expressions, and
    // the profile section kept.
    QCOMPARE(Count(t.Fixture(), QStringLiteral("SELECT count(*) FROM Knihy")), 1);
    QCOMPARE(Count(t.Fixture(), QStringLiteral("SELECT count(*) FROM Kapitoly_1")), 1);
    QCOMPARE(Count(t.Fixture(), QStringLiteral("SELECT count(*) FROM Vyrazy_1")), 2);
    QCOMPARE(TIniFile(profiles).ReadSections(), QStringList{QStringLiteral("Profil")});
    // Both labels still show the counts from before the failed attempt.
    QCOMPARE(Text(main, "lPocetVyrazu"), QStringLiteral("2"));
    QCOMPARE(Text(main, "lPocetVyrazu2"), QStringLiteral("2"));

    // Once the obstacle is gone, the same deletion goes through: nothing was left half-done.
    TEngineFixtures::AllowDeletes(t.Folder(), blockedTable, QStringLiteral("blokace"));
    // A second attempt once the table accepts deletes again.
    t.Messages().QueueAnswer(TMessageAnswer::Yes);
    Button(main, button)->click();
    // Deleting one expression raises no box, so the last box is still the earlier error and 2 − 1
    // = 1 row remains. A book or chapter deletion first asks and then removes both expressions.
    QCOMPARE(t.Messages().Last().icon, button == QStringLiteral("bVymazatVyraz") ? TMessageIcon::Error
                                                                                  : TMessageIcon::Question);
    QCOMPARE(Count(t.Fixture(), QStringLiteral("SELECT count(*) FROM Vyrazy_1")),
             button == QStringLiteral("bVymazatVyraz") ? 1 : 0);
}

// Deleting a chapter removes it and its expressions, then chooses the next chapter.
void tst_Hlavni::deleteChapter()
{
    TGuiTestApp t;
    TTestFolder& f = t.Folder();
    const int eva = f.AddUser(QStringLiteral("Eva"));
    const int book = f.AddBook({.title = QStringLiteral("Kniha"), .owner = eva});
    const int first = f.AddChapter({.creator = eva, .book = book, .name = QStringLiteral("A")});
    const int second = f.AddChapter({.creator = eva, .book = book, .name = QStringLiteral("B")});
    f.AddExpression({.creator = eva,
                     .book = book,
                     .chapter = first,
                     .question = QStringLiteral("a"),
                     .answer = QStringLiteral("1")});
    f.AddExpression({.creator = eva,
                     .book = book,
                     .chapter = second,
                     .question = QStringLiteral("b"),
                     .answer = QStringLiteral("2")});
    QVERIFY(t.Start());
    TfrmHlavni* main = SignInEditing(t, QStringLiteral("Eva"));

    // Yes is queued for the confirmation; chapter A is chosen first, so it is the one deleted.
    t.Messages().QueueAnswer(TMessageAnswer::Yes);
    Button(main, QStringLiteral("bVymazatKap"))->click();
    QCOMPARE(t.Messages().Titles(), QStringList{QStringLiteral("Vymazat kapitolu")});
    QCOMPARE(t.Messages().Last().text, QStringLiteral("Opravdu si přejete vymazat kapitolu A?\nSmazáním kapitoly "
                                                      "zároveň vymažete její výrazy."));
    // Only chapter B remains, and its one expression stays.
    QCOMPARE(Count(t.Fixture(), QStringLiteral("SELECT count(*) FROM Kapitoly_%1").arg(eva)), 1);
    QCOMPARE(Count(t.Fixture(), QStringLiteral("SELECT count(*) FROM Vyrazy_%1 WHERE ID_kapitola=?").arg(eva), {first}),
             0);
    QCOMPARE(Count(t.Fixture(), QStringLiteral("SELECT count(*) FROM Vyrazy_%1").arg(eva)), 1);
    QCOMPARE(Text(main, "lKapitola"), QStringLiteral("Kniha -> B"));
    QCOMPARE(Text(main, "lPocetVyrazu2"), QStringLiteral("1"));
    // The total is not recounted by a chapter deletion.
    QCOMPARE(Text(main, "lPocetVyrazu"), QStringLiteral("2"));

    // The last chapter gone, the chapter and expression buttons are off and the book's stay on.
    t.Messages().QueueAnswer(TMessageAnswer::Yes);
    // The second deletion removes B, the last chapter, and its expression.
    Button(main, QStringLiteral("bVymazatKap"))->click();
    QCOMPARE(Count(t.Fixture(), QStringLiteral("SELECT count(*) FROM Vyrazy_%1").arg(eva)), 0);
    QCOMPARE(Text(main, "lKapitola"), QStringLiteral("Kniha -> "));
    for (const QString& name : kChapterButtons)
        QVERIFY2(!Button(main, name)->isEnabled(), qPrintable(name));
    for (const QString& name : kBookButtons)
        QVERIFY2(Button(main, name)->isEnabled(), qPrintable(name));
}

// The stored header layout: missing, empty, unreadable bytes, or a real saved state. Only the last
// is restored.
void tst_Hlavni::columnLayout_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("restored");
    QTest::newRow("no file") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray("") << false;
    static const char garbage[] = "\x00\x00\x00\xff\x00\x00\x00\x0c not a layout";
    QTest::newRow("garbage") << QByteArray(garbage, sizeof(garbage) - 1) << false;
    // "saved" is a marker; the test body replaces it with a real saveState before writing the
    // file.
    QTest::newRow("saved layout") << QByteArray("saved") << true;
}

void tst_Hlavni::columnLayout()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, restored);

    TGuiTestApp t;
    TTestFolder& f = t.Folder();
    const int eva = f.AddUser(QStringLiteral("Eva"));
    const int book = f.AddBook({.title = QStringLiteral("Kniha"), .owner = eva});
    f.AddExpression({.creator = eva,
                     .book = book,
                     .chapter = f.AddChapter({.creator = eva, .book = book, .name = QStringLiteral("Lekce")}),
                     .question = QStringLiteral("a"),
                     .answer = QStringLiteral("1")});
    // The file where the main window keeps the expression header's layout.
    const QString path = f.Path(QStringLiteral("config_db/main.dat"));
    QDir().mkpath(f.Path(QStringLiteral("config_db")));
    if (file == "saved") {
        // A layout of an earlier session: the answer first and wider, the picture column hidden, and the question
        // column hidden by a book without text questions.
        TExpressionModel model;
        QTableView view;
        view.setModel(&model);
        QHeaderView* h = view.horizontalHeader();
        h->setSectionsMovable(true);
        // Hides the internal columns and also the question column, which the window must show
        // again for a book with text questions.
        for (int column : {TExpressionModel::Cislo, TExpressionModel::ID_kapitola, TExpressionModel::Posledni_zkouseni,
                           TExpressionModel::Pocet_zkouseni, TExpressionModel::Spravne, TExpressionModel::Poznamka,
                           TExpressionModel::Zvuk, TExpressionModel::Obrazek, TExpressionModel::Text_otazka})
            h->hideSection(column);
        h->resizeSection(TExpressionModel::Text_otazka, 160);
        h->resizeSection(TExpressionModel::ZvukL, 50);
        // Moves the answer column to visual position 0, then widens it to 222.
        h->moveSection(h->visualIndex(TExpressionModel::Odpoved), 0);
        h->resizeSection(TExpressionModel::Odpoved, 222);
        h->hideSection(TExpressionModel::ObrazekL);
        file = h->saveState();
    }
    // isNull separates "no file" (a null array) from "empty file" (QByteArray("") is not null), so
    // the empty case still writes a file of zero bytes.
    if (!file.isNull()) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }

    QVERIFY(t.Start());
    TfrmHlavni* main = SignInEditing(t, QStringLiteral("Eva"));
    QHeaderView* header = TGuiTestApp::Control<QTableView>(main, "dbgVyrazy")->horizontalHeader();
    // The question column is shown despite the saved hidden state, because book Kniha has text
    // questions.
    QVERIFY(!header->isSectionHidden(TExpressionModel::Text_otazka));
    QVERIFY(header->isSectionHidden(TExpressionModel::Cislo));
    QVERIFY(header->isSectionHidden(TExpressionModel::Poznamka));
    // These sizes hold in every case, so they are also the sizes used without a restored layout.
    QCOMPARE(header->sectionSize(TExpressionModel::Text_otazka), 160);
    QCOMPARE(header->sectionSize(TExpressionModel::ZvukL), 50);
    if (restored) {
        QCOMPARE(header->visualIndex(TExpressionModel::Odpoved), 0);
        QCOMPARE(header->sectionSize(TExpressionModel::Odpoved), 222);
        QVERIFY(header->isSectionHidden(TExpressionModel::ObrazekL));
    } else {
        // Without a restored layout the question comes before the answer, and the answer and
        // picture columns get 160 and 50.
        QVERIFY(header->visualIndex(TExpressionModel::Text_otazka) < header->visualIndex(TExpressionModel::Odpoved));
        QCOMPARE(header->sectionSize(TExpressionModel::Odpoved), 160);
        QVERIFY(!header->isSectionHidden(TExpressionModel::ObrazekL));
        QCOMPARE(header->sectionSize(TExpressionModel::ObrazekL), 50);
    }
    QVERIFY(t.Messages().Shown().isEmpty());

    // Changing user saves what the user made of the columns.
    header->moveSection(header->visualIndex(TExpressionModel::ZvukL), 0);
    // Moves the sound column to the front and resizes the question column, so the saved state
    // differs from the one loaded.
    header->resizeSection(TExpressionModel::Text_otazka, 133);
    // Changing user writes the layout file, which is read back into a fresh view to check it.
    Button(main, QStringLiteral("sbZmenitUzivatele"))->click();
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    TExpressionModel model;
    QTableView view;
    view.setModel(&model);
    // restoreState returns false for data that is no saved header state, so true proves a valid
    // file was written.
    QVERIFY(view.horizontalHeader()->restoreState(saved.readAll()));
    QCOMPARE(view.horizontalHeader()->visualIndex(TExpressionModel::ZvukL), 0);
    QCOMPARE(view.horizontalHeader()->sectionSize(TExpressionModel::Text_otazka), 133);
}

void tst_Hlavni::placementAndMinimumSize()
{
    TGuiTestApp t;
    t.Folder().AddUser(QStringLiteral("Eva"));
    // The window placement is read from the "tester" section of Options.ini; the section is
    // written before Start so the window opens at 900×700.
    TIniFile options(t.Folder().Path(QStringLiteral("Options.ini")));
    const QString section = QStringLiteral("tester");
    options.WriteBool(section, QStringLiteral("Maximized"), false);
    options.WriteInteger(section, QStringLiteral("Width"), 900);
    options.WriteInteger(section, QStringLiteral("Height"), 700);
    QVERIFY(t.Start());
    TfrmHlavni* main = SignInEditing(t, QStringLiteral("Eva"));
    QVERIFY(!main->isMaximized());
    QCOMPARE(main->size(), QSize(900, 700));
    // Resizing below the minimum size of 785×600 is clamped to it.
    QCOMPARE(main->minimumSize(), QSize(785, 600));
    main->resize(300, 200);
    QCOMPARE(main->size(), QSize(785, 600));

    // Hiding the window stores its size; a maximised window stores only that.
    main->resize(1000, 650);
    // Changing user hides the window and writes its placement back.
    Button(main, QStringLiteral("sbZmenitUzivatele"))->click();
    QVERIFY(!main->isVisible());
    QVERIFY(t.App().frmPrihlaseni()->isVisible());
    // Each read passes the opposite default, so the result proves a stored value.
    QCOMPARE(options.ReadBool(section, QStringLiteral("Maximized"), true), false);
    QCOMPARE(options.ReadBool(section, QStringLiteral("Minimized"), true), false);
    QCOMPARE(options.ReadInteger(section, QStringLiteral("Width")), 1000);
    QCOMPARE(options.ReadInteger(section, QStringLiteral("Height")), 650);
    // The name of the user who was signed in is stored too.
    QCOMPARE(options.ReadString(section, QStringLiteral("User")), QStringLiteral("Eva"));

    // With Maximized set, the next sign-in opens maximized; on leaving, only the flag is stored
    // and the width stays 1000.
    options.WriteBool(section, QStringLiteral("Maximized"), true);
    main = SignInEditing(t, QStringLiteral("Eva"));
    QVERIFY(main->isMaximized());
    Button(main, QStringLiteral("sbZmenitUzivatele"))->click();
    QCOMPARE(options.ReadBool(section, QStringLiteral("Maximized"), false), true);
    QCOMPARE(options.ReadInteger(section, QStringLiteral("Width")), 1000);
}

// A user without any book can only add a book.
void tst_Hlavni::changeUserCloseAndHelp()
{
    TGuiTestApp t;
    t.Folder().AddUser(QStringLiteral("Eva"));
    t.Folder().AddUser(QStringLiteral("Petr"));
    QVERIFY(t.Start());
    TfrmHlavni* main = SignInEditing(t, QStringLiteral("Eva"));
    QVERIFY(main->isVisible());
    // No book at all: only adding a book is possible.
    QVERIFY(TGuiTestApp::Control<QComboBox>(main, "cbKnihy")->count() == 0);
    QCOMPARE(Text(main, "lPocetVyrazu"), QStringLiteral("0"));
    QVERIFY(Button(main, QStringLiteral("bPridatKnihu"))->isEnabled());
    // Both groups of book and chapter buttons are off when there is no book.
    for (const QString& name : kBookButtons + kChapterButtons)
        QVERIFY2(!Button(main, name)->isEnabled(), qPrintable(name));

    Button(main, QStringLiteral("sbNapoveda"))->click();
    // The help button opens Help/help.html from the folder; the document opener records the path
    // instead of launching it.
    QCOMPARE(t.Folder().Documents().opened, QStringList{t.Folder().Path(QStringLiteral("Help/help.html"))});

    // Closing the window goes back to the start window; the next user sees their own name.
    main->close();
    // Closing the window shows the sign-in window again instead of quitting.
    QVERIFY(!main->isVisible());
    QVERIFY(t.App().frmPrihlaseni()->isVisible());
    main = SignInEditing(t, QStringLiteral("Petr"));
    QVERIFY(main->isVisible());
    QCOMPARE(Text(main, "eUzivatel"), QStringLiteral("Petr"));
    QVERIFY(t.Messages().Shown().isEmpty());
}

// QTEST_MAIN creates a full widget application, which these tests need for their windows.
QTEST_MAIN(tst_Hlavni)
#include "tst_hlavni.moc"
