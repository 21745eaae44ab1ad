/*
 * Tests the sign-in window. It covers how the window fills and orders the user list, which user it
 * preselects from the options file, and how typed passwords are checked, whether hashed, kept in
 * clear or with the hashing library unavailable. It also covers what happens on returning from a
 * window opened from it, the help button, and an unreadable user table. Tests seed users through
 * the test folder or raw SQL and start the app. They then either show the start window and inspect
 * its controls, or sign in with SignIn and inspect the session, the options file, the stored
 * password and the messages shown.
 */
#include "TGuiTestApp.h"
#include "app/TfrmPridatUzivatele.h"
#include "app/TfrmPrihlaseni.h"
#include "data/TPasswords.h"
#include "data/TUserAccounts.h"
#include "platform/TIniFile.h"
#include "stats/TfrmStatistiky.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

class tst_Prihlaseni : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyListOpensUserDialog();
    void listIsSortedAndEmptyNamesRemoved();
    void rememberedUser_data();
    void rememberedUser();
    void passwordRules_data();
    void passwordRules();
    void passwordLibraryMissing_data();
    void passwordLibraryMissing();
    void returningClearsPassword();
    void helpOpensTheHelpFile();
    void unreadableUserListOffersRebuild_data();
    void unreadableUserListOffersRebuild();

private:
    // Copies the combo's texts in display order, for comparing with an expected list.
    static QStringList Items(QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
};

void tst_Prihlaseni::emptyListOpensUserDialog()
{
    TGuiTestApp t;
    QVERIFY(t.Start());
    TfrmPrihlaseni* start = t.App().frmPrihlaseni();
    QWidget* opened = nullptr;
    // This is registered before ShowStartWindow because, with no users, the window opens the
    // add-user dialog by itself. Rejecting the dialog means no user is added.
    TGuiTestApp::OnNextModal([&](QWidget* modal) {
        opened = modal;
        static_cast<QDialog*>(modal)->reject();
    });
    t.App().ShowStartWindow();
    // QTRY_VERIFY keeps processing events until the pointer is set or it times out, so the dialog
    // may also open after ShowStartWindow has returned.
    QTRY_VERIFY(opened);
    QCOMPARE(opened, static_cast<QWidget*>(t.App().frmPridatUzivatele()));
    QCOMPARE(opened->windowTitle(), QStringLiteral("Přidat uživatele"));
    // With the dialog cancelled the list stays empty. Editing, deleting and every listed entry
    // button stay disabled, while adding remains possible.
    for (const char* name : {"bUpravit", "bVymazat"})
        QVERIFY(!TGuiTestApp::Control<QToolButton>(start, name)->isEnabled());
    for (const char* name : {"sbZkouset", "sbChytreZkouseni", "sbVyuka", "sbEditace", "sbStatistiky"})
        QVERIFY2(!TGuiTestApp::Control<QPushButton>(start, name)->isEnabled(), name);
    auto* label3 = TGuiTestApp::Control<QLabel>(start, "Label3");
    QCOMPARE(label3->text(), QStringLiteral("Je třeba zadat alespoň jednoho uživatele."));
    // In red (a shade that reads well on the window).
    const QColor ink = label3->palette().color(QPalette::WindowText);
    // Hue 0 with saturation above 200 out of 255 accepts any strong red. On failure, ink.name()
    // prints the colour actually used.
    QVERIFY2(ink.hslHue() == 0 && ink.hslSaturation() > 200, qPrintable(ink.name()));
    QVERIFY(TGuiTestApp::Control<QToolButton>(start, "bPridat")->isEnabled());
}

