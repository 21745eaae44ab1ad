/*
 * Drives the book dialog through the main window of a started test application and checks both
 * what the dialog shows and what it writes to the Knihy table. The Library fixture seeds two users
 * and three books before Start, signs in as Eva for editing, and hands out the main-window buttons
 * that open the dialog in add or edit mode. Each test opens the dialog through WithDialog, fills
 * controls found by object name, and presses bOK or bStorno. Afterwards it compares the stored
 * rows, the messages shown, the main window's book list and the reload marks. Each data-driven
 * slot takes its rows from the _data slot of the same name.
 */
#include "TLibraryTestKit.h"
#include "data/TBookLanguages.h"
#include "data/TBookTable.h"
#include "library/TfrmPridatKnihu.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>

using namespace LibraryTestKit;

namespace {

// Shorthand used throughout for TGuiTestApp::Control, keyed by the control's object name; the
// template argument picks the widget type that is returned.
template <typename T> T* C(QWidget* dialog, const char* name)
{
    return TGuiTestApp::Control<T>(dialog, name);
}

// Sets the line edit's text directly with setText, so no key events are sent; QLineEdit still cuts
// the text to maxLength, which the 300-character row of acceptedNames relies on.
void Type(QWidget* dialog, const char* edit, const QString& text)
{
    C<QLineEdit>(dialog, edit)->setText(text);
}

// Clicks bOK; the tests then tell an accepted save from a refused one by whether the dialog is
// still visible.
void Ok(QWidget* dialog)
{
    C<QPushButton>(dialog, "bOK")->click();
}

// Reads the Knihy row numbered cislo into a fresh TBookRow; the result of TBookTable::ReadBook is
// not checked here.
TBookRow ReadBook(TDataStore& store, int cislo)
{
    TBookRow row;
    TBookTable::ReadBook(store, cislo, row);
    return row;
}

// The newest book is taken as the largest Cislo. Tests use it to find the row the dialog just
// inserted, and they compare it before and after a refusal to prove that nothing was inserted.
// toInt turns a NULL maximum into 0.
int LastBook(TDataStore& store)
{
    return store.Scalar(QStringLiteral("SELECT max(Cislo) FROM Knihy")).toInt();
}

// Eva with her book Angličtina (chosen first) and an archived one, Petr with a private book.
struct Library
{
    TGuiTestApp t;
    // User ids returned by AddUser in the constructor; later compared with the owner columns
    // uzivatel and idUser of saved rows.
    int eva = 0;
    int petr = 0;
    // Number of Eva's non-archived book, which the main window shows first after sign-in and which
    // bUpravitKnihu edits.
    int anglictina = 0;
    // Set by Start from SignInEditing; stays null if sign-in fails, so Opener may only be used
    // after a successful Start.
    TfrmHlavni* main = nullptr;

    // Seeds the folder before Start so the application loads these rows at startup. The archived
    // book and Petr's book let the duplicate checks be tested against an archived name of the same
    // owner and against another owner's name.
    Library()
    {
        eva = t.Folder().AddUser(QStringLiteral("Eva"));
        petr = t.Folder().AddUser(QStringLiteral("Petr"));
        anglictina = t.Folder().AddBook(
            {.title = QStringLiteral("Angličtina"), .owner = eva, .subject = QStringLiteral("Slovíčka")});
        t.Folder().AddBook({.title = QStringLiteral("Archivní"), .owner = eva, .archived = true});
        t.Folder().AddBook({.title = QStringLiteral("Petrova"), .owner = petr});
    }
    // Returns false if either starting the application or signing Eva in fails; every test wraps
    // this call in QVERIFY.
    bool Start()
    {
        if (!t.Start())
            return false;
        main = SignInEditing(t, QStringLiteral("Eva"));
        return main != nullptr;
    }
    // Picks the main-window opener by object name: bUpravitKnihu for edit mode, bPridatKnihu for
    // add mode.
    QAbstractButton* Opener(bool edit) const
    {
        return main->findChild<QAbstractButton*>(edit ? QStringLiteral("bUpravitKnihu") : QStringLiteral("bPridatKnihu"));
    }
};

} // namespace

