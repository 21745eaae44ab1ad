/*
 * Tests how start-up and the start window guard the database file: when another copy holds it,
 * when the folder is write-protected, when the file is empty or a table is missing, when pages are
 * damaged, and how backups are offered and made. The helpers at the top read raw bytes, build a
 * small library, check it, and find and overwrite 4096-byte pages of the SQLite file using root
 * pages from sqlite_master and the headers of interior pages. Each test closes the fixture store
 * before editing the file directly. It then queues the message-box answers in the order the
 * questions come, calls Start or clicks in the start window, and compares titles, file bytes and
 * the copies kept under memorin.db.poskozena-*.
 */
#include "TGuiTestApp.h"
#include "TOtherCopy.h"
#include "app/TfrmPrihlaseni.h"
#include "data/TBackups.h"
#include "data/TSchema.h"
#include "data/TUserAccounts.h"
#include "library/TfrmHlavni.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Expected message-box titles, compared in order against Titles().
const QString kBusy = QStringLiteral("Databáze je používána");
const QString kStartError = QStringLiteral("Chyba při spuštění");
const QString kUsersQuestion = QStringLiteral("Chybějící databáze uživatelů");
const QString kUsersFaulty = QStringLiteral("Chybná databáze uživatelů");
const QString kBooksFaulty = QStringLiteral("Chybná databáze knih");
const QString kMended = QStringLiteral("Oprava databáze");
const QString kSave = QStringLiteral("Záchrana poškozené databáze");
const QString kEnd = QStringLiteral("Ukončení programu");
const QString kUsersDone = QStringLiteral("Vytvoření nové databáze uživatelů");
const QString kBooksQuestion = QStringLiteral("Chybějící databáze knih");
const QString kBooksDone = QStringLiteral("Vytvoření nové databáze knih");

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    // Returns an empty array when the file cannot be opened, so a missing file compares equal to
    // another missing one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Files of the database, whatever the engine keeps beside it.
QStringList DatabaseFiles(TTestFolder& folder)
{
    // Sorted by name, so the list can be compared with a fixed list.
    return QDir(folder.Path()).entryList({QStringLiteral("memorin.db*")}, QDir::Files, QDir::Name);
}

// A library worth keeping: a user with a book, a chapter and an expression.
void MakeLibrary(TTestFolder& folder)
{
    // LibraryIntact later expects exactly one row in each of Uzivatele, Knihy and Vyrazy_1, which
    // are the counts this makes.
    const int eva = folder.AddUser(QStringLiteral("Eva"));
    const int book = folder.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
    const int chapter = folder.AddChapter(eva, book, QStringLiteral("Lekce 1"));
    folder.AddExpression(eva, book, chapter, QStringLiteral("pes"), QStringLiteral("dog"));
}

// Opens its own store on the path and returns false when it cannot open, so a held or garbled file
// counts as not intact.
bool LibraryIntact(const QString& path)
{
    TDataStore store(path);
    if (!store.Open(nullptr, false))
        return false;
    return store.Scalar(QStringLiteral("SELECT count(*) FROM Uzivatele")).toInt() == 1 &&
           store.Scalar(QStringLiteral("SELECT count(*) FROM Knihy")).toInt() == 1 &&
           store.Scalar(QStringLiteral("SELECT count(*) FROM Vyrazy_1")).toInt() == 1;
}

// The root page of a table or index of the file.
int RootPage(TDataStore& store, const QString& name)
{
    // The root page is the page number sqlite_master records for the table or index of that name.
    return store.Scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name=?"), {name}).toInt();
}

// The page that the cell'th pointer of an interior table page leads to (the pages of a file are 4096 bytes).
int ChildPage(const QString& path, int page, int cell)
{
    QFile f(path);
    // Page numbers start at 1, so page N begins at byte (N-1)*4096; for example, page 3 begins at
    // 8192. Every failure returns 0, which Garble rejects.
    if (!f.open(QIODevice::ReadOnly) || !f.seek(qint64(page - 1) * 4096))
        return 0;
    const QByteArray bytes = f.read(4096);
    // Byte 0 of a page holds its type in the SQLite file format; anything other than an interior
    // table page gives 0.
    if (bytes.size() < 4096 || uchar(bytes.at(0)) != 0x05) // an interior page of a table
        return 0;
    // Reads a big-endian 16-bit number at a byte offset of the page.
    const auto u16 = [&](int at) { return (uchar(bytes.at(at)) << 8) | uchar(bytes.at(at + 1)); };
    // Bytes 3-4 of the header give the number of cells; asking for a cell past them gives 0.
    if (cell >= u16(3))
        return 0;
    // The cell pointer array follows the 12-byte interior header, so cell 1's pointer is at bytes
    // 14-15. It gives the offset of the cell, whose first 4 bytes are the big-endian number of the
    // left child page.
    const int offset = u16(12 + 2 * cell);
    return int((uint(uchar(bytes.at(offset))) << 24) | (uint(uchar(bytes.at(offset + 1))) << 16) |
               (uint(uchar(bytes.at(offset + 2))) << 8) | uint(uchar(bytes.at(offset + 3))));
}

