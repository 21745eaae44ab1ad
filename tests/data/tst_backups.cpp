/*
 * Checks the dated copies of the database: reading the time a copy was made from its file name,
 * making at most one copy a day and keeping only the newest ones, what a copy contains, and
 * finding the newest copy that still opens. The tests that copy the database file are skipped when
 * they run against a server.
 */
#include "TTestFolder.h"
#include "data/TBackups.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

class tst_Backups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void madeAt_data();
    void madeAt();
    void oneCopyADayAndTheNewestTenKept();
    void copyHoldsTheData();
    void newestWholeSkipsABadCopy();
};

void tst_Backups::madeAt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDateTime>("when");
    QTest::newRow("ours") << QStringLiteral("memorin-20261215-173005.db")
                          << QDateTime(QDate(2026, 12, 15), QTime(17, 30, 5));
    QTest::newRow("another file") << QStringLiteral("memorin.db") << QDateTime();
    QTest::newRow("no real date") << QStringLiteral("memorin-20261345-173005.db") << QDateTime();
    QTest::newRow("something after") << QStringLiteral("memorin-20261215-173005.db.old") << QDateTime();
}

void tst_Backups::madeAt()
{
    QFETCH(QString, name);
    QFETCH(QDateTime, when);
    QCOMPARE(TBackups::MadeAt(name), when);
}

void tst_Backups::oneCopyADayAndTheNewestTenKept()
{
    MEMORIN_SKIP_ON_SERVER("copies of the database file");
    TTestFolder folder;
    folder.AddUser(QStringLiteral("Eva"));
    TBackups backups(folder.Path());
    const QDateTime first(QDate(2026, 12, 1), QTime(18, 0));
    QVERIFY(!backups.MakeDailyCopy(folder.Store(), first).isEmpty());
    QVERIFY(
        backups.MakeDailyCopy(folder.Store(), first.addSecs(3600)).isEmpty()); // the same day: no second copy
    QCOMPARE(backups.Copies().size(), 1);
    // Eleven more copies on the following days make twelve copies in all, one for each day.
    for (int day = 1; day <= 11; ++day)
        QVERIFY(!backups.MakeDailyCopy(folder.Store(), first.addDays(day)).isEmpty());
    const QStringList copies = backups.Copies();
    QCOMPARE(copies.size(), TBackups::kKept);
    // Copies() lists the newest first. Of days 0 to 11, the newest kept copy is from day 11 and
    // the oldest from day 2, so the two oldest copies were removed.
    QCOMPARE(TBackups::MadeAt(QFileInfo(copies.first()).fileName()), first.addDays(11));
    QCOMPARE(TBackups::MadeAt(QFileInfo(copies.last()).fileName()), first.addDays(2));
}

void tst_Backups::copyHoldsTheData()
{
    MEMORIN_SKIP_ON_SERVER("copies of the database file");
    TTestFolder folder;
    const int eva = folder.AddUser(QStringLiteral("Eva"));
    folder.AddBook({.title = QStringLiteral("Němčina"), .owner = eva});
    const QString copy =
        TBackups(folder.Path()).MakeDailyCopy(folder.Store(), QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
    // The copy goes into a Backup subfolder, and its name carries the time passed in rather than
    // the clock time.
    QCOMPARE(copy, folder.Path(QStringLiteral("Backup/memorin-20261215-090000.db")));
    TDataStore store(copy);
    QVERIFY(store.Open(nullptr, false));
    QCOMPARE(store.Scalar(QStringLiteral("SELECT Nazev_kniha FROM Knihy")).toString(),
             QStringLiteral("Němčina"));
}

void tst_Backups::newestWholeSkipsABadCopy()
{
    MEMORIN_SKIP_ON_SERVER("copies of the database file");
    TTestFolder folder;
    folder.AddUser(QStringLiteral("Eva"));
    TBackups backups(folder.Path());
    // Before any copy exists there is nothing to return, so the result is empty.
    QVERIFY(backups.NewestWhole().isEmpty());
    const QString good = backups.MakeDailyCopy(folder.Store(), QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    const QString bad = backups.MakeDailyCopy(folder.Store(), QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Overwriting the newer copy with 4096 identical bytes leaves a file that is not a database.
    // NewestWhole must pass over it and return the older copy.
    f.write(QByteArray(4096, '\x5a'));
    f.close();
    QCOMPARE(backups.NewestWhole(), good);
}

QTEST_GUILESS_MAIN(tst_Backups)
#include "tst_backups.moc"