// QTEST_MAIN runs this object; each private slot is one test, and each _data slot supplies the
// rows for the slot of the same name.
class tst_PridatKnihu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addModeDefaultsAndMapping();
    void refusals_data();
    void refusals();
    void acceptedNames_data();
    void acceptedNames();
    void sharingMapping_data();
    void sharingMapping();
    void editKeepsAllowedTypesAndReturnsToAdd();
    void archivedNewBookIsNotListed();
    void pronunciationLanguages();
    void pronunciationWithoutSpeech();
};

void tst_PridatKnihu::addModeDefaultsAndMapping()
{
    Library l;
    QVERIFY(l.Start());
    // Reload marks are cleared first, so the Marked checks at the end can only pass because of
    // this save.
    ClearReloadMarks(l.t);
    QVERIFY(WithDialog(l.Opener(false), [&](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Přidat knihu"));
        QVERIFY(C<QLineEdit>(d, "eNazevKnihy")->text().isEmpty());
        QVERIFY(C<QLineEdit>(d, "ePredmet")->text().isEmpty());
        // A new book starts with preset question and answer designations rather than empty ones.
        QCOMPARE(C<QLineEdit>(d, "eOtazka")->text(), QStringLiteral("Otázka"));
        QCOMPARE(C<QLineEdit>(d, "eOdpoved")->text(), QStringLiteral("Odpověď"));
        // In add mode all three question types start allowed and stay enabled; edit mode behaves
        // differently, as editKeepsAllowedTypesAndReturnsToAdd shows.
        for (const char* type : {"cbTextOtazka", "cbZvukOtazka", "cbObrazekOtazka"})
            QVERIFY2(C<QCheckBox>(d, type)->isChecked() && C<QCheckBox>(d, type)->isEnabled(), type);
        // Expected default of each option box; only cbMezery starts checked, and a new book is not
        // archived.
        const std::pair<const char*, bool> defaults[] = {{"cbDiakritika", false}, {"cbIy", false},
                                                         {"cbZnamenko", false},   {"cbPismena", false},
                                                         {"cbMezery", true},      {"cbProhodit", false},
                                                         {"cbArchiv", false}};
        for (const auto& [box, on] : defaults)
            QVERIFY2(C<QCheckBox>(d, box)->isChecked() == on, box);
        // Index 0 of cbTyp is the private item, which sharingMapping maps to globalView and
        // globalEdit both false.
        QCOMPARE(C<QComboBox>(d, "cbTyp")->currentIndex(), 0);
        QCOMPARE(C<QComboBox>(d, "cbTyp")->itemText(2), QStringLiteral("Přístupná pro ostatní uživatele s možností úprav"));
        // Both limits are 255 characters; the 300-character row of acceptedNames is cut to this
        // length.
        QCOMPARE(C<QLineEdit>(d, "eNazevKnihy")->maxLength(), 255);
        QCOMPARE(C<QLineEdit>(d, "eOtazka")->maxLength(), 255);

        // The question designation follows the text question box.
        C<QCheckBox>(d, "cbTextOtazka")->setChecked(false);
        // Unchecking the text type disables both the designation edit and its label Label3.
        QVERIFY(!C<QLineEdit>(d, "eOtazka")->isEnabled());
        QVERIFY(!C<QLabel>(d, "Label3")->isEnabled());

        // Every box set against its default, so that a swapped field shows.
        Type(d, "eNazevKnihy", QStringLiteral("Biologie"));
        Type(d, "ePredmet", QStringLiteral("Rostliny"));
        Type(d, "eOtazka", QStringLiteral("Latinsky"));
        Type(d, "eOdpoved", QStringLiteral("Česky"));
        C<QCheckBox>(d, "cbObrazekOtazka")->setChecked(false);
        C<QCheckBox>(d, "cbDiakritika")->setChecked(true);
        C<QCheckBox>(d, "cbZnamenko")->setChecked(true);
        C<QCheckBox>(d, "cbMezery")->setChecked(false);
        C<QCheckBox>(d, "cbProhodit")->setChecked(true);
        // Index 1 is the view-only sharing item, so it is stored as globalView true and globalEdit
        // false.
        C<QComboBox>(d, "cbTyp")->setCurrentIndex(1);
        Ok(d);
        // A hidden dialog means the save was accepted; a refusal keeps the dialog open.
        QVERIFY(!d->isVisible());
    }));
    QVERIFY(l.t.Messages().Shown().isEmpty());

    const int cislo = LastBook(l.t.Fixture());
    const TBookRow b = ReadBook(l.t.Fixture(), cislo);
    QCOMPARE(b.nazevKniha, QStringLiteral("Biologie"));
    QCOMPARE(b.predmet, QStringLiteral("Rostliny"));
    QCOMPARE(b.nazevOtazka, QStringLiteral("Latinsky"));
    QCOMPARE(b.nazevOdpoved, QStringLiteral("Česky"));
    // Only the sound type stays allowed, because text and picture were both unchecked above.
    QCOMPARE((QList<bool>{b.textOtazka, b.zvukOtazka, b.obrazekOtazka}), (QList<bool>{false, true, false}));
    // The boxes map to the columns in this order: cbDiakritika to chybyDiakritika, cbIy to
    // chybyIy, cbZnamenko to chybyTecka, cbPismena to chybyPismena and cbMezery to chybyMezery.
    // Here the two checked boxes come out true and the unchecked cbMezery comes out false.
    QCOMPARE((QList<bool>{b.chybyDiakritika, b.chybyIy, b.chybyTecka, b.chybyPismena, b.chybyMezery}),
             (QList<bool>{true, false, true, false, false}));
    QCOMPARE((QList<bool>{b.prohodit, b.globalView, b.globalEdit, b.archivovana}),
             (QList<bool>{true, true, false, false}));
    // The new book belongs to the signed-in user in both owner columns.
    QCOMPARE(b.uzivatel, l.eva);
    QCOMPARE(b.idUser, l.eva);
    // The dialog does not write Chyby_pismenaZ, so that column stays NULL in a new row.
    QVERIFY(l.t.Fixture().Scalar(QStringLiteral("SELECT Chyby_pismenaZ FROM Knihy WHERE Cislo=?"), {cislo}).isNull());

    // The main window lists the new book and shows it.
    auto* knihy = TGuiTestApp::Control<QComboBox>(l.main, "cbKnihy");
    // The list holds only Eva's books that are not archived; neither Archivní nor Petr's book
    // appears.
    QCOMPARE(Items(knihy), (QStringList{QStringLiteral("Angličtina"), QStringLiteral("Biologie")}));
    QCOMPARE(knihy->currentText(), QStringLiteral("Biologie"));
    QCOMPARE(TGuiTestApp::Control<QLabel>(l.main, "lPredmet")->text(), QStringLiteral("Předmět - Rostliny"));
    // Saving a book marks both settings pages for reloading.
    QVERIFY(l.t.App().Navigation().Marked(TReload::TestSettingsBooks));
    QVERIFY(l.t.App().Navigation().Marked(TReload::SmartSettingsBooks));
}