bool Garble(const QString& path, int page)
{
    QFile f(path);
    // Refuses page 1, which holds the file header and the schema, and any page number of 0 or
    // below. It is true only when a whole 4096-byte page was overwritten.
    return page > 1 && f.open(QIODevice::ReadWrite) && f.seek(qint64(page - 1) * 4096) &&
           f.write(QByteArray(4096, '\x17')) == 4096;
}

qint64 Count(const QString& path, const QString& table)
{
    TDataStore store(path);
    // -1 when the file cannot be opened, so a failure is told apart from an empty table.
    if (!store.Open(nullptr, false))
        return -1;
    return store.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong();
}

} // namespace

class tst_StartupSafety : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anotherCopyHoldsTheFileAtStart_data();
    void anotherCopyHoldsTheFileAtStart();
    void writeProtectedFolder_data();
    void writeProtectedFolder();
    void emptyFileAnsweredNoStaysEmpty();
    void rebuildKeepsTheOldFile();
    void anotherCopyHoldsTheFileWhenTheStartWindowReturns();
    void damagedDatabaseOffersTheNewestBackup_data();
    void damagedDatabaseOffersTheNewestBackup();
    void closingMakesTheDailyBackupOfACheckedFile_data();
    void closingMakesTheDailyBackupOfACheckedFile();
    void rebuildOfAFileWithDamagedPages_data();
    void rebuildOfAFileWithDamagedPages();
    void damageInsideACentralTableStopsTheStart_data();
    void damageInsideACentralTableStopsTheStart();
    void damageOutsideTheCentralTablesStopsTheFirstAction_data();
    void damageOutsideTheCentralTablesStopsTheFirstAction();
    void rebuildThenStartKeepsProfiles_data();
    void rebuildThenStartKeepsProfiles();
    void damagedPagesAreMendedBeforeAnythingIsLost_data();
    void damagedPagesAreMendedBeforeAnythingIsLost();
};

void tst_StartupSafety::anotherCopyHoldsTheFileAtStart_data()
{
    // exclusive picks which kind of hold the other copy takes; tryAgain decides whether the busy
    // box is answered with Yes.
    QTest::addColumn<bool>("exclusive");
    QTest::addColumn<bool>("tryAgain");
    QTest::newRow("writing, end") << false << false;
    QTest::newRow("writing, try again once it let go") << false << true;
    QTest::newRow("alone, end") << true << false;
    QTest::newRow("alone, try again once it let go") << true << true;
}

void tst_StartupSafety::anotherCopyHoldsTheFileAtStart()
{
    MEMORIN_SKIP_ON_SERVER("the lock of another copy on the file");
    QFETCH(bool, exclusive);
    QFETCH(bool, tryAgain);

    TGuiTestApp t;
    MakeLibrary(t.Folder());
    t.Folder().CloseStore();
    const QString path = t.Folder().Path(QStringLiteral("memorin.db"));
    auto other = std::make_unique<TOtherCopy>(path);
    QVERIFY(exclusive ? other->HoldExclusively() : other->HoldWriteLock());
    if (tryAgain)
        t.Messages().QueueAnswer(TMessageAnswer::Yes, [&] { other.reset(); });

    // Start succeeds only in the rows that try again; otherwise the busy box is the only box and
    // no start window is made.
    QCOMPARE(t.Start(true), tryAgain);
    QCOMPARE(t.Messages().Titles(), QStringList{kBusy});
    QCOMPARE(t.Messages().Last().icon, TMessageIcon::Warning);
    QVERIFY(!t.Messages().Last().text.contains(QStringLiteral("locked")));
    // The other copy lets go before LibraryIntact, which needs to open the file itself.
    other.reset();
    QVERIFY(LibraryIntact(path));
    QCOMPARE(t.App().frmPrihlaseni() != nullptr, tryAgain);
}

void tst_StartupSafety::writeProtectedFolder_data()
{
    QTest::addColumn<bool>("withDatabase");
    QTest::newRow("with a library") << true;
    QTest::newRow("without a database") << false;
}

void tst_StartupSafety::writeProtectedFolder()
{
    MEMORIN_SKIP_ON_SERVER("a write-protected program folder");
    QFETCH(bool, withDatabase);

    TGuiTestApp t;
    const QString path = t.Folder().Path(QStringLiteral("memorin.db"));
    if (withDatabase) {
        MakeLibrary(t.Folder());
        t.Folder().CloseStore();
    }
    const QByteArray before = FileBytes(path);
    // From here the app sees the program folder as not writable; the fixture already wrote the
    // library before this.
    t.Folder().Services().env.readOnlyFolder = true;

    QVERIFY(!t.Start(true));
    QCOMPARE(t.Messages().Titles(), QStringList{kStartError});
    QVERIFY(t.Messages().Last().text.contains(QStringLiteral("lze do něj zapisovat")));
    QCOMPARE(t.Messages().Last().icon, TMessageIcon::Error);
    QCOMPARE(QFileInfo::exists(path), withDatabase);
    // The bytes are the same before and after, so start-up wrote nothing, not even a new file when
    // none was there.
    QCOMPARE(FileBytes(path), before);
    if (withDatabase)
        QVERIFY(LibraryIntact(path));
}

