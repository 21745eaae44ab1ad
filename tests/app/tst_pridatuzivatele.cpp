/*
 * Drives the add and edit user dialog from the start window, then checks what reached the user
 * table, the options file and the start window. Each test builds a fresh TGuiTestApp, seeds users,
 * starts it and shows the start window. It then registers a callback with OnNextModal before
 * clicking the button that opens the dialog, so the callback types into the modal dialog and
 * presses its buttons. Fill wraps that pattern for adding, while editing writes its own callback
 * because it also records what the dialog showed first. All checks run after the opening click has
 * returned.
 */
#include "TGuiTestApp.h"
#include "app/TfrmCekaci.h"
#include "app/TfrmPridatUzivatele.h"
#include "app/TfrmPrihlaseni.h"
#include "data/TPasswords.h"
#include "data/TSchema.h"
#include "data/TUserAccounts.h"
#include "platform/TIniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

class tst_PridatUzivatele : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addUser_data();
    void addUser();
    void checksInOrder_data();
    void checksInOrder();
    void editing_data();
    void editing();
    void showPasswordRemembered();

private:
    // Text to type into the dialog. A null name or password leaves that field as the dialog filled
    // it, while the confirmation is typed whenever its field is enabled.
    struct Typed
    {
        QString name;
        QString password;
        QString confirmation;
    };
    // Opens the dialog with the start window's button, types, presses OK; closes it with Storno if it stayed.
    static void Fill(TGuiTestApp& t, const char* opener, const Typed& typed, bool* stayedOpen = nullptr)
    {
        // The callback must be registered before the opener is clicked, because that click is what
        // shows the dialog modally. typed is captured by copy and stayedOpen as a pointer.
        TGuiTestApp::OnNextModal([&t, typed, stayedOpen](QWidget* modal) {
            auto* dialog = static_cast<TfrmPridatUzivatele*>(modal);
            // This tests isNull, not isEmpty. A default QString skips the field, while an empty
            // but non-null string clears it, which checksInOrder relies on for its empty-name row.
            if (!typed.name.isNull())
                TGuiTestApp::Control<QLineEdit>(dialog, "eJmenoUzivatele")->setText(typed.name);
            if (!typed.password.isNull())
                TGuiTestApp::Control<QLineEdit>(dialog, "eHeslo")->setText(typed.password);
            auto* confirm = TGuiTestApp::Control<QLineEdit>(dialog, "eHesloZnovu");
            // The confirmation is skipped while its field is disabled, so only an enabled field
            // receives the text.
            if (confirm->isEnabled())
                confirm->setText(typed.confirmation);
            TGuiTestApp::Control<QPushButton>(dialog, "bOK")->click();
            // Visibility right after OK tells whether a check kept the dialog open, so it must be
            // read before Storno closes the dialog.
            if (stayedOpen)
                *stayedOpen = dialog->isVisible();
            // Without Storno a dialog that refused OK would stay modal, and the opener's click
            // would not return to the test.
            if (dialog->isVisible())
                TGuiTestApp::Control<QPushButton>(dialog, "bStorno")->click();
        });
        TGuiTestApp::Control<QToolButton>(t.App().frmPrihlaseni(), opener)->click();
    }
};

// The names stress storage with quotes and SQL text, non-Latin letters with an emoji, and 1000
// characters. Three rows give no password, which arrives as a null QString.
void tst_PridatUzivatele::addUser_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::newRow("with password") << QStringLiteral("Eva") << QStringLiteral("Tajné heslo");
    QTest::newRow("without password") << QStringLiteral("Petr") << QString();
    QTest::newRow("quotes and sql") << QStringLiteral("Jan \"; DROP TABLE Uzivatele; --") << QStringLiteral("x");
    QTest::newRow("cyrillic and emoji") << QStringLiteral("Саша 🎓") << QString();
    QTest::newRow("long") << QString(1000, QLatin1Char('z')) << QString();
}

