/*
 * Checks deleting a user from the start window, together with the dialog that decides what happens
 * to her books: delete them or hand them over to another user. The start window asks a Yes/No
 * question first, and the hand-over dialog opens only when the user has books that could be handed
 * over. After each run the test reads the database and the settings folder to see which books,
 * chapters, expressions, answer logs, profiles and accounts remain. Storno, the lack of any other
 * user and a failing statement are checked to leave the data as it was.
 */
#include "TEngineFixtures.h"
#include "TGuiTestApp.h"
#include "app/TfrmCekaci.h"
#include "app/TfrmPredaniKnih.h"
#include "app/TfrmPrihlaseni.h"
#include "data/TSchema.h"
#include "data/TUserAccounts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

class tst_PredaniKnih : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deletedWithoutDialog_data();
    void deletedWithoutDialog();
    void handOverToTwoReceivers();
    void handOverChainLeavesNothingOfDeletedBooks();
    void stornoChangesNothing();
    void noOtherUserOnlyDelete();
    void failureChangesNothing();

private:
    // User and book numbers as the fixture assigned them, which the checks compare with database
    // columns.
    struct World
    {
        int eva = 0, adam = 0, petr = 0;
        int privateBook = 0, viewBook = 0, editBook = 0, archivedPrivate = 0;
    };
    // Eva owns four books of all classes (one archived), each with a chapter and two expressions; Adam
    // and Petr exist; Eva has a log row and a test profile with its description.
    static World Populate(TGuiTestApp& t, bool books = true)
    {
        // With books false, only the users and Eva's profile are created, which is the case where
        // the user is deleted without the hand-over dialog.
        TTestFolder& f = t.Folder();
        World w;
        w.eva = f.AddUser(QStringLiteral("Eva"));
        w.adam = f.AddUser(QStringLiteral("Adam"));
        w.petr = f.AddUser(QStringLiteral("Petr"));
        if (books) {
            // Each book gets one chapter, two expressions and one answer-log row for its first
            // expression, so the four books give 8 expressions and 4 log rows in Eva's tables.
            auto add = [&](const QString& title, bool view, bool edit, bool archived) {
                const int b = f.AddBook({.title = title, .owner = w.eva, .globalView = view, .globalEdit = edit,
                                         .archived = archived});
                const int c =
                    f.AddChapter({.creator = w.eva, .book = b, .name = title + QStringLiteral(" 1")});
                const int e = f.AddExpression({.creator = w.eva,
                                               .book = b,
                                               .chapter = c,
                                               .question = QStringLiteral("q"),
                                               .answer = QStringLiteral("a")});
                f.AddExpression({.creator = w.eva,
                                 .book = b,
                                 .chapter = c,
                                 .question = QStringLiteral("q2"),
                                 .answer = QStringLiteral("a2")});
                f.AddLogRow({.user = w.eva,
                             .creator = w.eva,
                             .expression = e,
                             .date = QDate(2026, 12, 1),
                             .correct = true});
                return b;
            };
            // One book of each class: private, shared for reading, shared for editing, and a
            // private one that is archived.
            w.privateBook = add(QStringLiteral("Soukromá"), false, false, false);
            w.viewBook = add(QStringLiteral("Ke čtení"), true, false, false);
            w.editBook = add(QStringLiteral("K úpravám"), true, true, false);
            w.archivedPrivate = add(QStringLiteral("Archivní"), false, false, true);
        }
        // The profile is what the checks later find on disk as settings/<n>.ini and the
        // description folder settings/popis_<n>.
        f.AddProfile({.user = w.eva,
                      .name = QStringLiteral("Slovíčka"),
                      .book = 1,
                      .description = QStringLiteral("popis")});
        return w;
    }
    // Returns the first column of the first row as an int, so it is used both for counts and for
    // reading a single owner or creator number.
    static int Count(TGuiTestApp& t, const QString& sql, const QVariantList& values = {})
    {
        return t.Fixture().Scalar(sql, values).toInt();
    }
    // Chooses the user on the start window and presses bVymazat, answering the question with Yes.
    static void PressDelete(TGuiTestApp& t, const QString& name)
    {
        t.App().ShowStartWindow();
        TfrmPrihlaseni* start = t.App().frmPrihlaseni();
        auto* users = TGuiTestApp::Control<QComboBox>(start, "cbUzivatele");
        users->setCurrentIndex(users->findText(name));
        // The Yes is queued before the click, because the question is asked while the button's
        // click is being handled.
        t.Messages().QueueAnswer(TMessageAnswer::Yes);
        TGuiTestApp::Control<QToolButton>(start, "bVymazat")->click();
    }
    static void ExpectUserGone(TGuiTestApp& t, int user)
    {
        // The account and its answer log must be gone.
        QVERIFY(!TUserAccounts(t.Fixture()).FindByNumber(user));
        QVERIFY(!t.Fixture().TableExists(TSchema::AnswerLog(user)));
        // Content of books that may live on with another owner stays.
        QVERIFY(t.Fixture().TableExists(TSchema::Expressions(user)));
        // The profile settings file and its description folder must be removed with the user.
        QVERIFY(!QFile::exists(t.Folder().Path(QStringLiteral("settings/%1.ini").arg(user))));
        QVERIFY(!QDir(t.Folder().Path(QStringLiteral("settings/popis_%1").arg(user))).exists());
    }
};

