/*
 * Qt Test cases for the dialog that adds or renames a chapter, driven through the main window of a
 * user signed in for editing. Each test builds a fresh Library fixture and starts the app. It then
 * opens the dialog with a button or a double click, types a name and presses OK inside WithDialog.
 * Finally it checks the message boxes shown, the rows in the user's chapter table and the chapter
 * the main window has chosen. refusals and addKeepsTheChosenChapter run once per row of their
 * _data methods.
 */
#include "TLibraryTestKit.h"
#include "library/TfrmPridatKapitolu.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace LibraryTestKit;

namespace {

// Eva's books Angličtina (chapters Lekce 1 and Lekce 2) and Němčina (Lekce 1 and Slovesa), in her tables.
struct Library
{
    // The application under test; the folder that seeds data and the fixture that queries it are
    // reached through it.
    TGuiTestApp t;
    // IDs returned by the folder helpers; the user's ID also names the per-user table
    // Kapitoly_<id> queried below.
    int eva = 0;
    int anglictina = 0;
    int nemcina = 0;
    int lekce1 = 0;
    int lekce2 = 0;
    int nemeckaLekce = 0;
    TfrmHlavni* main = nullptr;
    QTableView* kapitoly = nullptr;

    Library()
    {
        TTestFolder& f = t.Folder();
        eva = f.AddUser(QStringLiteral("Eva"));
        anglictina = f.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
        nemcina = f.AddBook({.title = QStringLiteral("Němčina"), .owner = eva});
        // Lekce 2 is inserted before Lekce 1, yet the tests expect Lekce 1 in row 0 and as the
        // first chosen chapter, so the grid's order does not follow insertion order.
        lekce2 = f.AddChapter({.creator = eva, .book = anglictina, .name = QStringLiteral("Lekce 2")});
        lekce1 = f.AddChapter({.creator = eva, .book = anglictina, .name = QStringLiteral("Lekce 1")});
        nemeckaLekce = f.AddChapter({.creator = eva, .book = nemcina, .name = QStringLiteral("Lekce 1")});
        f.AddChapter({.creator = eva, .book = nemcina, .name = QStringLiteral("Slovesa")});
    }
    // Returns false if the app fails to start or if sign-in or the chapter grid lookup yields
    // null; each test checks this before touching main or kapitoly.
    bool Start()
    {
        if (!t.Start())
            return false;
        main = SignInEditing(t, QStringLiteral("Eva"));
        kapitoly = TGuiTestApp::Control<QTableView>(main, "dbgKapitoly");
        return main && kapitoly;
    }
    QAbstractButton* Opener(bool edit) const
    {
        return main->findChild<QAbstractButton*>(edit ? QStringLiteral("bUpravitKap") : QStringLiteral("bPridatKap"));
    }
    // Reads the name straight from the table, bypassing the UI; the IDs from AddChapter are
    // matched against the Cislo column.
    QString ChapterName(int cislo)
    {
        return t.Fixture()
            .Scalar(QStringLiteral("SELECT Nazev_kapitola FROM Kapitoly_%1 WHERE Cislo=?").arg(eva), {cislo})
            .toString();
    }
    // Counts the user's chapters across both books, 4 after seeding.
    int Chapters() { return Count(t.Fixture(), QStringLiteral("SELECT count(*) FROM Kapitoly_%1").arg(eva)); }
    QString Caption() const { return TGuiTestApp::Control<QLabel>(main, "lKapitola")->text(); }
};

// Fills the name field and presses OK; on a refusal the dialog stays open, which the tests check.
void Save(QDialog* dialog, const QString& name)
{
    TGuiTestApp::Control<QLineEdit>(dialog, "eNazevKapitoly")->setText(name);
    TGuiTestApp::Control<QPushButton>(dialog, "bOK")->click();
}

} // namespace

class tst_PridatKapitolu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusals_data();
    void refusals();
    void addKeepsTheChosenChapter_data();
    void addKeepsTheChosenChapter();
    void renameFindsTheChapterByBookAndOldName();
};