void tst_Prihlaseni::listIsSortedAndEmptyNamesRemoved()
{
    TGuiTestApp t;
    for (const char* name : {"Zdeněk", "Čeněk", "Adam", "Cyril"})
        t.Folder().AddUser(QString::fromUtf8(name));
    // This raw insert adds a row with an empty name. Five rows go in, and the count below expects
    // four, so starting must delete the empty one as well as leave it out of the list.
    t.Fixture().Exec(QStringLiteral("INSERT INTO Uzivatele (Jmeno_user, Heslo) VALUES ('', '')"));
    QVERIFY(t.Start());
    t.App().ShowStartWindow();
    TfrmPrihlaseni* start = t.App().frmPrihlaseni();
    // The expected order follows Czech rules: Čeněk comes after Cyril and before Zdeněk. Sorting
    // by code point would put Č after Z.
    QCOMPARE(Items(TGuiTestApp::Control<QComboBox>(start, "cbUzivatele")),
             (QStringList{QStringLiteral("Adam"), QStringLiteral("Cyril"), QStringLiteral("Čeněk"),
                          QStringLiteral("Zdeněk")}));
    QCOMPARE(t.Fixture().Scalar(QStringLiteral("SELECT count(*) FROM Uzivatele")).toInt(), 4);
    QCOMPARE(TGuiTestApp::Control<QLabel>(start, "Label3")->text(),
             QStringLiteral("Ze seznamu vyberte své uživatelské jméno."));
    QVERIFY(TGuiTestApp::Control<QPushButton>(start, "sbEditace")->isEnabled());
}

// In the gone row the remembered name is not in the table. Nothing is selected, and no message
// appears.
void tst_Prihlaseni::rememberedUser_data()
{
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("passwordEnabled");
    QTest::newRow("with password") << QStringLiteral("Eva") << QStringLiteral("Eva") << true;
    QTest::newRow("without password") << QStringLiteral("Petr") << QStringLiteral("Petr") << false;
    QTest::newRow("gone") << QStringLiteral("Karel") << QString() << false;
}

void tst_Prihlaseni::rememberedUser()
{
    QFETCH(QString, remembered);
    QFETCH(QString, selected);
    QFETCH(bool, passwordEnabled);
    TGuiTestApp t;
    t.Folder().AddUser(QStringLiteral("Eva"), QStringLiteral("e"));
    t.Folder().AddUser(QStringLiteral("Petr"));
    TIniFile(t.Folder().Path(QStringLiteral("Options.ini")))
        .WriteString(QStringLiteral("tester"), QStringLiteral("User"), remembered);
    QVERIFY(t.Start());
    t.App().ShowStartWindow();
    TfrmPrihlaseni* start = t.App().frmPrihlaseni();
    // The password edit and Label1 are enabled only for a selected user who has a password.
    QCOMPARE(start->ChosenName(), selected);
    QCOMPARE(TGuiTestApp::Control<QLineEdit>(start, "eHeslo")->isEnabled(), passwordEnabled);
    QCOMPARE(TGuiTestApp::Control<QLabel>(start, "Label1")->isEnabled(), passwordEnabled);
    QVERIFY(t.Messages().Shown().isEmpty());
}

// stored is Eva's password, empty for none. hashed says whether it is written through
// TPasswords::StoredForm or in clear. choose is the user picked and typed is the text entered. box
// is the expected message title, empty when sign-in succeeds. Both stored forms are compared case
// by case.
void tst_Prihlaseni::passwordRules_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("hashed");
    QTest::addColumn<QString>("choose");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");

    // With nobody chosen, the missing-user message appears.
    QTest::newRow("nobody chosen") << QString() << false << QString() << QString() << QStringLiteral("Chybějící uživatel");
    QTest::newRow("no password, anything typed") << QString() << false << QStringLiteral("Eva") << QStringLiteral("x")
                                                 << QString();
    QTest::newRow("hashed, right") << QStringLiteral("Tajne") << true << QStringLiteral("Eva") << QStringLiteral("Tajne")
                                   << QString();
    QTest::newRow("hashed, other case") << QStringLiteral("Tajne") << true << QStringLiteral("Eva")
                                        << QStringLiteral("tajne") << QStringLiteral("Chybné heslo");
    QTest::newRow("clear, right") << QStringLiteral("Tajne") << false << QStringLiteral("Eva") << QStringLiteral("Tajne")
                                  << QString();
    QTest::newRow("clear, other case") << QStringLiteral("Tajne") << false << QStringLiteral("Eva")
                                       << QStringLiteral("TAJNE") << QStringLiteral("Chybné heslo");
    // The password compared is the chosen user's, not the one of the user listed before.
    QTest::newRow("other user's password") << QStringLiteral("Tajne") << true << QStringLiteral("Eva")
                                           << QStringLiteral("adam") << QStringLiteral("Chybné heslo");
}