void tst_PridatKnihu::refusals_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("noType");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    // A lone double quote; it is placed in fields so that the quote check would fire if it ran
    // before the check a row targets.
    const QString q = QStringLiteral("\"");
    const QString emptyAdd = QStringLiteral("Nevyplnili jste název knihy.\nZadejte název; pokud nechcete přidat knihu, "
                                            "stiskněte na formuláři tlačítko Storno.");
    const QString emptyEdit = QStringLiteral("Nevyplnili jste název knihy.\nZadejte název; pokud nechcete nic měnit, "
                                             "stiskněte na formuláři tlačítko Storno.");
    const QString noType = QStringLiteral("Není povolen žádný typ otázky.\nZaškrtněte jeden nebo více typů otázek, "
                                          "které chcete používat.");
    const QString quote = QStringLiteral("V názvu knihy, v popisu knihy a v označení otázky a odpovědi nelze použít "
                                         "znak uvozovky (\").\nMísto tohoto znaku můžete použít následující znak -  '.");
    const QString duplicate = QStringLiteral("Kniha s tímto názvem již existuje.\nZadejte jiný název knihy.");
    const QString name = QStringLiteral("Název knihy");
    const QString types = QStringLiteral("Typy otázek");
    const QString character = QStringLiteral("Chybný znak");
    const QString dup = QStringLiteral("Duplicitní kniha");

    // Each row also breaks the later checks, so that a check out of order shows.
    QTest::newRow("add, empty name") << false << QString() << q << q << true << name << emptyAdd;
    QTest::newRow("edit, empty name") << true << QString() << q << q << false << name << emptyEdit;
    // The name here is a duplicate and the description holds a quote, so the question-type check
    // must come before both the quote and duplicate checks.
    QTest::newRow("no question type") << false << QStringLiteral("Angličtina") << q << QString() << true << types
                                      << noType;
    QTest::newRow("quote in the name") << false << QStringLiteral("Angličtina \"A\"") << QString() << QString() << false
                                       << character << quote;
    // The name Angličtina is also a duplicate, so the quote check must run before the duplicate
    // check.
    QTest::newRow("quote in the description") << false << QStringLiteral("Angličtina") << q << QString() << false
                                              << character << quote;
    // In edit mode Angličtina is renamed to an archived book's name, with a quoted answer
    // designation; the quote message must win over the duplicate one.
    QTest::newRow("quote in the answer designation") << true << QStringLiteral("Archivní") << QString() << q << false
                                                     << character << quote;
    // The duplicate check covers the owner's own books, whether they are listed or archived.
    QTest::newRow("add, own name") << false << QStringLiteral("Angličtina") << QString() << QString() << false << dup
                                   << duplicate;
    QTest::newRow("add, own archived name") << false << QStringLiteral("Archivní") << QString() << QString() << false
                                            << dup << duplicate;
    // In edit mode, renaming to the name of an archived book is refused as well.
    QTest::newRow("edit, renamed to an archived book") << true << QStringLiteral("Archivní") << QString() << QString()
                                                       << false << dup << duplicate;
}