// edit picks which button opens the dialog, name is typed into it, and title and text describe the
// single message expected.
void tst_PridatKapitolu::refusals_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString duplicate = QStringLiteral("Kapitola s tímto názvem již existuje.\nZadejte jiný název kapitoly.");
    QTest::newRow("add, empty") << false << QString() << QStringLiteral("Název kapitoly")
                                << QStringLiteral("Nevyplnili jste název kapitoly.\nZadejte název; pokud nechcete "
                                                  "přidat kapitolu, stiskněte na formuláři tlačítko Storno.");
    QTest::newRow("edit, empty") << true << QString() << QStringLiteral("Název kapitoly")
                                 << QStringLiteral("Nevyplnili jste název kapitoly.\nZadejte název; pokud nechcete nic "
                                                   "měnit, stiskněte na formuláři tlačítko Storno.");
    // The name clashes with an existing chapter and also contains a quote, yet the quote message
    // is expected, so the character check comes before the duplicate check.
    QTest::newRow("quote before the duplicate") << false << QStringLiteral("Lekce 2\"") << QStringLiteral("Chybný znak")
                                                << QStringLiteral("V názvu kapitoly nelze použít znak uvozovky (\").\n"
                                                                  "Místo tohoto znaku můžete použít následující znak "
                                                                  "-  '.");
    QTest::newRow("add, a name of the book") << false << QStringLiteral("Lekce 2")
                                             << QStringLiteral("Duplicitní kapitola") << duplicate;
    // Renaming the chosen Lekce 1 to Lekce 2 clashes with the other chapter of the same book.
    QTest::newRow("edit, another chapter's name") << true << QStringLiteral("Lekce 2")
                                                  << QStringLiteral("Duplicitní kapitola") << duplicate;
}

// After a refusal the dialog must still be open with the typed text kept, exactly one Information
// message must have been shown, and the table must be unchanged.
void tst_PridatKapitolu::refusals()
{
    QFETCH(bool, edit);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, text);

    Library l;
    QVERIFY(l.Start());
    QCOMPARE(l.Caption(), QStringLiteral("Angličtina -> Lekce 1"));
    QVERIFY(WithDialog(l.Opener(edit), [&](QDialog* d) {
        Save(d, name);
        QVERIFY(d->isVisible());
        QCOMPARE(TGuiTestApp::Control<QLineEdit>(d, "eNazevKapitoly")->text(), name);
    }));
    QCOMPARE(l.t.Messages().Titles(), QStringList{title});
    QCOMPARE(l.t.Messages().Last().text, text);
    QCOMPARE(l.t.Messages().Last().icon, TMessageIcon::Information);
    QCOMPARE(l.Chapters(), 4);
    QCOMPARE(l.ChapterName(l.lekce1), QStringLiteral("Lekce 1"));
}

void tst_PridatKapitolu::addKeepsTheChosenChapter_data()
{
    QTest::addColumn<QString>("name");
    // Abeceda sorts ahead of the chosen chapter, so its row shifts; the chosen chapter is later
    // checked by number, not by row.
    QTest::newRow("sorted before the chosen one") << QStringLiteral("Abeceda");
    // Slovesa exists only in the other book, so acceptance shows that the duplicate check is per
    // book.
    QTest::newRow("a chapter name of another book") << QStringLiteral("Slovesa");
    QTest::newRow("apostrophes and SQL") << QStringLiteral("Lekce's'); DROP TABLE Kapitoly_1; --");
    QTest::newRow("Cyrillic") << QStringLiteral("Урок");
    QTest::newRow("300 characters") << QString(300, QLatin1Char('k'));
}