void tst_PredaniKnih::deletedWithoutDialog_data()
{
    // Both cases leave nothing to hand over: no books at all, or only a book that is shared for
    // editing.
    QTest::addColumn<bool>("editSharedOnly");
    QTest::newRow("no books") << false;
    QTest::newRow("only books shared for editing") << true;
}

void tst_PredaniKnih::deletedWithoutDialog()
{
    QFETCH(bool, editSharedOnly);
    TGuiTestApp t;
    const World w = Populate(t, false);
    int editBook = 0;
    if (editSharedOnly) {
        editBook = t.Folder().AddBook({.title = QStringLiteral("Sdílená"), .owner = w.eva, .globalView = true,
                                       .globalEdit = true});
        const int c =
            t.Folder().AddChapter({.creator = w.eva, .book = editBook, .name = QStringLiteral("1")});
        t.Folder().AddExpression({.creator = w.eva,
                                  .book = editBook,
                                  .chapter = c,
                                  .question = QStringLiteral("q"),
                                  .answer = QStringLiteral("a")});
    }
    QVERIFY(t.Start());
    bool dialogShown = false;
    // The watcher fails the test by noting any modal dialog and rejecting it, so a dialog cannot
    // block the run. It is deleted afterwards so it cannot fire on a later modal.
    QTimer* watch = TGuiTestApp::OnNextModal([&](QWidget* modal) {
        dialogShown = true;
        static_cast<QDialog*>(modal)->reject();
    });
    PressDelete(t, QStringLiteral("Eva"));
    QVERIFY(!dialogShown);
    delete watch;
    // The Yes/No question must be the only message shown.
    QCOMPARE(t.Messages().Titles(), QStringList{QStringLiteral("Vymazání uživatele")});
    const auto& question = t.Messages().Last();
    QCOMPARE(question.text, QStringLiteral("Opravdu si přejete vymazat uživatele Eva?\nSmazáním uživatele zároveň "
                                           "vymažete jeho zkoušecí profily a statistiky."));
    QCOMPARE(question.icon, TMessageIcon::Question);
    QCOMPARE(question.buttons, TMessageButtons::YesNo);
    ExpectUserGone(t, w.eva);
    // The edit-shared book is deleted along with Eva's other data, so no book is left.
    QCOMPARE(Count(t, QStringLiteral("SELECT count(*) FROM Knihy")), 0);
    QCOMPARE(Count(t, QStringLiteral("SELECT count(*) FROM %1").arg(TSchema::Expressions(w.eva))), 0);
    // The start window lists the others and chose the first.
    QCOMPARE(t.App().frmPrihlaseni()->ChosenName(), QStringLiteral("Adam"));
}

