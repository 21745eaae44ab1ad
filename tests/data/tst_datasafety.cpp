/*
 * Tests what the data store and the library deletion code do when the database file cannot be used
 * normally, or when an earlier deletion left things behind. TTestFolder gives each test a fresh
 * folder with a database. TOtherCopy acts as a second running program: it holds the file's write
 * lock, or the whole file, until LetGo. For locked, write-protected and garbled files, the tests
 * check the state Probe reports, the fault that TDataError carries and the message text it shows;
 * an empty file must be left exactly as it was. TLibraryDeletion may change the profile files in
 * the settings folder only after the database change is committed, and it must clean up the
 * profiles and content of books deleted earlier.
 */
#include "TOtherCopy.h"
#include "TTestFolder.h"
#include "data/TSchema.h"
#include "library/TLibraryDeletion.h"
#include "platform/TIniFile.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

// The two enums are registered so that QTest::addColumn can carry them as row data in faults_data.
Q_DECLARE_METATYPE(TStoreState)
Q_DECLARE_METATYPE(TDataFault)

namespace {

// A file that cannot be opened reads as an empty array, so before-and-after byte comparisons still
// work when the file is missing.
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The table name is placed into the text with arg because a bound value cannot name a table.
int Count(TDataStore& store, const QString& table)
{
    return store.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}

} // namespace

class tst_DataSafety : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void faults_data();
    void faults();
    void zeroLengthFileStaysUntouchedByTheProbe();
    void transactionWaitsForAnotherCopy();
    void bookDeletionThatFailsKeepsItsProfiles_data();
    void bookDeletionThatFailsKeepsItsProfiles();
    void bookDeletionRemovesProfilesAfterCommit();
    void leftoverProfilesAreRemoved();
    void leftoversStayWhenTablesCannotBeRead();
    void contentOfDeletedBooksIsRemovedFromEveryCreator();
    void rebuildCopyHoldsTheOldData();
};

// Each row names a situation that faults() sets up, the state Probe must report, and the fault the
// first write must throw. The healthy row's fault is never compared, because no exception is
// expected there.
void tst_DataSafety::faults_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<TStoreState>("state");
    QTest::addColumn<TDataFault>("writeFault");
    QTest::newRow("healthy") << QStringLiteral("healthy") << TStoreState::Ready << TDataFault::Other;
    QTest::newRow("another copy writing") << QStringLiteral("writer") << TStoreState::Busy << TDataFault::Busy;
    QTest::newRow("another copy holds it alone") << QStringLiteral("exclusive") << TStoreState::Busy << TDataFault::Busy;
    QTest::newRow("write-protected") << QStringLiteral("readonly") << TStoreState::CannotWrite
                                     << TDataFault::CannotWrite;
    QTest::newRow("not a database") << QStringLiteral("garbage") << TStoreState::Damaged << TDataFault::Damaged;
}

void tst_DataSafety::faults()
{
    MEMORIN_SKIP_ON_SERVER("locks of other copies, a write-protected or garbled file");
    QFETCH(QString, situation);
    QFETCH(TStoreState, state);
    QFETCH(TDataFault, writeFault);

    TTestFolder folder;
    const QString path = folder.Path(QStringLiteral("memorin.db"));
    folder.AddUser(QStringLiteral("Eva"));
    // The folder's own connection is closed before the file is garbled or locked by the other
    // copy, so only the store made below has the file open.
    folder.CloseStore();
    if (situation == QStringLiteral("garbage")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(8192, 'x'));
        f.close();
        // The SQLite write-ahead log files beside the database are removed as well, so the garbled
        // file is the only thing left to open.
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
    }
    std::unique_ptr<TOtherCopy> other;
    if (situation == QStringLiteral("writer")) {
        other = std::make_unique<TOtherCopy>(path);
        QVERIFY(other->HoldWriteLock());
    } else if (situation == QStringLiteral("exclusive")) {
        other = std::make_unique<TOtherCopy>(path);
        QVERIFY(other->HoldExclusively());
    }

    // The second argument is true only in the write-protected row.
    TDataStore store(path, situation == QStringLiteral("readonly"));
    // A short busy wait keeps the locked rows from stalling before they report Busy.
    store.SetBusyTimeout(200);
    // Open succeeds in every row, even for the garbled file; the trouble shows up only in Probe
    // and in the write.
    QVERIFY(store.Open(nullptr, false));
    QCOMPARE(store.Probe(), state);

    bool thrown = false;
    try {
        store.Exec(QStringLiteral("INSERT INTO Uzivatele (Jmeno_user, Heslo) VALUES (?, '')"), {QStringLiteral("Jan")});
    } catch (const TDataError& e) {
        thrown = true;
        QCOMPARE(e.Fault(), writeFault);
        // The person reads Czech without the statement; the statement and the engine's words go to the log.
        QVERIFY(!e.Message().contains(QStringLiteral("INSERT")));
        QVERIFY(!e.Message().contains(QStringLiteral("locked")));
        QCOMPARE(e.Message(), TDataError::TextFor(writeFault));
        // The refused statement is written to the store's log file, so it can be looked up there.
        QVERIFY(FileBytes(store.LogPath()).contains("INSERT INTO Uzivatele"));
        QVERIFY(!FileBytes(store.LogPath()).contains("Jan")); // values are never logged
    }
    // Only the Ready state lets the insert through; every other state must have thrown.
    QCOMPARE(thrown, state != TStoreState::Ready);
    // Once the other copy lets go and this store is closed, a fresh store opens normally and still
    // holds the user added before the lock. This shows the refused write damaged nothing.
    if (other) {
        other->LetGo();
        other.reset();
        store.Close();
        TDataStore after(path);
        QVERIFY(after.Open());
        QCOMPARE(after.Scalar(QStringLiteral("SELECT count(*) FROM Uzivatele WHERE Jmeno_user='Eva'")).toInt(), 1);
    }
}