void tst_StartupSafety::emptyFileAnsweredNoStaysEmpty()
{
    MEMORIN_SKIP_ON_SERVER("an empty database file");
    TGuiTestApp t;
    const QString path = t.Folder().Path(QStringLiteral("memorin.db"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();

    // No answer is queued; the expected titles are the question followed by kEnd, as after a No.
    QVERIFY(!t.Start(true));
    QCOMPARE(t.Messages().Titles(), (QStringList{kUsersQuestion, kEnd}));
    QCOMPARE(QFileInfo(path).size(), 0);
    // The file stays zero bytes, and no other memorin.db* file appears beside it.
    QCOMPARE(DatabaseFiles(t.Folder()), QStringList{QStringLiteral("memorin.db")});
}

void tst_StartupSafety::rebuildKeepsTheOldFile()
{
    MEMORIN_SKIP_ON_SERVER("the old file kept beside the rebuilt one");
    TGuiTestApp t;
    MakeLibrary(t.Folder());
    // Dropping the users table makes start-up ask the missing-users question, which the queued Yes
    // accepts.
    t.Folder().Store().DropTable(TSchema::Users());
    t.Folder().CloseStore();
    t.Messages().QueueAnswer(TMessageAnswer::Yes);

    QVERIFY(!t.Start(true));
    QCOMPARE(t.Messages().Titles(), (QStringList{kUsersQuestion, kUsersDone}));
    const QStringList kept =
        QDir(t.Folder().Path()).entryList({QStringLiteral("memorin.db.poskozena-*")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    const QString keptPath = t.Folder().Path(kept.first());
    // The closing box must end by naming the kept copy's path in native separators.
    QVERIFY(t.Messages().Last().text.endsWith(QStringLiteral("\n\nPůvodní databáze je uschována v souboru ") +
                                              QDir::toNativeSeparators(keptPath) + QLatin1Char('.')));
    // The kept copy still opens and holds the old book and expression, so the rebuild moved the
    // file rather than emptying it.
    TDataStore copy(keptPath);
    QVERIFY(copy.Open(nullptr, false));
    QCOMPARE(copy.Scalar(QStringLiteral("SELECT Nazev_kniha FROM Knihy")).toString(),
             QStringLiteral("Angličtina"));
    QCOMPARE(copy.Scalar(QStringLiteral("SELECT Odpoved FROM Vyrazy_1")).toString(), QStringLiteral("dog"));
    // The new file is empty and whole.
    TDataStore rebuilt(t.Folder().Path(QStringLiteral("memorin.db")));
    QVERIFY(rebuilt.Open());
    QCOMPARE(rebuilt.Scalar(QStringLiteral("SELECT count(*) FROM Uzivatele")).toInt(), 0);
    QCOMPARE(rebuilt.Scalar(QStringLiteral("SELECT count(*) FROM Knihy")).toInt(), 0);
}

void tst_StartupSafety::anotherCopyHoldsTheFileWhenTheStartWindowReturns()
{
    MEMORIN_SKIP_ON_SERVER("the lock of another copy on the file");
    TGuiTestApp t;
    MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    // Clears the boxes of the first start, so the emptiness check below sees only what returning
    // to the start window shows.
    t.Messages().Clear();
    const QString path = t.Folder().Path(QStringLiteral("memorin.db"));
    // Another copy saving while this one comes back to the start window, which tidies the users table.
    auto other = std::make_unique<TOtherCopy>(path);
    // The write lock is held while the start window returns and tidies the users table; no box, no
    // quit, and Eva still listed show that the tidy step gives way quietly.
    QVERIFY(other->HoldWriteLock());

    t.App().ShowStartWindow();
    QVERIFY(t.Messages().Shown().isEmpty());
    QVERIFY(!t.App().QuitRequested());
    auto* users = TGuiTestApp::Control<QComboBox>(t.App().frmPrihlaseni(), "cbUzivatele");
    QVERIFY(users);
    QCOMPARE(users->count(), 1);
    QCOMPARE(users->itemText(0), QStringLiteral("Eva"));
    other.reset();
    QVERIFY(LibraryIntact(path));
}

void tst_StartupSafety::damagedDatabaseOffersTheNewestBackup_data()
{
    QTest::addColumn<bool>("restore");
    QTest::addColumn<bool>("pageDamaged"); // false: the whole file is garbage; true: pages inside it are
    QTest::newRow("restored") << true << false;
    QTest::newRow("declined: the rebuild question follows") << false << false;
    QTest::newRow("damaged pages, restored") << true << true;
    QTest::newRow("damaged pages, declined") << false << true;
}

void tst_StartupSafety::damagedDatabaseOffersTheNewestBackup()
{
    MEMORIN_SKIP_ON_SERVER("backups of the file");
    QFETCH(bool, restore);
    QFETCH(bool, pageDamaged);

    TGuiTestApp t;
    MakeLibrary(t.Folder());
    // The daily copy gets a fixed time, and the damaged-database box must quote that time.
    QVERIFY(!TBackups(t.Folder().Path())
                 .MakeDailyCopy(t.Folder().Store(), QDateTime(QDate(2026, 12, 14), QTime(20, 15)))
                 .isEmpty());
    t.Folder().CloseStore();
    const QString path = t.Folder().Path(QStringLiteral("memorin.db"));
    QFile f(path);
    if (pageDamaged) {
        // The header and the schema stay readable, so the engine opens the file; the pages after them do not.
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The file must be longer than four pages, so that writing at 2*4096 overwrites pages 3
        // and 4 and keeps pages 1 and 2.
        QVERIFY(f.size() > 4 * 4096);
        f.seek(2 * 4096);
        f.write(QByteArray(2 * 4096, '\x17'));
    } else {
        // The whole file becomes 8192 filler bytes, not even a header.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(8192, '\x17'));
    }
    f.close();
    const QByteArray damaged = FileBytes(path);
    // Damaged pages: the readable rows are offered first; declined here.
    const QStringList saving = pageDamaged ? QStringList{kSave} : QStringList();
    if (pageDamaged)
        t.Messages().QueueAnswer(TMessageAnswer::No);
    t.Messages().QueueAnswer(restore ? TMessageAnswer::Yes : TMessageAnswer::No);

    // Start succeeds only when the backup is taken.
    QCOMPARE(t.Start(true), restore);
    QCOMPARE(t.Messages().Shown().at(saving.size()).title, QStringLiteral("Poškozená databáze"));
    QVERIFY(t.Messages().Shown().at(saving.size()).text.contains(QStringLiteral("z 14.12.2026 20:15")));
    if (restore) {
        QCOMPARE(t.Messages().Titles(),
                 (saving + QStringList{QStringLiteral("Poškozená databáze"), QStringLiteral("Obnova ze zálohy")}));
        QVERIFY(LibraryIntact(path));
        QVERIFY(t.App().frmPrihlaseni());
        // The damaged file is kept, never deleted.
        const QStringList kept =
            QDir(t.Folder().Path()).entryList({QStringLiteral("memorin.db.poskozena-*")}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        // The kept copy matches the damaged bytes exactly.
        QCOMPARE(FileBytes(t.Folder().Path(kept.first())), damaged);
    } else {
        QCOMPARE(t.Messages().Titles(),
                 (saving + QStringList{QStringLiteral("Poškozená databáze"), kUsersFaulty, kEnd}));
        // Declining the backup and then the rebuild leaves the damaged file byte for byte as it
        // was.
        QCOMPARE(FileBytes(path), damaged);
    }
}

void tst_StartupSafety::closingMakesTheDailyBackupOfACheckedFile_data()
{
    QTest::addColumn<bool>("startWindowShown");
    QTest::newRow("closed at once") << false;
    // The whole-file check starts a moment after the start window shows: a copy is made of a checked file
    // only.
    QTest::newRow("closed before the check ran") << true;
}

void tst_StartupSafety::closingMakesTheDailyBackupOfACheckedFile()
{
    MEMORIN_SKIP_ON_SERVER("backups of the file");
    QFETCH(bool, startWindowShown);
    TGuiTestApp t;
    MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    if (startWindowShown)
        t.App().ShowStartWindow();
    // Quit runs the close path, which makes the daily copy only once the file has been checked.
    t.App().Quit();
    const QStringList copies = TBackups(t.Folder().Path()).Copies();
    if (startWindowShown) {
        // Quit straight after the start window shows comes before the check, so no copy may exist.
        QVERIFY(copies.isEmpty());
        return;
    }
    QCOMPARE(copies.size(), 1);
    // MadeAt reads the time of the copy from its file name; its date is compared with a fixed
    // date, and the copy must hold the whole library.
    QCOMPARE(TBackups::MadeAt(QFileInfo(copies.first()).fileName()).date(), QDate(2026, 12, 15));
    QVERIFY(LibraryIntact(copies.first()));
}

void tst_StartupSafety::rebuildOfAFileWithDamagedPages_data()
{
    QTest::addColumn<QString>("table"); // whose pages are damaged
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("users"); // left after the rebuild
    // Saving the readable rows is declined: the empty tables are asked for.
    QTest::newRow("users") << QStringLiteral("Uzivatele") << QStringList{kSave, kUsersFaulty, kUsersDone} << 0;
    QTest::newRow("books") << QStringLiteral("Knihy") << QStringList{kSave, kBooksFaulty, kBooksDone} << 1;
}

void tst_StartupSafety::rebuildOfAFileWithDamagedPages()
{
    MEMORIN_SKIP_ON_SERVER("damaged pages of the file");
    QFETCH(QString, table);
    QFETCH(QStringList, titles);
    QFETCH(int, users);

    TGuiTestApp t;
    MakeLibrary(t.Folder());
    // A user deleted earlier: the number must not return.
    t.Folder().Store().Exec(QStringLiteral("DELETE FROM Uzivatele WHERE Cislo=?"),
                            {t.Folder().AddUser(QStringLiteral("Petr"))});
    // The table and its indexes: the engine may count the rows of a table from an index alone.
    QList<int> pages;
    // Matching tbl_name gathers the table's own root and the root of every index on it.
    for (QSqlQuery q = t.Folder().Store().Exec(
             QStringLiteral("SELECT rootpage FROM sqlite_master WHERE tbl_name=?"), {table});
         q.next();)
        pages << q.value(0).toInt();
    // Page 1 must not be among them, because overwriting it would destroy the schema too.
    QVERIFY(!pages.isEmpty() && !pages.contains(1));
    t.Folder().CloseStore();
    const QString path = t.Folder().Path(QStringLiteral("memorin.db"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    for (int page : pages) {
        f.seek(qint64(page - 1) * 4096);
        f.write(QByteArray(4096, '\x17'));
    }
    f.close();
    const QByteArray damaged = FileBytes(path);
    // No to saving the readable rows, then Yes to the empty tables.
    t.Messages().QueueAnswer(TMessageAnswer::No);
    t.Messages().QueueAnswer(TMessageAnswer::Yes);

    QVERIFY(!t.Start(true));
    QCOMPARE(t.Messages().Titles(), titles);
    // The damaged file is kept whole; the new one is whole and holds what the rebuild leaves.
    const QStringList kept =
        QDir(t.Folder().Path()).entryList({QStringLiteral("memorin.db.poskozena-*")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(FileBytes(t.Folder().Path(kept.first())), damaged);
    TDataStore rebuilt(path);
    QVERIFY(rebuilt.Open());
    QVERIFY(rebuilt.QuickCheck());
    QCOMPARE(rebuilt.Scalar(QStringLiteral("SELECT count(*) FROM Uzivatele")).toInt(), users);
    QCOMPARE(rebuilt.Scalar(QStringLiteral("SELECT count(*) FROM Knihy")).toInt(), 0);
    // Only the books row keeps a user: Eva as number 1, with her expressions table still readable.
    if (users > 0) {
        QCOMPARE(rebuilt.Scalar(QStringLiteral("SELECT Jmeno_user FROM Uzivatele WHERE Cislo=1")).toString(),
                 QStringLiteral("Eva"));
        QVERIFY(rebuilt.TableReadable(TSchema::Expressions(1)));
        QCOMPARE(TUserAccounts(rebuilt).Add(QStringLiteral("Nový"), {}), 3);
    }
}

void tst_StartupSafety::damageInsideACentralTableStopsTheStart_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("users") << QStringLiteral("Uzivatele") << QStringList{kSave, kUsersFaulty, kEnd};
    QTest::newRow("books") << QStringLiteral("Knihy") << QStringList{kSave, kBooksFaulty, kEnd};
}

void tst_StartupSafety::damageInsideACentralTableStopsTheStart()
{
    MEMORIN_SKIP_ON_SERVER("damaged pages of the file");
    QFETCH(QString, table);
    QFETCH(QStringList, titles);

    TGuiTestApp t;
    MakeLibrary(t.Folder());
    t.Folder().AddUser(QStringLiteral("Petr"));
    // Owner 1 is Eva, the first user. With two users and two books each table's root is a single
    // leaf holding both rows, as the header checks below confirm.
    t.Folder().AddBook({.title = QStringLiteral("Němčina"), .owner = 1});
    const int page = t.Folder()
                         .Store()
                         .Scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name=?"), {table})
                         .toInt();
    QVERIFY(page > 1);
    t.Folder().CloseStore();
    // Damage that reading the table row by row does not meet: the page (a leaf, both rows on it) keeps its
    // header and count of rows, but its second row now points at the first one's bytes.
    const QString path = t.Folder().Path(QStringLiteral("memorin.db"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(qint64(page - 1) * 4096));
    // The leaf header is 8 bytes, with the cell count at bytes 3-4, and the pointer array follows
    // it: bytes 8-9 point at the first row and 10-11 at the second.
    const QByteArray header = f.read(12);
    QCOMPARE(int(header.at(0)), 0x0d); // a leaf page of a table
    QCOMPARE((uchar(header.at(3)) << 8) | uchar(header.at(4)), 2);
    QVERIFY(f.seek(qint64(page - 1) * 4096 + 10));
    // Copies the first row's pointer over the second's, so the page keeps its header and count.
    f.write(header.mid(8, 2));
    f.close();
    const QByteArray damaged = FileBytes(path);
    // No to saving, then No to the rebuild, so the start ends.
    t.Messages().QueueAnswer(TMessageAnswer::No);
    t.Messages().QueueAnswer(TMessageAnswer::No);

    QVERIFY(!t.Start(true));
    QCOMPARE(t.Messages().Titles(), titles);
    // Nothing was written to the file without a Yes.
    QCOMPARE(FileBytes(path), damaged);
}

void tst_StartupSafety::damageOutsideTheCentralTablesStopsTheFirstAction_data()
{
    // The rows cover signing in, statistics, and adding, editing and deleting a user, each with
    // the backup taken or declined.
    QTest::addColumn<QByteArray>("button"); // of the start window
    QTest::addColumn<bool>("restore");
    QTest::newRow("signing in, restored") << QByteArray("sbEditace") << true;
    QTest::newRow("signing in, declined") << QByteArray("sbEditace") << false;
    QTest::newRow("statistics, declined") << QByteArray("sbStatistiky") << false;
    QTest::newRow("adding a user, declined") << QByteArray("bPridat") << false;
    QTest::newRow("editing a user, restored") << QByteArray("bUpravit") << true;
    QTest::newRow("deleting a user, declined") << QByteArray("bVymazat") << false;
}

void tst_StartupSafety::damageOutsideTheCentralTablesStopsTheFirstAction()
{
    MEMORIN_SKIP_ON_SERVER("damaged pages of the file");
    QFETCH(QByteArray, button);
    QFETCH(bool, restore);

    TGuiTestApp t;
    MakeLibrary(t.Folder());
    // Fixed backup time, quoted in the second box below.
    QVERIFY(!TBackups(t.Folder().Path())
                 .MakeDailyCopy(t.Folder().Store(), QDateTime(QDate(2026, 12, 14), QTime(20, 15)))
                 .isEmpty());
    // The expressions of the user: a table the start window never reads.
    const int page = t.Folder()
                         .Store()
                         .Scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name=?"),
                                 {TSchema::Expressions(1)})
                         .toInt();
    QVERIFY(page > 1);
    t.Folder().CloseStore();
    const QString path = t.Folder().Path(QStringLiteral("memorin.db"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.seek(qint64(page - 1) * 4096);
    f.write(QByteArray(4096, '\x17'));
    f.close();
    const QByteArray damaged = FileBytes(path);

    // The start window comes up as on a whole file.
    QVERIFY(t.Start(true));
    t.App().ShowStartWindow();
    TfrmPrihlaseni* start = t.App().frmPrihlaseni();
    QVERIFY(start->isVisible());
    QVERIFY(t.Messages().Shown().isEmpty());

    // Its first action meets the offer of the readable rows (declined here) and of the backup before anything
    // else happens.
    t.Messages().QueueAnswer(TMessageAnswer::No);
    t.Messages().QueueAnswer(restore ? TMessageAnswer::Yes : TMessageAnswer::No);
    t.Messages().QueueAnswer(TMessageAnswer::No); // the rebuild question, when the backup is declined
    // A dialog the action would open comes up inside the click; none may.
    QString opened;
    // The callback records the name of any modal dialog and rejects it. The returned timer is
    // deleted after the click so it cannot catch later dialogs; deleting a null QPointer does
    // nothing.
    QPointer<QTimer> watch = TGuiTestApp::OnNextModal([&opened](QWidget* modal) {
        opened = modal->objectName();
        static_cast<QDialog*>(modal)->reject();
    });
    auto* users = TGuiTestApp::Control<QComboBox>(start, "cbUzivatele");
    // Eva is selected so that the user buttons have a user to act on.
    users->setCurrentIndex(users->findText(QStringLiteral("Eva")));
    TGuiTestApp::Control<QAbstractButton>(start, button.constData())->click();
    delete watch.data();
    QCOMPARE(opened, QString());
    // Apart from the start window, every top-level widget must be hidden, so the action opened no
    // other window.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(w == start || !w->isVisible(), qPrintable(w->objectName()));

    if (restore) {
        QCOMPARE(t.Messages().Titles(),
                 (QStringList{kSave, QStringLiteral("Poškozená databáze"), QStringLiteral("Obnova ze zálohy")}));
        QVERIFY(t.Messages().Shown().at(1).text.contains(QStringLiteral("z 14.12.2026 20:15")));
        QVERIFY(LibraryIntact(path));
        // After the restore the person stays at the start window and the program does not quit.
        QVERIFY(start->isVisible());
        QVERIFY(!t.App().QuitRequested());
        // The restored file is checked again, and then the way in is open.
        t.Messages().Clear();
        t.SignIn(QStringLiteral("Eva"), {});
        QVERIFY(t.App().frmHlavni()->isVisible());
        QVERIFY(t.Messages().Shown().isEmpty());
    } else {
        QCOMPARE(t.Messages().Titles(),
                 (QStringList{kSave, QStringLiteral("Poškozená databáze"), kUsersFaulty, kEnd}));
        // Declining both the backup and the rebuild ends the program, hides the start window and
        // leaves the file untouched.
        QVERIFY(t.App().QuitRequested());
        QVERIFY(!start->isVisible());
        QCOMPARE(FileBytes(path), damaged);
        // No daily copy is made of a damaged file: the backup that can stand in for it stays the newest.
        QCOMPARE(TBackups(t.Folder().Path()).Copies().size(), 1);
    }
}

void tst_StartupSafety::rebuildThenStartKeepsProfiles_data()
{
    QTest::addColumn<QString>("table"); // the central table that is missing
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("users") << QStringLiteral("Uzivatele") << QStringList{kUsersQuestion, kUsersDone};
    QTest::newRow("books") << QStringLiteral("Knihy") << QStringList{kBooksQuestion, kBooksDone};
}

void tst_StartupSafety::rebuildThenStartKeepsProfiles()
{
    QFETCH(QString, table);
    QFETCH(QStringList, titles);

    TGuiTestApp t;
    MakeLibrary(t.Folder());
    t.Folder().AddProfile({.user = 1, .name = QStringLiteral("Slovíčka"), .book = 1,
                           .description = QStringLiteral("popis")});
    // A layout file outside the database, made to show that a rebuild leaves files of this kind
    // alone too.
    QDir().mkpath(t.Folder().Path(QStringLiteral("config_db")));
    QFile layout(t.Folder().Path(QStringLiteral("config_db/main.dat")));
    QVERIFY(layout.open(QIODevice::WriteOnly) && layout.write("rozvržení") > 0);
    layout.close();
    // The profile files and the layout file; each must be non-empty beforehand, so the comparison
    // afterwards means something.
    const QStringList files{QStringLiteral("settings/1.ini"), QStringLiteral("settings/popis_1/Slovíčka.txt"),
                            QStringLiteral("config_db/main.dat")};
    QList<QByteArray> before;
    for (const QString& file : files) {
        before << FileBytes(t.Folder().Path(file));
        QVERIFY2(!before.last().isEmpty(), qPrintable(file));
    }
    t.Folder().Store().DropTable(table);
    t.Folder().CloseStore();
    t.Messages().QueueAnswer(TMessageAnswer::Yes);

    // The first start asks, rebuilds on the queued Yes and ends; Start still returns false.
    QVERIFY(!t.Start(true));
    QCOMPARE(t.Messages().Titles(), titles);
    // The next start finds the new tables and tidies up: a rebuild deleted nothing through the program, so
    // every profile stays as it was (a restored backup with the user and the book finds them again).
    t.Messages().Clear();
    // The second start must succeed, and each file must match its earlier bytes.
    QVERIFY(t.Start(true));
    for (int i = 0; i < files.size(); ++i)
        QCOMPARE(FileBytes(t.Folder().Path(files[i])), before[i]);
}

void tst_StartupSafety::damagedPagesAreMendedBeforeAnythingIsLost_data()
{
    QTest::addColumn<QString>("damaged"); // the index, or the table whose middle leaf page, is garbage
    QTest::addColumn<bool>("leaf");       // a leaf page of the table's tree instead of the index's root
    QTest::addColumn<bool>("atStart");    // found before the start window; else at its first action
    QTest::addColumn<QList<bool>>("answers"); // Yes (true) or No to the questions, in turn
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("expressions"); // left afterwards; -1: fewer than all, more than none
    const QList<bool> none;
    // Damage in an index alone is mended without a question: only kMended is shown and all 600
    // expressions remain.
    QTest::newRow("index of the users: mended at start, nothing lost")
        << QStringLiteral("ix_Uzivatele_jmeno") << false << true << none << QStringList{kMended} << 600;
    QTest::newRow("index of the expressions: mended at the first action, nothing lost")
        << QStringLiteral("ix_Vyrazy_1_kapitola") << false << false << none << QStringList{kMended} << 600;
    // Saving the readable rows is accepted, and kSave is shown twice; -1 expects some of the
    // expressions but not all.
    QTest::newRow("page of the expressions, readable rows saved")
        << QStringLiteral("Vyrazy_1") << true << false << QList<bool>{true}
        << QStringList{kSave, kSave} << -1;
    // Both answers are No, so the program ends and returns before the count; the 600 is never
    // compared.
    QTest::newRow("page of the expressions, saving declined: the empty tables are asked for")
        << QStringLiteral("Vyrazy_1") << true << false
        << QList<bool>{false, false} << QStringList{kSave, kUsersFaulty, kEnd}
        << 600;
}

void tst_StartupSafety::damagedPagesAreMendedBeforeAnythingIsLost()
{
    MEMORIN_SKIP_ON_SERVER("damaged pages of the file");
    QFETCH(QString, damaged);
    QFETCH(bool, leaf);
    QFETCH(bool, atStart);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, titles);
    QFETCH(int, expressions);

    TGuiTestApp t;
    TTestFolder& f = t.Folder();
    const int eva = f.AddUser(QStringLiteral("Eva"));
    f.AddUser(QStringLiteral("Petr"));
    const int book = f.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
    const int chapter = f.AddChapter(eva, book, QStringLiteral("Lekce 1"));
    // 600 rows fill several pages, so the table's root becomes an interior page whose children
    // ChildPage can reach.
    f.Store().Transaction([&] {
        for (int i = 0; i < 600; ++i)
            f.AddExpression(eva, book, chapter, QStringLiteral("otázka číslo %1").arg(i),
                            QStringLiteral("odpověď číslo %1").arg(i));
    });
    // For leaf rows the root is replaced by the child under cell 1, which is a leaf in the middle
    // of the table.
    int page = RootPage(f.Store(), damaged);
    f.CloseStore();
    const QString path = f.Path(QStringLiteral("memorin.db"));
    if (leaf)
        page = ChildPage(path, page, 1);
    QVERIFY(Garble(path, page));
    // Taken after the damage, so the later comparisons check that the damaged bytes were kept
    // unchanged.
    const QByteArray before = FileBytes(path);
    for (bool yes : answers)
        t.Messages().QueueAnswer(yes ? TMessageAnswer::Yes : TMessageAnswer::No);

    const bool ends = titles.contains(kEnd);
    // Start fails only when the damage is found at start and the answers end the program; damage
    // found later leaves Start true.
    QCOMPARE(t.Start(true), atStart ? !ends : true);
    if (!atStart) {
        t.App().ShowStartWindow();
        QVERIFY(t.Messages().Shown().isEmpty());
        TfrmPrihlaseni* start = t.App().frmPrihlaseni();
        auto* users = TGuiTestApp::Control<QComboBox>(start, "cbUzivatele");
        users->setCurrentIndex(users->findText(QStringLiteral("Eva")));
        TGuiTestApp::Control<QAbstractButton>(start, "sbEditace")->click();
    }
    QCOMPARE(t.Messages().Titles(), titles);
    QCOMPARE(t.App().QuitRequested(), ends);
    if (ends) {
        QCOMPARE(FileBytes(path), before); // nothing was changed without a Yes
        return;
    }
    // The damaged file is kept beside as it was; the new one is whole.
    const QStringList kept =
        QDir(t.Folder().Path()).entryList({QStringLiteral("memorin.db.poskozena-*")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(FileBytes(t.Folder().Path(kept.first())), before);
    // No memorin.db.oprava* or memorin.db.zachrana* file may be left beside the database once
    // mending or saving is done.
    QVERIFY(QDir(t.Folder().Path()).entryList({QStringLiteral("memorin.db.oprava*"), QStringLiteral("memorin.db.zachrana*")}).isEmpty());
    // The app quits before the file is opened directly for the checks.
    t.App().Quit();
    {
        TDataStore mended(path);
        QVERIFY(mended.Open(nullptr, false));
        QVERIFY(mended.QuickCheck());
        QCOMPARE(mended.Scalar(QStringLiteral("SELECT count(*) FROM Uzivatele")).toInt(), 2);
        QCOMPARE(mended.Scalar(QStringLiteral("SELECT count(*) FROM Knihy")).toInt(), 1);
        // The indexes are all there again.
        QVERIFY(mended.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name=?"),
                              {QStringLiteral("ix_Vyrazy_1_kapitola")})
                    .toInt() == 1);
    }
    // Eva's expressions in the mended file; a full 600 when only an index was damaged.
    const qint64 left = Count(path, TSchema::Expressions(eva));
    if (expressions >= 0) {
        QCOMPARE(left, qint64(expressions));
        return;
    }
    QVERIFY2(left > 0 && left < 600, qPrintable(QString::number(left)));
    // The question said how many rows the person gets back: every row of every table of the new file.
    qint64 rows = 0;
    {
        TDataStore mended(path);
        QVERIFY(mended.Open(nullptr, false));
        for (const QString& table : mended.TablesMatching(QStringLiteral("*")))
            if (!table.startsWith(QStringLiteral("sqlite_")))
                rows += mended.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong();
    }
    QVERIFY2(t.Messages().Shown().first().text.contains(QStringLiteral("zachránit %1 záznamů").arg(rows)),
             qPrintable(t.Messages().Shown().first().text));
}

// QTEST_MAIN builds the QApplication and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_StartupSafety)
#include "tst_startupsafety.moc"
