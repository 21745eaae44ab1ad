/*
 * Tests the book archive dialog opened from the editing main window. Its left grid lists books in
 * use and its right grid archived ones, and moving a book between them changes Knihy.Archivovana.
 * Each test builds its own TGuiTestApp, fills it with Populate, starts it and signs a user in
 * before opening the dialog. After the dialog closes, the test checks the database, the main
 * window's book combo box and the reload marks. Other cases cover closing without a move, pressing
 * the move button on an empty list, and the size and column layout remembered between openings.
 */
#include "TLibraryTestKit.h"
#include "app/TfrmCekaci.h"
#include "library/TfrmArchiv.h"
#include "platform/TIniFile.h"

#include <QFile>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

using namespace LibraryTestKit;

class tst_Archiv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lists_data();
    void lists();
    void archivingTheCurrentBook();
    void restoringByDoubleClick();
    void closingWithoutMoveLeavesMainWindow();
    void moveFromEmptyListChangesNothing();
    void placementAndColumnsRemembered();

private:
    // Record numbers handed out by the test folder, so checks compare against the numbers actually
    // assigned instead of assumed values.
    struct World
    {
        int eva = 0, adam = 0;
        int alfa = 0, beta = 0, oldOne = 0, adamsShared = 0, adamsView = 0;
    };
    // Eva owns two books in use and one archived. Adam owns one book shared for editing and one
    // shared for viewing only. Only Alfa and Beta get a chapter, each holding one expression.
    static World Populate(TGuiTestApp& t)
    {
        TTestFolder& f = t.Folder();
        World w;
        w.eva = f.AddUser(QStringLiteral("Eva"));
        w.adam = f.AddUser(QStringLiteral("Adam"));
        w.alfa = f.AddBook({.title = QStringLiteral("Alfa"), .owner = w.eva});
        w.beta = f.AddBook({.title = QStringLiteral("Beta"), .owner = w.eva});
        w.oldOne = f.AddBook({.title = QStringLiteral("Stará"), .owner = w.eva, .archived = true});
        w.adamsShared = f.AddBook({.title = QStringLiteral("Adamova sdílená"), .owner = w.adam, .globalView = true,
                                   .globalEdit = true});
        w.adamsView = f.AddBook({.title = QStringLiteral("Adamova ke čtení"), .owner = w.adam, .globalView = true});
        for (int book : {w.alfa, w.beta})
            f.AddExpression(
                {.creator = w.eva,
                 .book = book,
                 .chapter = f.AddChapter({.creator = w.eva, .book = book, .name = QStringLiteral("1")}),
                 .question = QStringLiteral("q"),
                 .answer = QStringLiteral("a")});
        return w;
    }
    // Reads column 0 of every row in model order, so a comparison also checks the sorting.
    static QStringList Titles(QDialog* archive, const char* grid)
    {
        auto* view = TGuiTestApp::Control<QTableView>(archive, grid);
        QStringList titles;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            titles << view->model()->index(r, 0).data().toString();
        return titles;
    }
    // The same move button serves both grids, and the tests give focus to the grid to move from.
    // The row whose first column equals title becomes current; when no row matches, the selection
    // is left as it was.
    static void Select(QDialog* archive, const char* grid, const QString& title)
    {
        auto* view = TGuiTestApp::Control<QTableView>(archive, grid);
        view->setFocus();
        for (int r = 0; r < view->model()->rowCount(); ++r)
            if (view->model()->index(r, 0).data().toString() == title)
                view->setCurrentIndex(view->model()->index(r, 0));
    }
    static bool Archived(TGuiTestApp& t, int book)
    {
        // Any nonzero Archivovana value counts as archived.
        return Count(t.Fixture(), QStringLiteral("SELECT Archivovana FROM Knihy WHERE Cislo=?"), {book}) != 0;
    }
};

void tst_Archiv::lists_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("inUse");
    QTest::addColumn<QStringList>("archived");
    // Own books and books any user shares for editing; never books shared for viewing only.
    QTest::newRow("Eva") << QStringLiteral("Eva")
                         << QStringList{QStringLiteral("Adamova sdílená"), QStringLiteral("Alfa"), QStringLiteral("Beta")}
                         << QStringList{QStringLiteral("Stará")};
    // Adam sees both his own books, including the view-only one, and has nothing archived. Titles
    // in both lists come sorted by name.
    QTest::newRow("Adam") << QStringLiteral("Adam")
                          << QStringList{QStringLiteral("Adamova ke čtení"), QStringLiteral("Adamova sdílená")}
                          << QStringList{};
}