// A refused save must leave the dialog open with every field as typed, show exactly one
// information message, add no book, and leave Angličtina untouched, even for the edit rows.
void tst_PridatKnihu::refusals()
{
    QFETCH(bool, edit);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, answer);
    QFETCH(bool, noType);
    QFETCH(QString, title);
    QFETCH(QString, text);

    Library l;
    QVERIFY(l.Start());
    // Newest book number before the attempt, compared afterwards to prove no row was inserted.
    const int before = LastBook(l.t.Fixture());
    QVERIFY(WithDialog(l.Opener(edit), [&](QDialog* d) {
        Type(d, "eNazevKnihy", name);
        Type(d, "ePredmet", description);
        Type(d, "eOdpoved", answer);
        // Unchecking all three allowed types leaves no question type at all.
        if (noType) {
            for (const char* type : {"cbTextOtazka", "cbZvukOtazka", "cbObrazekOtazka"})
                C<QCheckBox>(d, type)->setChecked(false);
        }
        Ok(d);
        // The dialog stays open with everything as typed.
        QVERIFY(d->isVisible());
        QCOMPARE(C<QLineEdit>(d, "eNazevKnihy")->text(), name);
        QCOMPARE(C<QLineEdit>(d, "ePredmet")->text(), description);
        QCOMPARE(C<QLineEdit>(d, "eOdpoved")->text(), answer);
        // Storno closes the dialog so that WithDialog can return.
        C<QPushButton>(d, "bStorno")->click();
    }));
    // Exactly one message box, with the expected title.
    QCOMPARE(l.t.Messages().Titles(), QStringList{title});
    QCOMPARE(l.t.Messages().Last().text, text);
    QCOMPARE(l.t.Messages().Last().icon, TMessageIcon::Information);
    QCOMPARE(LastBook(l.t.Fixture()), before);
    // The edit rows open Angličtina, so its name and description must still be as seeded.
    const TBookRow book = ReadBook(l.t.Fixture(), l.anglictina);
    QCOMPARE(book.nazevKniha, QStringLiteral("Angličtina"));
    QCOMPARE(book.predmet, QStringLiteral("Slovíčka"));
}