void tst_DataSafety::zeroLengthFileStaysUntouchedByTheProbe()
{
    MEMORIN_SKIP_ON_SERVER("an empty file");
    TTestFolder folder;
    const QString path = folder.Path(QStringLiteral("memorin.db"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    {
        TDataStore store(path);
        QVERIFY(store.Open(nullptr, false));
        // Probe reports an empty file as Ready; it is the missing users table that marks the file
        // as Damaged.
        QCOMPARE(store.Probe(), TStoreState::Ready);
        QCOMPARE(store.TableState(TSchema::Users()), TStoreState::Damaged); // no table: the rebuild question
    }
    QCOMPARE(QFileInfo(path).size(), 0);
    // Neither the probe nor the table check may write into the file or leave log files beside it,
    // so the folder holds exactly the one empty file.
    QCOMPARE(QDir(folder.Path()).entryList({QStringLiteral("memorin.db*")}, QDir::Files),
             QStringList{QStringLiteral("memorin.db")});
}

void tst_DataSafety::transactionWaitsForAnotherCopy()
{
    MEMORIN_SKIP_ON_SERVER("the write lock of another copy on the file");
    TTestFolder folder;
    const QString path = folder.Path(QStringLiteral("memorin.db"));
    folder.AddUser(QStringLiteral("Eva"));
    folder.CloseStore();

    // The other copy commits a little later than this one's engine waits on its own.
    std::atomic<bool> holding{false};
    // The thread owns its TOtherCopy for the whole hold and lets go after 700 ms. It captures path
    // and holding by reference; both stay alive because the thread is joined below.
    std::thread otherCopy([&] {
        TOtherCopy other(path);
        holding = other.HoldWriteLock();
        QThread::msleep(700);
        other.LetGo();
    });
    // The store must not start until the lock is really held; otherwise the test could pass
    // without any waiting.
    while (!holding)
        QThread::msleep(5);

    TDataStore store(path);
    store.SetBusyTimeout(300);
    // The store opens while the other thread still holds the write lock.
    QVERIFY(store.Open());
    store.SetBusyTimeout(3000); // the retries go on after the engine's own wait
    bool ok = true;
    try {
        // The insert runs inside Transaction. It must wait or retry until the lock is released and
        // then commit, instead of throwing a Busy fault.
        store.Transaction([&] {
            store.Exec(QStringLiteral("INSERT INTO Uzivatele (Jmeno_user, Heslo) VALUES (?, '')"), {QStringLiteral("Jan")});
        });
    } catch (const TDataError&) {
        ok = false;
    }
    // Joining first makes sure the other copy has let go and is gone before the checks.
    otherCopy.join();
    QVERIFY(ok);
    QCOMPARE(store.Scalar(QStringLiteral("SELECT count(*) FROM Uzivatele WHERE Jmeno_user='Jan'")).toInt(), 1);
}

void tst_DataSafety::bookDeletionThatFailsKeepsItsProfiles_data()
{
    QTest::addColumn<QString>("how");
    // One row makes the commit itself fail; the other has another copy hold the write lock, so the
    // deletion cannot write at all.
    QTest::newRow("the commit is refused") << QStringLiteral("commit");
    QTest::newRow("another copy holds the file") << QStringLiteral("busy");
}

void tst_DataSafety::bookDeletionThatFailsKeepsItsProfiles()
{
    MEMORIN_SKIP_ON_SERVER("a commit refused by a deferred key check of the file, or its lock");
    QFETCH(QString, how);

    TTestFolder folder;
    TDataStore& store = folder.Store();
    store.SetBusyTimeout(200);
    const int eva = folder.AddUser(QStringLiteral("Eva"));
    const int book = folder.AddBook({.owner = eva});
    const int chapter = folder.AddChapter(eva, book, QStringLiteral("Lekce 1"));
    folder.AddExpression(eva, book, chapter, QStringLiteral("pes"), QStringLiteral("dog"));
    const QString settings = folder.Path(QStringLiteral("settings"));
    // Descriptions live in a popis_<user> folder beside the user's <user>.ini file of profile
    // sections.
    QDir().mkpath(settings + QStringLiteral("/popis_%1").arg(eva));
    {
        TIniFile profiles(settings + QStringLiteral("/%1.ini").arg(eva));
        // This profile section's Kniha key names the book that is about to be deleted.
        profiles.WriteInteger(QStringLiteral("Zvířata"), QStringLiteral("Kniha"), book);
    }
    const QString description = settings + QStringLiteral("/popis_%1/Zvířata.txt").arg(eva);
    QFile d(description);
    QVERIFY(d.open(QIODevice::WriteOnly));
    d.write("popis");
    d.close();
    // The exact bytes are kept, so any rewrite of the ini file is caught, not only a lost section.
    const QByteArray profilesBefore = FileBytes(settings + QStringLiteral("/%1.ini").arg(eva));

    std::unique_ptr<TOtherCopy> other;
    if (how == QStringLiteral("commit")) {
        // A check that the engine makes only at the commit: the commit fails after every statement succeeded.
        store.Exec(QStringLiteral("CREATE TABLE Drzak (kniha INTEGER REFERENCES Knihy(Cislo) DEFERRABLE INITIALLY "
                                  "DEFERRED)"));
        store.Exec(QStringLiteral("INSERT INTO Drzak VALUES (?)"), {book});
        store.Exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    } else {
        other = std::make_unique<TOtherCopy>(folder.Path(QStringLiteral("memorin.db")));
        // Here the other copy holds the write lock, and with the busy wait of 200 set above, the
        // deletion gives up with a TDataError.
        QVERIFY(other->HoldWriteLock());
    }

    bool thrown = false;
    try {
        TLibraryDeletion::DeleteBook(store, book, eva, eva, settings);
    } catch (const TDataError&) {
        thrown = true;
    }
    QVERIFY(thrown);
    if (other)
        other->LetGo();
    // Everything stays: the book row, its chapter and expression in the creator's tables, the
    // unchanged ini bytes and the description file. The profile files must not be touched when the
    // database change did not commit.
    QCOMPARE(store.Scalar(QStringLiteral("SELECT count(*) FROM Knihy WHERE Cislo=?"), {book}).toInt(), 1);
    QCOMPARE(Count(store, TSchema::Chapters(eva)), 1);
    QCOMPARE(Count(store, TSchema::Expressions(eva)), 1);
    QCOMPARE(FileBytes(settings + QStringLiteral("/%1.ini").arg(eva)), profilesBefore);
    QVERIFY(QFile::exists(description));
}

void tst_DataSafety::bookDeletionRemovesProfilesAfterCommit()
{
    TTestFolder folder;
    TDataStore& store = folder.Store();
    const int eva = folder.AddUser(QStringLiteral("Eva"));
    const int book = folder.AddBook({.owner = eva});
    const int other = folder.AddBook({.title = QStringLiteral("Jiná"), .owner = eva});
    const QString settings = folder.Path(QStringLiteral("settings"));
    QDir().mkpath(settings);
    {
        TIniFile profiles(settings + QStringLiteral("/%1.ini").arg(eva));
        profiles.WriteInteger(QStringLiteral("Pryč"), QStringLiteral("Kniha"), book);
        profiles.WriteInteger(QStringLiteral("Zůstane"), QStringLiteral("Kniha"), other);
    }
    // This commit succeeds, so the section naming the deleted book is removed from the ini file
    // and the section of the other book stays.
    TLibraryDeletion::DeleteBook(store, book, eva, eva, settings);
    const TIniFile profiles(settings + QStringLiteral("/%1.ini").arg(eva));
    QCOMPARE(profiles.ReadSections(), QStringList{QStringLiteral("Zůstane")});
}

void tst_DataSafety::leftoverProfilesAreRemoved()
{
    TTestFolder folder;
    TDataStore& store = folder.Store();
    const int eva = folder.AddUser(QStringLiteral("Eva"));
    const int kept = folder.AddBook({.owner = eva});
    const int deleted = folder.AddBook({.title = QStringLiteral("Smazaná"), .owner = eva});
    // Deleted through the program: recorded with the deletion.
    store.Transaction([&] {
        store.Exec(QStringLiteral("DELETE FROM Knihy WHERE Cislo=?"), {deleted});
        store.RecordDeletion(0, deleted);
    });
    // An offset from the only user gives a user number that has no row. That number is recorded as
    // deleted, so its whole profile file and description folder must go.
    const int goneUser = eva + 41;
    store.RecordDeletion(goneUser, 0);
    // Numbers the database merely lacks (a rebuilt or restored file): their profiles are kept.
    const int restoredUser = eva + 42;
    // An offset from the deleted book gives a book number that no row holds and no record names.
    const int restoredBook = deleted + 50;

    const QString settings = folder.Path(QStringLiteral("settings"));
    for (int user : {eva, goneUser, restoredUser})
        QDir().mkpath(settings + QStringLiteral("/popis_%1").arg(user));
    // QVERIFY inside the lambda returns only from the lambda. A failed open marks the test as
    // failed but does not stop the setup.
    auto describe = [&](int user, const QString& name) {
        QFile f(settings + QStringLiteral("/popis_%1/%2.txt").arg(user).arg(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    };
    {
        TIniFile mine(settings + QStringLiteral("/%1.ini").arg(eva));
        mine.WriteInteger(QStringLiteral("Platný"), QStringLiteral("Kniha"), kept);
        mine.WriteInteger(QStringLiteral("Zbytek"), QStringLiteral("Kniha"), deleted);
        mine.WriteInteger(QStringLiteral("Ze zálohy"), QStringLiteral("Kniha"), restoredBook);
        TIniFile theirs(settings + QStringLiteral("/%1.ini").arg(goneUser));
        theirs.WriteInteger(QStringLiteral("Cizí"), QStringLiteral("Kniha"), kept);
        TIniFile restored(settings + QStringLiteral("/%1.ini").arg(restoredUser));
        restored.WriteInteger(QStringLiteral("Obnovený"), QStringLiteral("Kniha"), deleted);
    }
    describe(eva, QStringLiteral("Platný"));
    describe(eva, QStringLiteral("Zbytek"));
    describe(goneUser, QStringLiteral("Cizí"));
    describe(restoredUser, QStringLiteral("Obnovený"));
    // Files of other kinds in the folder are not ours to judge.
    QFile foreign(settings + QStringLiteral("/poznamky.ini"));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    foreign.close();

    TLibraryDeletion::RemoveLeftoverProfiles(store, settings);

    const TIniFile mine(settings + QStringLiteral("/%1.ini").arg(eva));
    // In the existing user's file, only the section of the recorded deleted book goes. The section
    // naming the unrecorded number stays. The kept profile's description remains, while the
    // leftover's description is deleted.
    QCOMPARE(mine.ReadSections(), (QStringList{QStringLiteral("Platný"), QStringLiteral("Ze zálohy")}));
    QVERIFY(QFile::exists(settings + QStringLiteral("/popis_%1/Platný.txt").arg(eva)));
    QVERIFY(!QFile::exists(settings + QStringLiteral("/popis_%1/Zbytek.txt").arg(eva)));
    // The recorded user's ini file and description folder are removed whole.
    QVERIFY(!QFile::exists(settings + QStringLiteral("/%1.ini").arg(goneUser)));
    QVERIFY(!QDir(settings + QStringLiteral("/popis_%1").arg(goneUser)).exists());
    // poznamky.ini stays because its name is not a number.
    QVERIFY(QFile::exists(settings + QStringLiteral("/poznamky.ini")));
    // Every user's profile of a deleted book goes, also of a user the database lacks; the user's file stays.
    QVERIFY(TIniFile(settings + QStringLiteral("/%1.ini").arg(restoredUser)).ReadSections().isEmpty());
    QVERIFY(QFile::exists(settings + QStringLiteral("/%1.ini").arg(restoredUser)));
    // The records are done with.
    QCOMPARE(store.Scalar(QStringLiteral("SELECT count(*) FROM Smazane")).toInt(), 0);
}

void tst_DataSafety::leftoversStayWhenTablesCannotBeRead()
{
    TTestFolder folder;
    TDataStore& store = folder.Store();
    const int eva = folder.AddUser(QStringLiteral("Eva"));
    const QString settings = folder.Path(QStringLiteral("settings"));
    QDir().mkpath(settings);
    {
        TIniFile mine(settings + QStringLiteral("/%1.ini").arg(eva));
        // A profile naming book 7, while the folder holds no book at all.
        mine.WriteInteger(QStringLiteral("Profil"), QStringLiteral("Kniha"), 7);
    }
    const QByteArray before = FileBytes(settings + QStringLiteral("/%1.ini").arg(eva));
    store.RecordDeletion(0, 7); // would name the profile a leftover if the books could be read
    // With the books table gone, the cleanup cannot tell which books exist, so it must leave the
    // profile alone rather than treat it as a leftover.
    store.DropTable(TSchema::Books());
    TLibraryDeletion::RemoveLeftoverProfiles(store, settings);
    QCOMPARE(FileBytes(settings + QStringLiteral("/%1.ini").arg(eva)), before);
}

void tst_DataSafety::contentOfDeletedBooksIsRemovedFromEveryCreator()
{
    // What older versions left: a book handed over and then deleted with its receiver kept its chapters and
    // expressions in its creator's tables.
    TTestFolder folder;
    TDataStore& store = folder.Store();
    const int eva = folder.AddUser(QStringLiteral("Eva"));
    const int adam = folder.AddUser(QStringLiteral("Adam"));
    QHash<int, int> books; // book -> creator
    // Three books: two made by the first user and one by the second.
    for (int creator : {eva, adam, eva})
        books.insert(folder.AddBook({.title = QStringLiteral("Kniha %1").arg(books.size()), .owner = creator}), creator);
    // Each book gets two chapters with three expressions each in its creator's tables, so every
    // book has 2 chapters and 6 expressions.
    for (auto b = books.cbegin(); b != books.cend(); ++b)
        for (int c = 0; c < 2; ++c) {
            const int chapter = folder.AddChapter(b.value(), b.key(), QStringLiteral("Lekce %1").arg(c));
            for (int e = 0; e < 3; ++e)
                folder.AddExpression(b.value(), b.key(), chapter, QStringLiteral("q%1").arg(e), QStringLiteral("a"));
        }
    // QHash::key returns one of the first user's two books. The checks below use the same number,
    // so it does not matter which one.
    const int goneOfEva = books.key(eva);
    const int goneOfAdam = books.key(adam);
    // The rows are deleted straight from Knihy without TLibraryDeletion, so their chapters and
    // expressions stay behind in the creators' tables.
    store.Exec(QStringLiteral("DELETE FROM Knihy WHERE Cislo IN (?, ?)"), {goneOfEva, goneOfAdam});

    // Content whose book no longer exists must be removed from each creator's tables, while the
    // remaining book keeps all of its content.
    TLibraryDeletion::RemoveOrphanContent(store);

    for (auto b = books.cbegin(); b != books.cend(); ++b) {
        const bool gone = b.key() == goneOfEva || b.key() == goneOfAdam;
        QCOMPARE(store.Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE ID_kniha=?").arg(TSchema::Chapters(b.value())),
                              {b.key()})
                     .toInt(),
                 gone ? 0 : 2);
        QCOMPARE(store.Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE ID_kniha=?").arg(TSchema::Expressions(b.value())),
                              {b.key()})
                     .toInt(),
                 gone ? 0 : 6);
    }
}

void tst_DataSafety::rebuildCopyHoldsTheOldData()
{
    MEMORIN_SKIP_ON_SERVER("the copy of the file kept beside it before a rebuild");
    TTestFolder folder;
    TDataStore& store = folder.Store();
    const int eva = folder.AddUser(QStringLiteral("Eva"));
    folder.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
    QString kept;
    // The copy is made from the open store, and its path comes back through the pointer.
    QVERIFY(store.KeepCopyBeforeRebuild(&kept));
    // The copy sits beside the database, under the database file's name followed by a fixed
    // suffix.
    QVERIFY(kept.startsWith(folder.Path(QStringLiteral("memorin.db.poskozena-"))));
    TDataStore copy(kept);
    // Opening the copy and reading back the book title and the user name shows that it holds the
    // data.
    QVERIFY(copy.Open(nullptr, false));
    QCOMPARE(copy.Scalar(QStringLiteral("SELECT Nazev_kniha FROM Knihy")).toString(), QStringLiteral("Angličtina"));
    QCOMPARE(copy.Scalar(QStringLiteral("SELECT Jmeno_user FROM Uzivatele")).toString(), QStringLiteral("Eva"));
    // A second copy in the same second does not overwrite the first.
    QString second;
    QVERIFY(store.KeepCopyBeforeRebuild(&second));
    QVERIFY(second != kept);
    QVERIFY(QFile::exists(kept) && QFile::exists(second));
}

QTEST_GUILESS_MAIN(tst_DataSafety)
#include "tst_datasafety.moc"
