/*
 * Tests the program's start-up checks. They cover a wrong working folder, missing central tables,
 * creating the workspace folders, a garbled or unopenable database file, and making windows only
 * when they are first needed. Each test builds a TGuiTestApp, shapes its folder, and queues
 * answers to the message boxes before Start, because the boxes come up inside Start. It then
 * compares the titles shown, the files left behind and the windows that exist.
 */
#include "TGuiTestApp.h"
#include "app/TfrmPrihlaseni.h"
#include "data/TSchema.h"
#include "data/TUserAccounts.h"
#include "library/TfrmHlavni.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

class tst_Startup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wrongWorkingFolder();
    void missingCentralTables_data();
    void missingCentralTables();
    void workspaceFoldersCreated();
    void damagedDatabaseFile_data();
    void damagedDatabaseFile();
    void databaseCannotBeOpened();
    void windowsMadeOnFirstUse_data();
    void windowsMadeOnFirstUse();
};

namespace {

// Expected message-box titles, compared in the order Titles() lists them, so each row's list is
// the sequence of boxes the person saw.
const QString kUsersQuestion = QStringLiteral("Chybějící databáze uživatelů");
const QString kBooksQuestion = QStringLiteral("Chybějící databáze knih");
const QString kUsersFaulty = QStringLiteral("Chybná databáze uživatelů");
const QString kEnd = QStringLiteral("Ukončení programu");
const QString kUsersDone = QStringLiteral("Vytvoření nové databáze uživatelů");
const QString kBooksDone = QStringLiteral("Vytvoření nové databáze knih");

} // namespace

void tst_Startup::wrongWorkingFolder()
{
    TGuiTestApp t;
    QTemporaryDir elsewhere;
    // Pointing the working folder anywhere but the test folder must make Start(true) refuse with
    // one Information box, before any database file or start window is made.
    t.Folder().Services().env.workingFolder = elsewhere.path();
    QVERIFY(!t.Start(true));
    QCOMPARE(t.Messages().Shown().size(), 1);
    const auto& box = t.Messages().Last();
    QCOMPARE(box.title, QStringLiteral("Špatný zástupce"));
    QCOMPARE(box.text, QStringLiteral("Zástupce, ze kterého byl program spuštěn nemá správný formát.\nNastavte, prosím, "
                                      "u zástupce parametr \"Spustit v\" na adresář, kam jste program Memorin "
                                      "nainstalovali.\n\nV přpadě problémů se, prosím, podívejte na náš web "
                                      "www.memorin.cz do sekce FAQ."));
    QCOMPARE(box.icon, TMessageIcon::Information);
    QVERIFY(!QFile::exists(t.Folder().Path(QStringLiteral("memorin.db"))));
    QVERIFY(!t.App().frmPrihlaseni());
}

void tst_Startup::missingCentralTables_data()
{
    // One row per case: which central tables exist before the start, the one answer queued for the
    // first question, and the titles expected.
    QTest::addColumn<bool>("usersThere");
    QTest::addColumn<bool>("booksThere");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("both missing, No") << false << false << false << QStringList{kUsersQuestion, kEnd};
    // With both tables missing only the users question comes up; a Yes still leaves the books
    // table readable, because the check on books below expects it whenever yes is true.
    QTest::newRow("both missing, Yes asks once") << false << false << true << QStringList{kUsersQuestion, kUsersDone};
    QTest::newRow("users missing, Yes") << false << true << true << QStringList{kUsersQuestion, kUsersDone};
    QTest::newRow("books missing, No") << true << false << false << QStringList{kBooksQuestion, kEnd};
    QTest::newRow("books missing, Yes") << true << false << true << QStringList{kBooksQuestion, kBooksDone};
}