void tst_Archiv::lists()
{
    QFETCH(QString, user);
    QFETCH(QStringList, inUse);
    QFETCH(QStringList, archived);
    TGuiTestApp t;
    Populate(t);
    QVERIFY(t.Start());
    SignInEditing(t, user);
    QStringList seenLeft, seenRight;
    // The titles are captured inside the callback while the modal dialog is shown, and compared
    // only after WithDialog returns.
    QVERIFY(WithDialog([&] { t.App().frmArchiv()->Open(); }, [&](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Archiv knih"));
        seenLeft = Titles(d, "dbgOstatni");
        seenRight = Titles(d, "dbgArchivovane");
    }));
    QCOMPARE(seenLeft, inUse);
    QCOMPARE(seenRight, archived);
}

void tst_Archiv::archivingTheCurrentBook()
{
    TGuiTestApp t;
    const World w = Populate(t);
    QVERIFY(t.Start());
    TfrmHlavni* main = SignInEditing(t, QStringLiteral("Eva"));
    QCOMPARE(main->CurrentBook()->cislo, w.adamsView); // "Adamova ke čtení" comes first
    auto* books = TGuiTestApp::Control<QComboBox>(main, "cbKnihy");
    books->setCurrentIndex(books->findText(QStringLiteral("Alfa")));
    QCOMPARE(main->CurrentBook()->cislo, w.alfa);
    // From here on, any reload mark found was set by the archiving below.
    ClearReloadMarks(t);

    // Moves Alfa, the current book, and Adam's book shared for editing. The right grid then lists
    // all three archived titles in name order, including Stará from before.
    QVERIFY(WithDialog(TGuiTestApp::Control<QToolButton>(main, "sbArchiv"), [&](QDialog* d) {
        Select(d, "dbgOstatni", QStringLiteral("Alfa"));
        TGuiTestApp::Control<QToolButton>(d, "SpeedButton1")->click();
        Select(d, "dbgOstatni", QStringLiteral("Adamova sdílená"));
        TGuiTestApp::Control<QToolButton>(d, "SpeedButton1")->click();
        QCOMPARE(Titles(d, "dbgOstatni"), QStringList{QStringLiteral("Beta")});
        QCOMPARE(Titles(d, "dbgArchivovane"),
                 (QStringList{QStringLiteral("Adamova sdílená"), QStringLiteral("Alfa"), QStringLiteral("Stará")}));
        // The focus stays where the book came from.
        QCOMPARE(d->focusWidget(), TGuiTestApp::Control<QTableView>(d, "dbgOstatni"));
        // Closing with reject keeps the moves, as the database checks below show.
        d->reject();
    }));
    QVERIFY(Archived(t, w.alfa));
    QVERIFY(Archived(t, w.adamsShared));
    // The combo box is rebuilt without the archived books. Because Alfa was current, the first
    // remaining book, Adam's view-only one, becomes current again.
    QCOMPARE(Items(books), (QStringList{QStringLiteral("Adamova ke čtení"), QStringLiteral("Beta")}));
    QCOMPARE(main->CurrentBook()->cislo, w.adamsView);
    QCOMPARE(main->TotalExpressions(), 1);
    QVERIFY(t.App().Navigation().Marked(TReload::TestSettingsBooks));
    QVERIFY(t.App().Navigation().Marked(TReload::SmartSettingsBooks));
    QVERIFY(main->isVisible());
    // The window from frmCekaci must not be left showing after the rebuild.
    QVERIFY(!t.App().frmCekaci()->isVisible());

    // The book shared for editing is gone for its owner too.
    t.Fixture().taKnihy().Close();
    // Built from the fixture for Adam: only his view-only book remains in use.
    const TBookList adams = t.Fixture().FillBookList(w.adam);
    QCOMPARE(adams.books.size(), 1);
    QCOMPARE(adams.books.first().nazevKniha, QStringLiteral("Adamova ke čtení"));
}