void tst_Prihlaseni::passwordRules()
{
    QFETCH(QString, stored);
    QFETCH(bool, hashed);
    QFETCH(QString, choose);
    QFETCH(QString, typed);
    QFETCH(QString, box);

    TGuiTestApp t;
    // Adam is added first with the password adam, which the other user's password row types for
    // Eva.
    t.Folder().AddUser(QStringLiteral("Adam"), QStringLiteral("adam"));
    const int eva = t.Folder().AddUser(QStringLiteral("Eva"));
    // Eva starts without a password. Rows with one overwrite her Heslo directly by her number.
    if (!stored.isEmpty())
        t.Fixture().Exec(QStringLiteral("UPDATE Uzivatele SET Heslo=? WHERE Cislo=?"),
                         {hashed ? TPasswords::StoredForm(stored) : stored, eva});
    QVERIFY(t.Start());
    t.SignIn(choose, typed, "sbStatistiky");

    TSession& session = t.App().Session();
    // The remembered name is read back from the options file. It must be written only by a
    // successful sign-in.
    const QString remembered =
        TIniFile(t.Folder().Path(QStringLiteral("Options.ini"))).ReadString(QStringLiteral("tester"), QStringLiteral("User"));
    const QString now = TUserAccounts(t.Fixture()).FindByNumber(eva)->heslo;
    if (box.isEmpty()) {
        QVERIFY(t.Messages().Shown().isEmpty());
        QCOMPARE(session.userName, QStringLiteral("Eva"));
        QCOMPARE(session.userNumber, eva);
        QCOMPARE(remembered, QStringLiteral("Eva"));
        // A password kept in clear is stored hashed from its first correct use on.
        if (!stored.isEmpty()) {
            QVERIFY(TPasswords::IsHashed(now));
            QVERIFY(TPasswords::Matches(now, stored));
        }
    } else {
        QCOMPARE(t.Messages().Titles(), QStringList{box});
        // Refusals are warnings, and they leave neither a session nor a remembered name.
        QCOMPARE(t.Messages().Last().icon, TMessageIcon::Warning);
        QVERIFY(!session.SignedIn());
        QVERIFY(remembered.isEmpty());
        // A refused clear password must stay exactly as stored, still in clear.
        if (!stored.isEmpty() && !hashed)
            QCOMPARE(now, stored);
    }
    if (box == QStringLiteral("Chybné heslo"))
        QCOMPARE(t.Messages().Last().text, QStringLiteral("Zadali jste chybné heslo.\nZkontrolujte, zda chyba není "
                                                           "například v aktivní klávese CAPSLOCK.\nZadejte heslo znovu."));
    if (box == QStringLiteral("Chybějící uživatel"))
        QCOMPARE(t.Messages().Last().text,
                 QStringLiteral("Není vybrán žádný uživatel.\nVyberte uživatele ze seznamu nebo zadejte nového."));
}

void tst_Prihlaseni::passwordLibraryMissing_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("hashed");
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("hashed password: refused") << QStringLiteral("Tajne") << true << false;
    // A password kept in clear is compared without the library; it stays in clear until the library is back.
    QTest::newRow("clear password: checked") << QStringLiteral("Tajne") << false << true;
    QTest::newRow("no password") << QString() << false << true;
}

void tst_Prihlaseni::passwordLibraryMissing()
{
    QFETCH(QString, stored);
    QFETCH(bool, hashed);
    QFETCH(bool, signedIn);

    TGuiTestApp t;
    const int eva = t.Folder().AddUser(QStringLiteral("Eva"));
    const QString kept = hashed ? TPasswords::StoredForm(stored) : stored;
    t.Fixture().Exec(QStringLiteral("UPDATE Uzivatele SET Heslo=? WHERE Cislo=?"), {kept, eva});
    QVERIFY(t.Start());
    // A library path that does not exist in the test folder makes loading fail. The state lives in
    // TPasswords rather than in the test app, so it is set back to an empty path right after
    // signing in.
    TPasswords::UseLibrary(t.Folder().Path(QStringLiteral("chybi/libsodium.so.23")));
    t.SignIn(QStringLiteral("Eva"), stored, "sbStatistiky");
    TPasswords::UseLibrary(QString());

    QCOMPARE(t.App().Session().SignedIn(), signedIn);
    // In every row the stored value is unchanged. A clear password is not rehashed while the
    // library is missing.
    QCOMPARE(TUserAccounts(t.Fixture()).FindByNumber(eva)->heslo, kept);
    if (signedIn) {
        QVERIFY(t.Messages().Shown().isEmpty());
    } else {
        QCOMPARE(t.Messages().Titles(), QStringList{QStringLiteral("Ověření hesla")});
        QCOMPARE(t.Messages().Last().icon, TMessageIcon::Error);
        // Only the start of the text is fixed, since the parenthesis continues with the load
        // error. The full text is printed on failure.
        QVERIFY2(t.Messages().Last().text.startsWith(
                     QStringLiteral("Hesla nelze ověřit ani uložit: knihovnu libsodium se nepodařilo načíst (")),
                 qPrintable(t.Messages().Last().text));
    }
}