void tst_Startup::missingCentralTables()
{
    QFETCH(bool, usersThere);
    QFETCH(bool, booksThere);
    QFETCH(bool, yes);
    QFETCH(QStringList, titles);

    TGuiTestApp t;
    // The same store shapes the tables before Start and is read afterwards to see what start-up
    // left.
    TDataStore& fixture = t.Folder().Store(true);
    int eva = 0;
    if (usersThere) {
        fixture.CreateUsersTable();
        fixture.CreateBooksTable(); // needed by AddUser's fixture; dropped below when the test wants it gone
        // eva stays 0 when no users table is made, so the chapter counts below run only in rows
        // where she exists.
        eva = t.Folder().AddUser(QStringLiteral("Eva"));
        t.Folder().AddChapter({.creator = eva, .book = 1, .name = QStringLiteral("stará kapitola")});
    }
    if (booksThere)
        fixture.CreateBooksTable();
    else
        fixture.DropTable(TSchema::Books());

    // Exactly one answer is queued, because every row expects a single question before the closing
    // box.
    t.Messages().QueueAnswer(yes ? TMessageAnswer::Yes : TMessageAnswer::No);
    // Start fails in every row, even after a Yes and a rebuild, so no start window is made either
    // way.
    QVERIFY(!t.Start(true));
    QCOMPARE(t.Messages().Titles(), titles);
    // The first box is always the question: a Warning with Yes and No, whichever table is missing.
    QCOMPARE(t.Messages().Shown().first().icon, TMessageIcon::Warning);
    QCOMPARE(t.Messages().Shown().first().buttons, TMessageButtons::YesNo);
    QVERIFY(!t.App().frmPrihlaseni());

    // Worked rows: "books missing, Yes" gives rebuiltUsers false and rebuiltBooks true, so both
    // tables end readable; "both missing, No" gives neither, and both stay unreadable.
    const bool rebuiltUsers = yes && !usersThere;
    const bool rebuiltBooks = yes && usersThere && !booksThere;
    QCOMPARE(fixture.TableReadable(TSchema::Users()), usersThere || rebuiltUsers);
    QCOMPARE(fixture.TableReadable(TSchema::Books()), booksThere || yes);
    if (rebuiltBooks) {
        // The user stays, with fresh empty tables of their own.
        QVERIFY(TUserAccounts(fixture).FindByNumber(eva).has_value());
        // Her old chapter is gone: the count of her chapters table must be 0 after the books
        // rebuild.
        QCOMPARE(fixture.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(TSchema::Chapters(eva))).toInt(), 0);
    }
    if (usersThere && !yes) // refused: nothing deleted
        QCOMPARE(fixture.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(TSchema::Chapters(eva))).toInt(), 1);
}

void tst_Startup::workspaceFoldersCreated()
{
    TGuiTestApp t;
    QDir root(t.Folder().Path());
    // Only settings is made beforehand, so the profile can be written; every other workspace
    // folder must come from Start.
    QVERIFY(root.mkdir(QStringLiteral("settings")));
    // A profile of a user and a book that exist: no leftover, so start-up leaves it alone.
    const int eva = t.Folder().AddUser(QStringLiteral("Eva"));
    const int book = t.Folder().AddBook({.owner = eva});
    QFile keep(t.Folder().Path(QStringLiteral("settings/%1.ini").arg(eva)));
    // The profile names a book that exists, so it is not a leftover; comparing its bytes after
    // Start shows start-up neither rewrote nor removed it.
    const QByteArray profile = QStringLiteral("[Profil]\nKniha=%1\n").arg(book).toUtf8();
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write(profile);
    keep.close();

    QVERIFY(t.Start());
    QVERIFY(t.Messages().Shown().isEmpty());
    // Each workspace folder must exist afterwards; the failing name is printed by QVERIFY2.
    for (const QString& name : {QStringLiteral("UserPictures"), QStringLiteral("UserSounds"),
                                QStringLiteral("config_db"), QStringLiteral("tmp"), QStringLiteral("settings")})
        QVERIFY2(root.exists(name), qPrintable(name));
    QVERIFY(keep.open(QIODevice::ReadOnly));
    QCOMPARE(keep.readAll(), profile);
    QVERIFY(t.App().frmPrihlaseni());
    // A successful start makes both the sign-in window and frmCekaci.
    QVERIFY(t.App().frmCekaci());
}

void tst_Startup::damagedDatabaseFile_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps the file") << false;
    QTest::newRow("Yes keeps it aside") << true;
}