void tst_PredaniKnih::handOverToTwoReceivers()
{
    TGuiTestApp t;
    const World w = Populate(t);
    QVERIFY(t.Start());
    QStringList offered;
    TGuiTestApp::OnNextModal([&](QWidget* modal) {
        // The receiver list is read before anything is chosen. It must offer every other user and
        // not Eva herself.
        auto* users2 = TGuiTestApp::Control<QComboBox>(modal, "cbUser2");
        for (int i = 0; i < users2->count(); ++i)
            offered << users2->itemText(i);
        // Private books: delete (preselected). View-shared: to Adam. Edit-shared: to Petr.
        TGuiTestApp::Control<QRadioButton>(modal, "RadioButton4")->click();
        QVERIFY(users2->isEnabled());
        users2->setCurrentIndex(users2->findText(QStringLiteral("Adam")));
        TGuiTestApp::Control<QRadioButton>(modal, "RadioButton6")->click();
        auto* users3 = TGuiTestApp::Control<QComboBox>(modal, "cbUser3");
        users3->setCurrentIndex(users3->findText(QStringLiteral("Petr")));
        // cbUser1 stays disabled because the private books keep the delete choice that is
        // preselected.
        QVERIFY(!TGuiTestApp::Control<QComboBox>(modal, "cbUser1")->isEnabled());
        // Button2 confirms the dialog, and the deletion runs with these choices.
        TGuiTestApp::Control<QPushButton>(modal, "Button2")->click();
    });
    PressDelete(t, QStringLiteral("Eva"));

    QCOMPARE(offered, (QStringList{QStringLiteral("Adam"), QStringLiteral("Petr")}));
    ExpectUserGone(t, w.eva);
    const QString owner = QStringLiteral("SELECT Uzivatel FROM Knihy WHERE Cislo=?");
    // Uzivatel holds the owner, which moves to the receiver.
    QCOMPARE(Count(t, owner, {w.viewBook}), w.adam);
    QCOMPARE(Count(t, owner, {w.editBook}), w.petr);
    QCOMPARE(Count(t, QStringLiteral("SELECT count(*) FROM Knihy WHERE Cislo IN (?, ?)"), {w.privateBook, w.archivedPrivate}),
             0);
    // Handed-over books keep their creator and their content; the deleted ones lose theirs.
    QCOMPARE(Count(t, QStringLiteral("SELECT ID_user FROM Knihy WHERE Cislo=?"), {w.viewBook}), w.eva);
    // The book content is looked up in Eva's tables even though she is deleted, as ExpectUserGone
    // leaves them in place.
    const QString expressions = QStringLiteral("SELECT count(*) FROM %1 WHERE ID_kniha=?").arg(TSchema::Expressions(w.eva));
    const QString chapters = QStringLiteral("SELECT count(*) FROM %1 WHERE ID_kniha=?").arg(TSchema::Chapters(w.eva));
    QCOMPARE(Count(t, expressions, {w.viewBook}), 2);
    QCOMPARE(Count(t, expressions, {w.editBook}), 2);
    QCOMPARE(Count(t, chapters, {w.editBook}), 1);
    // Both private books, archived or not, lose their chapters and expressions along with the book
    // rows.
    QCOMPARE(Count(t, expressions, {w.privateBook}), 0);
    QCOMPARE(Count(t, expressions, {w.archivedPrivate}), 0);
    QCOMPARE(Count(t, chapters, {w.archivedPrivate}), 0);
}

void tst_PredaniKnih::handOverChainLeavesNothingOfDeletedBooks()
{
    TGuiTestApp t;
    const World w = Populate(t);
    QVERIFY(t.Start());
    // Eva goes first: her view-shared and edit-shared books to Adam, the private ones deleted.
    TGuiTestApp::OnNextModal([&](QWidget* modal) {
        TGuiTestApp::Control<QRadioButton>(modal, "RadioButton4")->click();
        auto* users2 = TGuiTestApp::Control<QComboBox>(modal, "cbUser2");
        users2->setCurrentIndex(users2->findText(QStringLiteral("Adam")));
        // Both shared classes go to Adam, so he ends up owning exactly two books.
        TGuiTestApp::Control<QRadioButton>(modal, "RadioButton6")->click();
        auto* users3 = TGuiTestApp::Control<QComboBox>(modal, "cbUser3");
        users3->setCurrentIndex(users3->findText(QStringLiteral("Adam")));
        TGuiTestApp::Control<QPushButton>(modal, "Button2")->click();
    });
    PressDelete(t, QStringLiteral("Eva"));
    ExpectUserGone(t, w.eva);
    QCOMPARE(Count(t, QStringLiteral("SELECT count(*) FROM Knihy WHERE Uzivatel=?"), {w.adam}), 2);
    // Then Adam, with every book deleted: the content lives in Eva's tables, and goes from there.
    TGuiTestApp::OnNextModal(
        [&](QWidget* modal) { TGuiTestApp::Control<QPushButton>(modal, "Button2")->click(); });
    PressDelete(t, QStringLiteral("Adam"));
    ExpectUserGone(t, w.adam);
    // Adam's books were created by Eva, so their chapters and expressions have to be removed from
    // Eva's tables, leaving them empty.
    QCOMPARE(Count(t, QStringLiteral("SELECT count(*) FROM Knihy")), 0);
    QCOMPARE(Count(t, QStringLiteral("SELECT count(*) FROM %1").arg(TSchema::Chapters(w.eva))), 0);
    QCOMPARE(Count(t, QStringLiteral("SELECT count(*) FROM %1").arg(TSchema::Expressions(w.eva))), 0);
}