void tst_Prihlaseni::returningClearsPassword()
{
    TGuiTestApp t;
    t.Folder().AddUser(QStringLiteral("Eva"), QStringLiteral("heslo"));
    t.Folder().AddUser(QStringLiteral("Petr"));
    QVERIFY(t.Start());
    t.SignIn(QStringLiteral("Eva"), QStringLiteral("heslo"), "sbStatistiky");
    QVERIFY(t.App().Session().SignedIn());
    TfrmPrihlaseni* start = t.App().frmPrihlaseni();
    // The statistics, opened from here, return here when they close.
    QVERIFY(!start->isVisible());
    // Closing the statistics must show the start window again with the password edit emptied.
    TGuiTestApp::Control<QPushButton>(t.App().frmStatistiky(), "bZavrit")->click();
    QVERIFY(start->isVisible());
    auto* heslo = TGuiTestApp::Control<QLineEdit>(start, "eHeslo");
    QVERIFY(heslo->text().isEmpty());
    // The remembered user is chosen again; choosing one without a password disables the box.
    QCOMPARE(start->ChosenName(), QStringLiteral("Eva"));
    auto* users = TGuiTestApp::Control<QComboBox>(start, "cbUzivatele");
    users->setCurrentIndex(users->findText(QStringLiteral("Petr")));
    QVERIFY(!heslo->isEnabled());
}

void tst_Prihlaseni::helpOpensTheHelpFile()
{
    TGuiTestApp t;
    t.Folder().AddUser(QStringLiteral("Eva"));
    QVERIFY(t.Start());
    t.App().ShowStartWindow();
    // Button2 must open Help/help.html inside the app folder. The test folder's Documents list
    // records what was opened.
    TGuiTestApp::Control<QPushButton>(t.App().frmPrihlaseni(), "Button2")->click();
    QCOMPARE(t.Folder().Documents().opened, QStringList{t.Folder().Path(QStringLiteral("Help/help.html"))});
}

// The rebuild question is answered from the queue. No leads to the closing message, and Yes leads
// to building a new user table.
void tst_Prihlaseni::unreadableUserListOffersRebuild_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("No") << false
                        << QStringList{QStringLiteral("Chybná databáze uživatelů"), QStringLiteral("Ukončení programu")};
    QTest::newRow("Yes") << true
                         << QStringList{QStringLiteral("Chybná databáze uživatelů"),
                                        QStringLiteral("Vytvoření nové databáze uživatelů")};
}

void tst_Prihlaseni::unreadableUserListOffersRebuild()
{
    QFETCH(bool, yes);
    QFETCH(QStringList, titles);
    TGuiTestApp t;
    t.Folder().AddUser(QStringLiteral("Eva"));
    QVERIFY(t.Start());
    // The users table goes away while the program runs.
    t.Fixture().DropTable(QStringLiteral("Uzivatele"));
    // The answer is queued before ShowStartWindow because the question is asked while the window
    // is being shown.
    t.Messages().QueueAnswer(yes ? TMessageAnswer::Yes : TMessageAnswer::No);
    t.App().ShowStartWindow();
    QCOMPARE(t.Messages().Titles(), titles);
    // Quit is requested after both answers.
    QVERIFY(t.App().QuitRequested());
    // The table exists again only after the answer Yes.
    QCOMPARE(t.Fixture().TableExists(QStringLiteral("Uzivatele")), yes);
}

QTEST_MAIN(tst_Prihlaseni)
#include "tst_prihlaseni.moc"