// Names the dialog must accept. The stored value differs from the typed one only where maxLength
// cuts it.
void tst_PridatKnihu::acceptedNames_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Apostrophes and SQL syntax must reach the row exactly as typed.
    const QString sql = QStringLiteral("Tom's'); DROP TABLE Knihy; --");
    // Another user's book name is not a duplicate for Eva.
    QTest::newRow("add, another user's name") << false << QStringLiteral("Petrova") << QStringLiteral("Petrova");
    // A name of only spaces counts as filled and is stored without trimming.
    QTest::newRow("add, only spaces") << false << QStringLiteral("   ") << QStringLiteral("   ");
    QTest::newRow("add, apostrophes and SQL") << false << sql << sql;
    QTest::newRow("add, Cyrillic") << false << QStringLiteral("Русский язык") << QStringLiteral("Русский язык");
    // 300 copies of one non-ASCII character, stored as the first 255 because of the edit's
    // maxLength.
    QTest::newRow("add, 300 characters") << false << QString(300, QChar(0x17E)) << QString(255, QChar(0x17E));
    // An unchanged name in edit mode is not a duplicate of the book itself.
    QTest::newRow("edit, unchanged name") << true << QStringLiteral("Angličtina") << QStringLiteral("Angličtina");
    QTest::newRow("edit, apostrophe") << true << QStringLiteral("Angličtina's") << QStringLiteral("Angličtina's");
}

void tst_PridatKnihu::acceptedNames()
{
    QFETCH(bool, edit);
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    Library l;
    QVERIFY(l.Start());
    QVERIFY(WithDialog(l.Opener(edit), [&](QDialog* d) {
        Type(d, "eNazevKnihy", typed);
        Ok(d);
        QVERIFY(!d->isVisible());
    }));
    QVERIFY(l.t.Messages().Shown().isEmpty());
    // Edit rows change Angličtina; add rows create a new newest book.
    const int cislo = edit ? l.anglictina : LastBook(l.t.Fixture());
    QCOMPARE(ReadBook(l.t.Fixture(), cislo).nazevKniha, stored);
    // The three seeded books, plus one for each add row.
    QCOMPARE(Count(l.t.Fixture(), QStringLiteral("SELECT count(*) FROM Knihy")), 3 + (edit ? 0 : 1));
    // The main window selects the book that was just saved.
    QCOMPARE(TGuiTestApp::Control<QComboBox>(l.main, "cbKnihy")->currentText(), stored);

    // The stored name is found again by the check for duplicates.
    QVERIFY(WithDialog(l.Opener(false), [&](QDialog* d) {
        Type(d, "eNazevKnihy", typed);
        Ok(d);
    }));
    QCOMPARE(l.t.Messages().Titles(), QStringList{QStringLiteral("Duplicitní kniha")});
}

// item is the cbTyp index, and view and edit are the Global_view and Global_edit columns. When
// saved is false, the dialog is never used to write that pair, so only loading is checked.
void tst_PridatKnihu::sharingMapping_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("view");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("saved");
    QTest::newRow("private") << 0 << false << false << true;
    QTest::newRow("for viewing") << 1 << true << false << true;
    QTest::newRow("for editing") << 2 << true << true << true;
    // The dialog never writes edit without view; such a row loads as the private item 0.
    QTest::newRow("edit without view reads as private") << 0 << false << true << false;
}