void tst_PridatUzivatele::addUser()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    TGuiTestApp t;
    // Adam exists first, so the new user is added to a list that is not empty.
    t.Folder().AddUser(QStringLiteral("Adam"));
    QVERIFY(t.Start());
    t.App().ShowStartWindow();
    // The password is typed twice so the confirmation check passes.
    Fill(t, "bPridat", {name, password, password});

    QVERIFY(t.Messages().Shown().isEmpty());
    // The account is looked up by name. For the quotes-and-SQL row this also shows that the text
    // was stored as data and the table is still there.
    const auto user = TUserAccounts(t.Fixture()).FindByName(name);
    QVERIFY(user);
    QCOMPARE(user->jmeno, name);
    // Without a password the stored value stays empty. With one, only a hash is kept, and that
    // hash must match the typed text.
    if (password.isEmpty()) {
        QVERIFY(user->heslo.isEmpty());
    } else {
        QVERIFY(TPasswords::IsHashed(user->heslo));
        QVERIFY(TPasswords::Matches(user->heslo, password));
    }
    // The three per-user tables, named from the new user's number, must exist and be readable.
    for (const QString& table : {TSchema::Chapters(user->cislo), TSchema::Expressions(user->cislo),
                                 TSchema::AnswerLog(user->cislo)})
        QVERIFY(t.Fixture().TableReadable(table));
    TfrmPrihlaseni* start = t.App().frmPrihlaseni();
    // The new user becomes the chosen name. The password edit is enabled only when that user has a
    // password.
    QCOMPARE(start->ChosenName(), name);
    QCOMPARE(TGuiTestApp::Control<QLineEdit>(start, "eHeslo")->isEnabled(), !password.isEmpty());
    // The frmCekaci window must not be left visible once adding has finished.
    QVERIFY(!t.App().frmCekaci()->isVisible());
}

// Each row fails several checks at once but expects only the message of the first one. Together
// the rows fix the order: empty name, apostrophe, confirmation, duplicate. For example, Adam with
// a and b is both a duplicate and a mismatch, yet only the confirmation message appears.
void tst_PridatUzivatele::checksInOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    const QString nameText = QStringLiteral("Nevyplnili jste jméno uživatele.\nZadejte jméno; pokud nechcete přidat "
                                            "uživatele, stiskněte na formuláři tlačítko Storno.");
    const QString quoteText =
        QStringLiteral("Ve jménu uživatele nelze použít znak '.\nMísto tohoto znaku můžete použít následující znak \".");
    const QString confirmText =
        QStringLiteral("Heslo pro potvrzení se neshoduje se zadaným heslem.\nZadejte heslo znovu.");
    const QString duplicateText = QStringLiteral("Uživatel s tímto jménem již existuje.\nZadejte jiné jméno uživatele.");

    QTest::newRow("empty name before all") << QString() << QStringLiteral("a") << QStringLiteral("b")
                                           << QStringLiteral("Jméno uživatele") << nameText;
    QTest::newRow("apostrophe before confirmation") << QStringLiteral("O'Brien") << QStringLiteral("a")
                                                    << QStringLiteral("b") << QStringLiteral("Chybný znak") << quoteText;
    QTest::newRow("confirmation before duplicate") << QStringLiteral("Adam") << QStringLiteral("a") << QStringLiteral("b")
                                                   << QStringLiteral("Kontrola hesla") << confirmText;
    // No passwords are given, so only the duplicate of the seeded Adam is left to fail.
    QTest::newRow("duplicate") << QStringLiteral("Adam") << QString() << QString() << QStringLiteral("Duplicitní uživatel")
                               << duplicateText;
}

void tst_PridatUzivatele::checksInOrder()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, title);
    QFETCH(QString, text);
    TGuiTestApp t;
    t.Folder().AddUser(QStringLiteral("Adam"));
    QVERIFY(t.Start());
    t.App().ShowStartWindow();
    bool stayed = false;
    // A null name becomes an empty but non-null string so that Fill actually clears the name field
    // instead of skipping it.
    Fill(t, "bPridat", {name.isNull() ? QStringLiteral("") : name, password, confirmation}, &stayed);
    // Every row is refused, so the dialog must still be open after OK.
    QVERIFY(stayed);
    // Exactly one message appears, because the first failing check stops the later ones.
    QCOMPARE(t.Messages().Titles(), QStringList{title});
    QCOMPARE(t.Messages().Last().text, text);
    QCOMPARE(t.Messages().Last().icon, TMessageIcon::Information);
    // Only the seeded Adam is left in the table, so nothing was inserted on a refusal.
    QCOMPARE(t.Fixture().Scalar(QStringLiteral("SELECT count(*) FROM Uzivatele")).toInt(), 1);
}