void tst_PredaniKnih::stornoChangesNothing()
{
    TGuiTestApp t;
    const World w = Populate(t);
    QVERIFY(t.Start());
    // Button1 is Storno: the dialog closes, and the Yes given to the question must change nothing.
    TGuiTestApp::OnNextModal([](QWidget* modal) { TGuiTestApp::Control<QPushButton>(modal, "Button1")->click(); });
    PressDelete(t, QStringLiteral("Eva"));
    QVERIFY(TUserAccounts(t.Fixture()).FindByNumber(w.eva));
    QCOMPARE(Count(t, QStringLiteral("SELECT count(*) FROM Knihy")), 4);
    // All four answer-log rows remain, one for each book.
    QCOMPARE(Count(t, QStringLiteral("SELECT count(*) FROM %1").arg(TSchema::AnswerLog(w.eva))), 4);
    QVERIFY(QFile::exists(t.Folder().Path(QStringLiteral("settings/%1.ini").arg(w.eva))));
    QVERIFY(QFile::exists(t.Folder().Path(QStringLiteral("settings/popis_%1/Slovíčka.txt").arg(w.eva))));
    // The wait window must not be left visible after the storno.
    QVERIFY(!t.App().frmCekaci()->isVisible());
}

void tst_PredaniKnih::noOtherUserOnlyDelete()
{
    TGuiTestApp t;
    const int eva = t.Folder().AddUser(QStringLiteral("Eva"));
    t.Folder().AddBook({.title = QStringLiteral("Moje"), .owner = eva});
    QVERIFY(t.Start());
    bool anyHandOverEnabled = true;
    TGuiTestApp::OnNextModal([&](QWidget* modal) {
        anyHandOverEnabled = false;
        // With no other user there is no one to receive a book, so every hand-over choice is
        // disabled and only delete, RadioButton1, is checked.
        for (const char* name : {"RadioButton2", "RadioButton4", "RadioButton6"})
            anyHandOverEnabled |= TGuiTestApp::Control<QRadioButton>(modal, name)->isEnabled();
        QVERIFY(TGuiTestApp::Control<QRadioButton>(modal, "RadioButton1")->isChecked());
        TGuiTestApp::Control<QPushButton>(modal, "Button2")->click();
    });
    PressDelete(t, QStringLiteral("Eva"));
    QVERIFY(!anyHandOverEnabled);
    QCOMPARE(Count(t, QStringLiteral("SELECT count(*) FROM Knihy")), 0);
    // With her books deleted as well, Eva was the only user, so the users table ends empty.
    QCOMPARE(Count(t, QStringLiteral("SELECT count(*) FROM Uzivatele")), 0);
}

void tst_PredaniKnih::failureChangesNothing()
{
    TGuiTestApp t;
    const World w = Populate(t);
    // The last statement of the deletion fails.
    TEngineFixtures::RefuseDeletes(t.Folder(), QStringLiteral("Uzivatele"), QStringLiteral("keep_users"));
    QVERIFY(t.Start());
    TGuiTestApp::OnNextModal([](QWidget* modal) { TGuiTestApp::Control<QPushButton>(modal, "Button2")->click(); });
    PressDelete(t, QStringLiteral("Eva"));
    // The question is followed by a second message with the same title, an error.
    QCOMPARE(t.Messages().Titles(), (QStringList{QStringLiteral("Vymazání uživatele"), QStringLiteral("Vymazání uživatele")}));
    QCOMPARE(t.Messages().Last().icon, TMessageIcon::Error);
    QVERIFY(TUserAccounts(t.Fixture()).FindByNumber(w.eva));
    // Everything the deletion had already touched must be back: four books, eight expressions, the
    // answer log and the settings file.
    QCOMPARE(Count(t, QStringLiteral("SELECT count(*) FROM Knihy")), 4);
    QCOMPARE(Count(t, QStringLiteral("SELECT count(*) FROM %1").arg(TSchema::Expressions(w.eva))), 8);
    QVERIFY(t.Fixture().TableExists(TSchema::AnswerLog(w.eva)));
    QVERIFY(QFile::exists(t.Folder().Path(QStringLiteral("settings/%1.ini").arg(w.eva))));
}

QTEST_MAIN(tst_PredaniKnih)
#include "tst_predaniknih.moc"