void tst_PridatKnihu::sharingMapping()
{
    QFETCH(int, item);
    QFETCH(bool, view);
    QFETCH(bool, edit);
    QFETCH(bool, saved);

    Library l;
    QVERIFY(l.Start());
    // Only rows the dialog can produce are first saved through it and read back.
    if (saved) {
        QVERIFY(WithDialog(l.Opener(false), [&](QDialog* d) {
            Type(d, "eNazevKnihy", QStringLiteral("Nová"));
            C<QComboBox>(d, "cbTyp")->setCurrentIndex(item);
            Ok(d);
        }));
        const TBookRow book = ReadBook(l.t.Fixture(), LastBook(l.t.Fixture()));
        QCOMPARE(book.globalView, view);
        QCOMPARE(book.globalEdit, edit);
    }
    // Loading maps the two flags back to the item.
    l.t.Fixture().Exec(QStringLiteral("UPDATE Knihy SET Global_view=?, Global_edit=? WHERE Cislo=?"),
                       {view, edit, l.anglictina});
    // The flags were written straight to Knihy, so the book list is reloaded before the edit
    // dialog reads Angličtina.
    l.main->LoadBookList(l.anglictina);
    // Starts at -1, so a dialog that never opened fails the comparison.
    int loaded = -1;
    QVERIFY(WithDialog(l.Opener(true), [&](QDialog* d) { loaded = C<QComboBox>(d, "cbTyp")->currentIndex(); }));
    QCOMPARE(loaded, item);
}

void tst_PridatKnihu::editKeepsAllowedTypesAndReturnsToAdd()
{
    Library l;
    // Set before Start so the application loads Angličtina with only sound allowed and with error,
    // swap and designation values that differ from the add-mode defaults.
    l.t.Fixture().Exec(QStringLiteral("UPDATE Knihy SET Text_otazka=FALSE, Zvuk_otazka=TRUE, Obrazek_otazka=FALSE,"
                                      " Chyby_iy=TRUE, Chyby_mezery=FALSE, Prohodit=TRUE, Nazev_otazka='Q', Nazev_odpoved='A'"
                                      " WHERE Cislo=?"),
                       {l.anglictina});
    QVERIFY(l.Start());
    // Clearing the marks lets the later Marked check show that this edit set the mark.
    ClearReloadMarks(l.t);

    // Storno changes nothing.
    QVERIFY(WithDialog(l.Opener(true), [&](QDialog* d) {
        Type(d, "eNazevKnihy", QStringLiteral("Jiná"));
        C<QPushButton>(d, "bStorno")->click();
    }));
    // Storno threw away the typed name; the stored name is unchanged.
    QCOMPARE(ReadBook(l.t.Fixture(), l.anglictina).nazevKniha, QStringLiteral("Angličtina"));

    QVERIFY(WithDialog(l.Opener(true), [&](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Upravit knihu"));
        QCOMPARE(C<QLineEdit>(d, "eNazevKnihy")->text(), QStringLiteral("Angličtina"));
        QCOMPARE(C<QLineEdit>(d, "ePredmet")->text(), QStringLiteral("Slovíčka"));
        QCOMPARE(C<QLineEdit>(d, "eOtazka")->text(), QStringLiteral("Q"));
        QCOMPARE(C<QLineEdit>(d, "eOdpoved")->text(), QStringLiteral("A"));
        // The allowed sound type cannot be taken back; the others can be added.
        auto* sound = C<QCheckBox>(d, "cbZvukOtazka");
        QVERIFY(sound->isChecked() && !sound->isEnabled());
        for (const char* type : {"cbTextOtazka", "cbObrazekOtazka"})
            QVERIFY2(!C<QCheckBox>(d, type)->isChecked() && C<QCheckBox>(d, type)->isEnabled(), type);
        // The text type is not allowed, so its designation edit is disabled.
        QVERIFY(!C<QLineEdit>(d, "eOtazka")->isEnabled());
        QVERIFY(C<QCheckBox>(d, "cbIy")->isChecked());
        QVERIFY(!C<QCheckBox>(d, "cbMezery")->isChecked());
        QVERIFY(C<QCheckBox>(d, "cbProhodit")->isChecked());
        QVERIFY(!C<QCheckBox>(d, "cbArchiv")->isChecked());
        // Allowing the text type again enables its designation edit.
        C<QCheckBox>(d, "cbTextOtazka")->setChecked(true);
        QVERIFY(C<QLineEdit>(d, "eOtazka")->isEnabled());
        C<QCheckBox>(d, "cbPismena")->setChecked(true);
        Ok(d);
        QVERIFY(!d->isVisible());
        // Closing after the save already set the title back to add mode.
        QCOMPARE(d->windowTitle(), QStringLiteral("Přidat knihu"));
    }));
    QVERIFY(l.t.Messages().Shown().isEmpty());
    const TBookRow book = ReadBook(l.t.Fixture(), l.anglictina);
    // Sound stays allowed, text is added, and picture is still off.
    QCOMPARE((QList<bool>{book.textOtazka, book.zvukOtazka, book.obrazekOtazka}), (QList<bool>{true, true, false}));
    // cbPismena is newly on, and the other flags keep their loaded values.
    QCOMPARE((QList<bool>{book.chybyIy, book.chybyPismena, book.chybyMezery, book.prohodit}),
             (QList<bool>{true, true, false, true}));
    // Editing keeps the owner in both columns.
    QCOMPARE(book.uzivatel, l.eva);
    QCOMPARE(book.idUser, l.eva);
    QVERIFY(l.t.App().Navigation().Marked(TReload::TestSettingsBooks));

    // After the edit the dialog is back in add mode.
    QVERIFY(WithDialog(l.Opener(false), [&](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Přidat knihu"));
        QVERIFY(C<QLineEdit>(d, "eNazevKnihy")->text().isEmpty());
        QVERIFY(C<QCheckBox>(d, "cbZvukOtazka")->isEnabled());
    }));
    // The form reports add mode once the edit is done.
    QCOMPARE(l.t.App().frmPridatKnihu()->CurrentMode(), TfrmPridatKnihu::Mode::Add);
}