void tst_Startup::damagedDatabaseFile()
{
    MEMORIN_SKIP_ON_SERVER("a garbled database file");
    QFETCH(bool, yes);
    TGuiTestApp t;
    const QString path = t.Folder().Path(QStringLiteral("memorin.db"));
    // The file starts with the SQLite header string, so it looks like a database, but the 8192
    // filler bytes after it cannot be read as one.
    QByteArray garbage = "SQLite format 3";
    garbage.append(QByteArray(8192, '\x7f'));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    t.Messages().QueueAnswer(yes ? TMessageAnswer::Yes : TMessageAnswer::No);
    QVERIFY(!t.Start(true));
    // A file that is there but cannot be read is not called missing.
    QCOMPARE(t.Messages().Titles(), (QStringList{kUsersFaulty, yes ? kUsersDone : kEnd}));
    QVERIFY(t.Messages().Shown().first().text.startsWith(QStringLiteral("Nelze otevřít databázi uživatelů.")));

    // With Yes the garbled file is moved aside under a memorin.db.poskozena-* name; with No it
    // stays at its path. kept.value(0) yields an empty name when the list is empty, and that name
    // is used only for Yes.
    const QStringList kept = QDir(t.Folder().Path()).entryList({QStringLiteral("memorin.db.poskozena-*")}, QDir::Files);
    QFile original(yes ? t.Folder().Path(kept.value(0)) : path);
    QCOMPARE(kept.size(), yes ? 1 : 0);
    QVERIFY(original.open(QIODevice::ReadOnly));
    // Either way the bytes must be exactly the garbage written, so nothing was overwritten.
    QCOMPARE(original.readAll(), garbage);
}

void tst_Startup::databaseCannotBeOpened()
{
    MEMORIN_SKIP_ON_SERVER("a database file that cannot be opened");
    TGuiTestApp t;
    // A folder where the database file should be: nothing can open or create it.
    QVERIFY(QDir(t.Folder().Path()).mkdir(QStringLiteral("memorin.db")));
    QVERIFY(!t.Start(true));
    // A single Error box, whose text must name the test folder in native separators.
    QCOMPARE(t.Messages().Titles(), QStringList{QStringLiteral("Chyba při spuštění")});
    QCOMPARE(t.Messages().Last().icon, TMessageIcon::Error);
    QVERIFY(t.Messages().Last().text.contains(QDir::toNativeSeparators(t.Folder().Path())));
}

void tst_Startup::windowsMadeOnFirstUse_data()
{
    QTest::addColumn<QByteArray>("modeButton");
    // The list is sorted, because the windows helper sorts its names too.
    QTest::addColumn<QStringList>("made"); // the windows that exist once the mode is open, by name
    QTest::newRow("editing") << QByteArray("sbEditace")
                             << QStringList{QStringLiteral("frmCekaci"), QStringLiteral("frmHlavni"),
                                            QStringLiteral("frmPrihlaseni")};
    QTest::newRow("statistics") << QByteArray("sbStatistiky")
                                << QStringList{QStringLiteral("frmCekaci"), QStringLiteral("frmPrihlaseni"),
                                               QStringLiteral("frmStatistiky")};
}

void tst_Startup::windowsMadeOnFirstUse()
{
    QFETCH(QByteArray, modeButton);
    QFETCH(QStringList, made);
    // Collects the object names of top-level widgets that start with "frm", sorted, so the
    // comparison ignores creation order and unrelated widgets.
    const auto windows = [] {
        QStringList names;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(QLatin1String("frm")))
                names << w->objectName();
        names.sort();
        return names;
    };
    TGuiTestApp t;
    t.Folder().AddUser(QStringLiteral("Eva"));
    // Start alone makes no window worth listing; ShowStartWindow then makes just the sign-in
    // window.
    QVERIFY(t.Start());
    t.App().ShowStartWindow();
    // Only what the start window needs is made before it is shown.
    QCOMPARE(windows(), QStringList{QStringLiteral("frmPrihlaseni")});

    // The mode button decides which window is made on sign-in; the rows expect frmHlavni for
    // editing and frmStatistiky for statistics, never both.
    t.SignIn(QStringLiteral("Eva"), {}, modeButton.constData());
    // The sign-in window stays in the list after hiding, because topLevelWidgets also returns
    // hidden widgets.
    QVERIFY(!t.App().frmPrihlaseni()->isVisible());
    QCOMPARE(windows(), made);
    // A main window made after the sign-in still shows who is signed in.
    QCOMPARE(TGuiTestApp::Control<QLineEdit>(t.App().frmHlavni(), "eUzivatel")->text(),
             QStringLiteral("Eva"));
}

// QTEST_MAIN builds the QApplication and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