// The options file remembers Eva as the last user. The rows check that renaming her updates that
// entry, while renaming Petr or a refused edit leaves it unchanged.
void tst_PridatUzivatele::editing_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("rememberedAfter");

    // Eva signed in last on this account.
    QTest::newRow("own name, new password") << QStringLiteral("Eva") << QStringLiteral("Eva") << QStringLiteral("nové")
                                            << QString() << QStringLiteral("Eva");
    // Renaming the remembered user carries the new name into the options file.
    QTest::newRow("rename the remembered user") << QStringLiteral("Eva") << QStringLiteral("Evička")
                                                << QStringLiteral("eva") << QString() << QStringLiteral("Evička");
    QTest::newRow("rename another user") << QStringLiteral("Petr") << QStringLiteral("Petříček") << QString()
                                         << QString() << QStringLiteral("Eva");
    // Giving Petr Eva's name is refused as a duplicate, and neither the row nor the remembered
    // name changes.
    QTest::newRow("another user's name") << QStringLiteral("Petr") << QStringLiteral("Eva") << QString()
                                         << QStringLiteral("Duplicitní uživatel") << QStringLiteral("Eva");
}

void tst_PridatUzivatele::editing()
{
    QFETCH(QString, chosen);
    QFETCH(QString, newName);
    QFETCH(QString, newPassword);
    QFETCH(QString, box);
    QFETCH(QString, rememberedAfter);

    TGuiTestApp t;
    // Eva has the password eva and Petr has none. Their numbers identify the rows again after a
    // rename.
    const int eva = t.Folder().AddUser(QStringLiteral("Eva"), QStringLiteral("eva"));
    const int petr = t.Folder().AddUser(QStringLiteral("Petr"));
    // Section tester, key User holds the remembered name. The same file object is reread at the
    // end.
    TIniFile options(t.Folder().Path(QStringLiteral("Options.ini")));
    options.WriteString(QStringLiteral("tester"), QStringLiteral("User"), QStringLiteral("Eva"));
    QVERIFY(t.Start());
    t.App().ShowStartWindow();
    TfrmPrihlaseni* start = t.App().frmPrihlaseni();
    auto* users = TGuiTestApp::Control<QComboBox>(start, "cbUzivatele");
    // The user chosen here is the one that bUpravit opens for editing. Eva's password is typed in,
    // and Petr gets an empty one.
    users->setCurrentIndex(users->findText(chosen));
    TGuiTestApp::Control<QLineEdit>(start, "eHeslo")->setText(chosen == QStringLiteral("Eva") ? QStringLiteral("eva")
                                                                                              : QString());
    const int number = chosen == QStringLiteral("Eva") ? eva : petr;

    QString seenName, seenPassword, seenTitle;
    bool confirmEnabledAtStart = true;
    bool stayed = false;
    // Unlike Fill, this callback records the title, the prefilled name and password and the
    // confirmation state before it changes anything.
    TGuiTestApp::OnNextModal([&](QWidget* modal) {
        auto* dialog = static_cast<TfrmPridatUzivatele*>(modal);
        seenTitle = dialog->windowTitle();
        auto* name = TGuiTestApp::Control<QLineEdit>(dialog, "eJmenoUzivatele");
        auto* heslo = TGuiTestApp::Control<QLineEdit>(dialog, "eHeslo");
        auto* znovu = TGuiTestApp::Control<QLineEdit>(dialog, "eHesloZnovu");
        seenName = name->text();
        seenPassword = heslo->text();
        // This is read before any typing; the confirmation must start disabled when editing.
        confirmEnabledAtStart = znovu->isEnabled();
        name->setText(newName);
        // The password is typed only when it differs. For own name, new password, eva becomes nové
        // and is typed. When renaming the remembered user, eva equals eva and the fields are left
        // alone. For Petr both values are empty. After typing, the confirmation is filled only if
        // it became enabled.
        if (newPassword != seenPassword) {
            heslo->setText(newPassword);
            if (znovu->isEnabled())
                znovu->setText(newPassword);
        }
        TGuiTestApp::Control<QPushButton>(dialog, "bOK")->click();
        stayed = dialog->isVisible();
        if (stayed)
            TGuiTestApp::Control<QPushButton>(dialog, "bStorno")->click();
    });
    TGuiTestApp::Control<QToolButton>(start, "bUpravit")->click();

    // The dialog shows the edit title while editing. Afterwards frmPridatUzivatele reports the add
    // title again.
    QCOMPARE(seenTitle, QStringLiteral("Upravit uživatele"));
    QCOMPARE(seenName, chosen);
    // The password field starts with eva for Eva and empty for Petr.
    QCOMPARE(seenPassword, chosen == QStringLiteral("Eva") ? QStringLiteral("eva") : QString());
    QVERIFY(!confirmEnabledAtStart);
    QCOMPARE(t.App().frmPridatUzivatele()->windowTitle(), QStringLiteral("Přidat uživatele"));
    QCOMPARE(options.ReadString(QStringLiteral("tester"), QStringLiteral("User")), rememberedAfter);
    // The row is found by number because its name may have changed.
    const auto row = TUserAccounts(t.Fixture()).FindByNumber(number);
    if (box.isEmpty()) {
        QVERIFY(t.Messages().Shown().isEmpty());
        QVERIFY(!stayed);
        QCOMPARE(row->jmeno, newName);
        // For Petr's rows both the stored and the new password are empty, and Matches must still
        // report true.
        QCOMPARE(TPasswords::Matches(row->heslo, newPassword), true);
        QCOMPARE(start->ChosenName(), newName);
    } else {
        // On a duplicate, one message is shown, the dialog stays open until Storno and the row
        // keeps the old name.
        QCOMPARE(t.Messages().Titles(), QStringList{box});
        QVERIFY(stayed);
        QCOMPARE(row->jmeno, chosen);
    }
}