void tst_Archiv::restoringByDoubleClick()
{
    TGuiTestApp t;
    const World w = Populate(t);
    QVERIFY(t.Start());
    TfrmHlavni* main = SignInEditing(t, QStringLiteral("Eva"));
    auto* books = TGuiTestApp::Control<QComboBox>(main, "cbKnihy");
    books->setCurrentIndex(books->findText(QStringLiteral("Beta")));
    QVERIFY(WithDialog([&] { t.App().frmArchiv()->Open(); }, [&](QDialog* d) {
        auto* grid = TGuiTestApp::Control<QTableView>(d, "dbgArchivovane");
        // A click on the only archived row, Stará, selects it, and the double click restores it,
        // leaving the right grid empty.
        const QRect cell = grid->visualRect(grid->model()->index(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(Titles(d, "dbgArchivovane").isEmpty());
        d->reject();
    }));
    QVERIFY(!Archived(t, w.oldOne));
    QVERIFY(Items(books).contains(QStringLiteral("Stará")));
    // The current book stays current when it is still listed.
    QCOMPARE(main->CurrentBook()->cislo, w.beta);
}

void tst_Archiv::closingWithoutMoveLeavesMainWindow()
{
    TGuiTestApp t;
    const World w = Populate(t);
    QVERIFY(t.Start());
    TfrmHlavni* main = SignInEditing(t, QStringLiteral("Eva"));
    auto* books = TGuiTestApp::Control<QComboBox>(main, "cbKnihy");
    books->setCurrentIndex(books->findText(QStringLiteral("Beta")));
    // A book added behind the main window's back shows only when the list is rebuilt.
    t.Folder().AddBook({.title = QStringLiteral("Nová"), .owner = w.eva});
    ClearReloadMarks(t);
    // Rejected with no move, so the combo box is not rebuilt: Nová stays absent, Beta stays
    // current and no reload mark is set.
    QVERIFY(WithDialog([&] { t.App().frmArchiv()->Open(); }, [](QDialog* d) { d->reject(); }));
    QVERIFY(!Items(books).contains(QStringLiteral("Nová")));
    QCOMPARE(main->CurrentBook()->cislo, w.beta);
    QVERIFY(!t.App().Navigation().Marked(TReload::TestSettingsBooks));
}

void tst_Archiv::moveFromEmptyListChangesNothing()
{
    TGuiTestApp t;
    // Adam alone, with one book and nothing archived, so the right grid is empty.
    const int adam = t.Folder().AddUser(QStringLiteral("Adam"));
    t.Folder().AddBook({.title = QStringLiteral("Jediná"), .owner = adam});
    QVERIFY(t.Start());
    SignInEditing(t, QStringLiteral("Adam"));
    bool changed = true;
    QVERIFY(WithDialog([&] { t.App().frmArchiv()->Open(); }, [&](QDialog* d) {
        // Focusing the empty archived grid makes the move button act on it. Changed() must stay
        // false, and no book may end up archived.
        TGuiTestApp::Control<QTableView>(d, "dbgArchivovane")->setFocus();
        TGuiTestApp::Control<QToolButton>(d, "SpeedButton1")->click();
        changed = t.App().frmArchiv()->Changed();
        d->reject();
    }));
    QVERIFY(!changed);
    // Dialect().IsSet builds the test for a set Archivovana in the fixture's SQL dialect, and the
    // count must be zero.
    QCOMPARE(Count(t.Fixture(), QStringLiteral("SELECT count(*) FROM Knihy WHERE %1")
                                    .arg(t.Fixture().Dialect().IsSet(QStringLiteral("Archivovana")))),
             0);
}

void tst_Archiv::placementAndColumnsRemembered()
{
    TGuiTestApp t;
    Populate(t);
    QVERIFY(t.Start());
    SignInEditing(t, QStringLiteral("Eva"));
    QSize firstSize;
    QVERIFY(WithDialog([&] { t.App().frmArchiv()->Open(); }, [&](QDialog* d) {
        firstSize = d->size();
        d->resize(700, 500);
        TGuiTestApp::Control<QTableView>(d, "dbgOstatni")->setColumnWidth(0, 321);
        d->reject();
    }));
    // 603 by 587 is the size on the first opening, before any placement was stored.
    QCOMPARE(firstSize, QSize(603, 587));
    // The size goes to section tester of Options.ini as Width3 and Height3. The grids' layouts go
    // to archive1.dat and archive2.dat under config_db.
    const TIniFile options(t.Folder().Path(QStringLiteral("Options.ini")));
    QCOMPARE(options.ReadInteger(QStringLiteral("tester"), QStringLiteral("Width3")), 700);
    QCOMPARE(options.ReadInteger(QStringLiteral("tester"), QStringLiteral("Height3")), 500);
    QVERIFY(QFile::exists(t.Folder().Path(QStringLiteral("config_db/archive1.dat"))));
    QVERIFY(QFile::exists(t.Folder().Path(QStringLiteral("config_db/archive2.dat"))));

    int width = 0;
    QSize secondSize;
    QVERIFY(WithDialog([&] { t.App().frmArchiv()->Open(); }, [&](QDialog* d) {
        secondSize = d->size();
        width = TGuiTestApp::Control<QTableView>(d, "dbgOstatni")->columnWidth(0);
        d->reject();
    }));
    // The second opening restores the stored size and the first column's width of 321.
    QCOMPARE(secondSize, QSize(700, 500));
    QCOMPARE(width, 321);

    // A damaged layout file is ignored.
    QFile damaged(t.Folder().Path(QStringLiteral("config_db/archive1.dat")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // The layout file is overwritten with bytes that are no layout. The dialog must still open,
    // with one column visible in the grid.
    damaged.write("nesmysl");
    damaged.close();
    int visibleColumns = 0;
    QVERIFY(WithDialog([&] { t.App().frmArchiv()->Open(); }, [&](QDialog* d) {
        auto* grid = TGuiTestApp::Control<QTableView>(d, "dbgOstatni");
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            visibleColumns += grid->isColumnHidden(c) ? 0 : 1;
        d->reject();
    }));
    QCOMPARE(visibleColumns, 1);
}

QTEST_MAIN(tst_Archiv)
#include "tst_archiv.moc"