void tst_PridatKapitolu::addKeepsTheChosenChapter()
{
    QFETCH(QString, name);

    Library l;
    QVERIFY(l.Start());
    // The user chooses the second chapter.
    const QModelIndex second = l.kapitoly->model()->index(1, 0);
    QTest::mouseClick(l.kapitoly->viewport(), Qt::LeftButton, {}, l.kapitoly->visualRect(second).center());
    QCOMPARE(l.Caption(), QStringLiteral("Angličtina -> Lekce 2"));

    QVERIFY(WithDialog(l.Opener(false), [&](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Přidat kapitolu"));
        QVERIFY(TGuiTestApp::Control<QLineEdit>(d, "eNazevKapitoly")->text().isEmpty());
        Save(d, name);
        QVERIFY(!d->isVisible());
    }));
    QVERIFY(l.t.Messages().Shown().isEmpty());
    // Exactly one row in Angličtina must carry the new name; the apostrophe and SQL row shows the
    // name is stored verbatim.
    QCOMPARE(Count(l.t.Fixture(),
                   QStringLiteral("SELECT count(*) FROM Kapitoly_%1 WHERE ID_kniha=? AND Nazev_kapitola=?").arg(l.eva),
                   {l.anglictina, name}),
             1);
    QCOMPARE(l.Chapters(), 5);
    // The list shows the new chapter; the chosen one stays chosen.
    QCOMPARE(l.kapitoly->model()->rowCount(), 3);
    QCOMPARE(l.main->CurrentChapter()->cislo, l.lekce2);
    QCOMPARE(l.Caption(), QStringLiteral("Angličtina -> Lekce 2"));
}

void tst_PridatKapitolu::renameFindsTheChapterByBookAndOldName()
{
    Library l;
    QVERIFY(l.Start());

    // Opened by a double click on the chosen chapter; the old name is offered.
    const QPoint first = l.kapitoly->visualRect(l.kapitoly->model()->index(0, 0)).center();
    QVERIFY(WithDialog(
        [&] {
            // The single click chooses row 0 first; the double click then opens the dialog in
            // rename mode.
            QTest::mouseClick(l.kapitoly->viewport(), Qt::LeftButton, {}, first);
            QTest::mouseDClick(l.kapitoly->viewport(), Qt::LeftButton, {}, first);
        },
        [&](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Upravit kapitolu"));
            QCOMPARE(TGuiTestApp::Control<QLineEdit>(d, "eNazevKapitoly")->text(), QStringLiteral("Lekce 1"));
            Save(d, QStringLiteral("Úvod"));
            QVERIFY(!d->isVisible());
            // After the dialog closes, its title is back to the add title, so leaving rename mode
            // resets the dialog.
            QCOMPARE(d->windowTitle(), QStringLiteral("Přidat kapitolu"));
        }));
    QVERIFY(l.t.Messages().Shown().isEmpty());
    // Only the chapter of this book is renamed; Němčina's chapter of the same old name stays.
    QCOMPARE(l.ChapterName(l.lekce1), QStringLiteral("Úvod"));
    // Both books have a chapter named Lekce 1; only the one in the chosen book may change.
    QCOMPARE(l.ChapterName(l.nemeckaLekce), QStringLiteral("Lekce 1"));
    QCOMPARE(l.ChapterName(l.lekce2), QStringLiteral("Lekce 2"));
    QCOMPARE(l.main->CurrentChapter()->cislo, l.lekce1);
    QCOMPARE(l.Caption(), QStringLiteral("Angličtina -> Úvod"));

    // Keeping the name is accepted.
    QVERIFY(WithDialog(l.Opener(true), [&](QDialog* d) {
        QCOMPARE(TGuiTestApp::Control<QLineEdit>(d, "eNazevKapitoly")->text(), QStringLiteral("Úvod"));
        Save(d, QStringLiteral("Úvod"));
        QVERIFY(!d->isVisible());
    }));
    QVERIFY(l.t.Messages().Shown().isEmpty());
    QCOMPARE(l.ChapterName(l.lekce1), QStringLiteral("Úvod"));
    // After the rename closes, the shared dialog instance must again be in Add mode.
    QCOMPARE(l.t.App().frmPridatKapitolu()->CurrentMode(), TfrmPridatKapitolu::Mode::Add);
}

// Generates main, which creates the application and runs every private slot; the moc include is
// needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(tst_PridatKapitolu)
#include "tst_pridatkapitolu.moc"