void tst_PridatUzivatele::showPasswordRemembered()
{
    TGuiTestApp t;
    t.Folder().AddUser(QStringLiteral("Adam"));
    QVERIFY(t.Start());
    t.App().ShowStartWindow();
    // This starts at Password so the comparison fails if the callback never ran.
    QLineEdit::EchoMode echo = QLineEdit::Password;
    TGuiTestApp::OnNextModal([&](QWidget* modal) {
        auto* box = TGuiTestApp::Control<QCheckBox>(modal, "cbHeslo");
        QVERIFY(box->isChecked()); // the default
        // Unchecking the box must switch the password edit to plain echo at once.
        box->click();
        echo = TGuiTestApp::Control<QLineEdit>(modal, "eHeslo")->echoMode();
        TGuiTestApp::Control<QPushButton>(modal, "bStorno")->click();
    });
    TGuiTestApp::Control<QToolButton>(t.App().frmPrihlaseni(), "bPridat")->click();
    QCOMPARE(echo, QLineEdit::Normal);
    const TIniFile options(t.Folder().Path(QStringLiteral("Options.ini")));
    // The choice is written under tester and ShowPassword. The default of true passed to ReadBool
    // means only a written false passes.
    QCOMPARE(options.ReadBool(QStringLiteral("tester"), QStringLiteral("ShowPassword"), true), false);

    // This starts true for the same reason echo starts at Password.
    bool checkedNextTime = true;
    TGuiTestApp::OnNextModal([&](QWidget* modal) {
        checkedNextTime = TGuiTestApp::Control<QCheckBox>(modal, "cbHeslo")->isChecked();
        TGuiTestApp::Control<QPushButton>(modal, "bStorno")->click();
    });
    // The second opening must start with the box unchecked, taken from the remembered choice.
    TGuiTestApp::Control<QToolButton>(t.App().frmPrihlaseni(), "bPridat")->click();
    QVERIFY(!checkedNextTime);
}

QTEST_MAIN(tst_PridatUzivatele)
#include "tst_pridatuzivatele.moc"