void tst_PridatKnihu::archivedNewBookIsNotListed()
{
    Library l;
    QVERIFY(l.Start());
    QVERIFY(WithDialog(l.Opener(false), [&](QDialog* d) {
        Type(d, "eNazevKnihy", QStringLiteral("Biologie"));
        C<QCheckBox>(d, "cbArchiv")->setChecked(true);
        Ok(d);
    }));
    // The new book is stored as archived.
    QVERIFY(ReadBook(l.t.Fixture(), LastBook(l.t.Fixture())).archivovana);
    auto* knihy = TGuiTestApp::Control<QComboBox>(l.main, "cbKnihy");
    // An archived new book is left out of the list, and the previous selection stays current.
    QCOMPARE(Items(knihy), QStringList{QStringLiteral("Angličtina")});
    QCOMPARE(knihy->currentText(), QStringLiteral("Angličtina"));
    // The archive box starts off again.
    QVERIFY(WithDialog(l.Opener(false), [&](QDialog* d) { QVERIFY(!C<QCheckBox>(d, "cbArchiv")->isChecked()); }));
}


void tst_PridatKnihu::pronunciationLanguages()
{
    Library l;
    QVERIFY(l.Start());
    // Index 0 is the no-pronunciation item, followed by the languages of the available voices.
    const QStringList offered{QStringLiteral("(bez výslovnosti)"), QStringLiteral("British English (United Kingdom)"),
                              QStringLiteral("čeština (Česko)"), QStringLiteral("Deutsch (Deutschland)")};
    // A new book: the voices' languages in Czech order of their names, none chosen.
    QVERIFY(WithDialog(l.Opener(false), [&](QDialog* d) {
        for (const char* box : {"cbJazykOtazky", "cbJazykOdpovedi"}) {
            QCOMPARE(Items(C<QComboBox>(d, box)), offered);
            QCOMPARE(C<QComboBox>(d, box)->currentIndex(), 0);
        }
        QVERIFY(!C<QLabel>(d, "lJazykyPoznamka")->isVisible());
        // The label's buddy links it to the question-language box.
        QCOMPARE(C<QLabel>(d, "lJazykOtazky")->buddy(), C<QComboBox>(d, "cbJazykOtazky"));
        Type(d, "eNazevKnihy", QStringLiteral("Němčina"));
        // Index 3 is stored as de_DE for the question and index 2 as cs_CZ for the answer.
        C<QComboBox>(d, "cbJazykOtazky")->setCurrentIndex(3);
        C<QComboBox>(d, "cbJazykOdpovedi")->setCurrentIndex(2);
        Ok(d);
    }));
    const int nemcina = LastBook(l.t.Fixture());
    QCOMPARE(TBookLanguages::Read(l.t.Fixture(), nemcina),
             (TBookLanguages{QStringLiteral("de_DE"), QStringLiteral("cs_CZ")}));

    // Editing shows them; one side taken back keeps the other; both taken back leave no row.
    TfrmPridatKnihu* editor = l.t.App().frmPridatKnihu();
    const auto edit = [&](int questionIndex, int answerIndex) {
        return WithDialog([&] { editor->OpenForEdit(ReadBook(l.t.Fixture(), nemcina)); }, [&](QDialog* d) {
            QCOMPARE(C<QComboBox>(d, "cbJazykOtazky")->currentText(), QStringLiteral("Deutsch (Deutschland)"));
            C<QComboBox>(d, "cbJazykOtazky")->setCurrentIndex(questionIndex);
            C<QComboBox>(d, "cbJazykOdpovedi")->setCurrentIndex(answerIndex);
            Ok(d);
        });
    };
    // Taking back only the answer language keeps de_DE and reads the answer as an empty string.
    QVERIFY(edit(3, 0));
    QCOMPARE(TBookLanguages::Read(l.t.Fixture(), nemcina), (TBookLanguages{QStringLiteral("de_DE"), QString()}));
    // Taking back both languages removes the book's row from Jazyky_knih entirely.
    QVERIFY(edit(0, 0));
    QCOMPARE(Count(l.t.Fixture(), QStringLiteral("SELECT count(*) FROM Jazyky_knih WHERE ID_kniha=?"), {nemcina}), 0);
    // Other books keep none.
    QVERIFY(TBookLanguages::Read(l.t.Fixture(), l.anglictina).IsEmpty());
}

