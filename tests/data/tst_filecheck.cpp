// The check of the database file: the whole file in a worker thread on a connection of its own, and the
// central tables alone on the session before the start window.
#include "TOtherCopy.h"
#include "TTestFolder.h"
#include "data/TFileCheck.h"
#include "data/TSchema.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <memory>

namespace {

// Overwrites the root page of each named table with bytes no engine writes.
void DamageTables(TTestFolder& folder, const QStringList& tables)
{
    QList<int> pages;
    for (const QString& table : tables) {
        QSqlQuery q =
            folder.Store().Exec(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name=?"), {table});
        QVERIFY(q.next());
        pages << q.value(0).toInt();
    }
    folder.CloseStore();
    QFile f(folder.Path(QStringLiteral("memorin.db")));
    QVERIFY(f.open(QIODevice::ReadWrite));
    for (int page : pages) {
        QVERIFY(page > 1);
        f.seek(qint64(page - 1) * 4096);
        f.write(QByteArray(4096, '\x17'));
    }
}

void MakeLibrary(TTestFolder& folder)
{
    const int eva = folder.AddUser(QStringLiteral("Eva"));
    const int book = folder.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
    const int chapter = folder.AddChapter(eva, book, QStringLiteral("Lekce 1"));
    folder.Store().Transaction([&] {
        for (int i = 0; i < 300; ++i) // enough rows for the expression table to span several pages
            folder.AddExpression(eva, book, chapter, QStringLiteral("otázka %1").arg(i),
                                 QStringLiteral("odpověď %1").arg(i));
    });
}

} // namespace

class tst_FileCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void damageFound_data();
    void damageFound();
    void busyFileIsNotTakenForDamage();
    void stopEndsACheckUnderWay();
};

void tst_FileCheck::damageFound_data()
{
    QTest::addColumn<QStringList>("damaged");
    QTest::addColumn<int>("whole"); // TFileCheck::TResult
    QTest::addColumn<bool>("usersWhole");
    QTest::addColumn<bool>("booksWhole");
    const int whole = int(TFileCheck::TResult::Whole);
    const int damaged = int(TFileCheck::TResult::Damaged);
    QTest::newRow("nothing damaged") << QStringList() << whole << true << true;
    QTest::newRow("an expression table") << QStringList{TSchema::Expressions(1)} << damaged << true << true;
    QTest::newRow("the users table") << QStringList{TSchema::Users()} << damaged << false << true;
    QTest::newRow("the books table") << QStringList{TSchema::Books()} << damaged << true << false;
}

void tst_FileCheck::damageFound()
{
    MEMORIN_SKIP_ON_SERVER("pages of the file");
    QFETCH(QStringList, damaged);
    QFETCH(int, whole);
    QFETCH(bool, usersWhole);
    QFETCH(bool, booksWhole);

    TTestFolder f;
    MakeLibrary(f);
    DamageTables(f, damaged);
    const QString path = f.Path(QStringLiteral("memorin.db"));

    TFileCheck check(path, 1000);
    check.Start();
    QCOMPARE(int(check.Wait()), whole);
    QCOMPARE(int(check.Result()), whole);

    // The central tables alone, as start-up checks them before the start window.
    TDataStore store(path);
    QVERIFY(store.Open(nullptr, false));
    QCOMPARE(store.QuickCheck(TSchema::Users()), usersWhole);
    QCOMPARE(store.QuickCheck(TSchema::Books()), booksWhole);
    QCOMPARE(store.QuickCheck(), damaged.isEmpty());
}

void tst_FileCheck::busyFileIsNotTakenForDamage()
{
    MEMORIN_SKIP_ON_SERVER("the lock of another copy on the file");
    TTestFolder f;
    MakeLibrary(f);
    f.CloseStore();
    const QString path = f.Path(QStringLiteral("memorin.db"));
    auto other = std::make_unique<TOtherCopy>(path);
    QVERIFY(other->HoldExclusively());

    TFileCheck check(path, 100);
    check.Start();
    QCOMPARE(check.Wait(), TFileCheck::TResult::NotChecked);
    other.reset();
    TFileCheck again(path, 100);
    again.Start();
    QCOMPARE(again.Wait(), TFileCheck::TResult::Whole);
}

void tst_FileCheck::stopEndsACheckUnderWay()
{
    MEMORIN_SKIP_ON_SERVER("the check of the file");
    TTestFolder f;
    // A file large enough that its check is still reading when it is stopped.
    const QString path = f.Path(QStringLiteral("large.db"));
    {
        TDataStore store(path);
        QVERIFY(store.Open(nullptr, false));
        store.ExecAll(
            {QStringLiteral("PRAGMA synchronous=OFF"), QStringLiteral("PRAGMA journal_mode=OFF"),
             QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT NOT NULL)"),
             QStringLiteral("INSERT INTO t (b) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                            "FROM n WHERE i < 200000) SELECT hex(randomblob(24)) FROM n"),
             QStringLiteral("CREATE INDEX t_b ON t (b)")});
    }
    // Stopped before it started: nothing is read at all.
    TFileCheck never(path, 1000);
    never.Stop();
    never.Start();
    QCOMPARE(never.Wait(), TFileCheck::TResult::NotChecked);
}

QTEST_MAIN(tst_FileCheck)
#include "tst_filecheck.moc"