void tst_PridatKnihu::pronunciationWithoutSpeech()
{
    Library l;
    // Chosen on a computer that has the voice; here there is no speech at all.
    TBookLanguages::Write(l.t.Fixture(), l.anglictina, {QStringLiteral("en_GB"), QStringLiteral("cs_CZ")});
    QVERIFY(l.Start());
    // The speech factory is replaced after Start with one that, as the comment above says, has no
    // speech, so the dialog gets no voice languages to list.
    l.t.App().Speaker().SetFactory(FakeSpeech(l.t.Speech(), false));
    QVERIFY(WithDialog([&] { l.t.App().frmPridatKnihu()->OpenForEdit(ReadBook(l.t.Fixture(), l.anglictina)); },
                       [&](QDialog* d) {
                           auto* note = C<QLabel>(d, "lJazykyPoznamka");
                           // The note under the boxes appears with the reason pronunciation does
                           // not work.
                           QVERIFY(note->isVisible());
                           QCOMPARE(note->text(),
                                    QStringLiteral("Výslovnost nyní nefunguje: Modul výslovnosti chybí."));
                           // The stored choice stays offered and chosen, and is saved unchanged.
                           QCOMPARE(Items(C<QComboBox>(d, "cbJazykOtazky")),
                                    (QStringList{QStringLiteral("(bez výslovnosti)"),
                                                 QStringLiteral("British English (United Kingdom)")}));
                           // The stored en_GB is still offered and chosen although no voice
                           // provides it; the list has only that entry and the no-pronunciation
                           // item.
                           QCOMPARE(C<QComboBox>(d, "cbJazykOtazky")->currentIndex(), 1);
                           QCOMPARE(C<QComboBox>(d, "cbJazykOdpovedi")->currentText(),
                                    QStringLiteral("čeština (Česko)"));
                           Ok(d);
                       }));
    // Saving keeps both stored languages as they were.
    QCOMPARE(TBookLanguages::Read(l.t.Fixture(), l.anglictina),
             (TBookLanguages{QStringLiteral("en_GB"), QStringLiteral("cs_CZ")}));
    // The missing speech is reported only in the note; no message box appears.
    QVERIFY(l.t.Messages().Shown().isEmpty());
}

QTEST_MAIN(tst_PridatKnihu)
#include "tst_pridatknihu.moc"
