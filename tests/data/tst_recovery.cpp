/*
 * Tests TDatabaseRecovery on a folder filled by Populate. Rebuilding the users' database must
 * empty users, books and every per-user table but keep Options.ini. Rebuilding the books' database
 * must keep the users and leave their per-user tables empty. Deleting tables by a pattern must
 * remove only the matches. A rebuild blocked by an open reading statement must show one error box
 * and leave everything as it was. A file that is no database must be set aside under a new name
 * while a readable database replaces it.
 */
#include "TTestFolder.h"
#include "data/TDatabaseRecovery.h"
#include "data/TSchema.h"
#include "data/TUserAccounts.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

class tst_Recovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rebuildUsersEmptiesEverything();
    void rebuildBooksKeepsUsersWithFreshTables();
    void deleteTableFilesByPattern();
    void failedRebuildChangesNothing_data();
    void failedRebuildChangesNothing();
    void unreadableFileIsKeptAside();

private:
    // Two users with a book, a chapter, an expression and a log row each; Options.ini beside.
    static void Populate(TTestFolder& folder)
    {
        // Each pass adds one user with a book, chapter, expression and log row of their own.
        // Afterwards Users and Books hold 2 rows each and Vyrazy_* and Kapitoly_* each match 2
        // tables, the numbers the tests below compare with.
        for (const QString& name : {QStringLiteral("Eva"), QStringLiteral("Petr")}) {
            const int user = folder.AddUser(name);
            const int book = folder.AddBook({.title = name, .owner = user});
            const int chapter =
                folder.AddChapter({.creator = user, .book = book, .name = QStringLiteral("1")});
            const int e = folder.AddExpression({.creator = user,
                                                .book = book,
                                                .chapter = chapter,
                                                .question = QStringLiteral("q"),
                                                .answer = QStringLiteral("a")});
            folder.AddLogRow({.user = user,
                              .creator = user,
                              .expression = e,
                              .date = QDate(2026, 12, 1),
                              .correct = true});
        }
        // Options.ini is a plain file beside the database; rebuildUsersEmptiesEverything checks
        // that a rebuild leaves it in place.
        QFile options(folder.Path(QStringLiteral("Options.ini")));
        QVERIFY(options.open(QIODevice::WriteOnly));
        options.write("[tester]\nUser=Eva\n");
    }
    // Counts a table's rows with one scalar query; the name goes into the statement as given.
    static int Count(TDataStore& store, const QString& table)
    {
        return store.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    }
};

void tst_Recovery::rebuildUsersEmptiesEverything()
{
    TTestFolder folder;
    Populate(folder);
    TDataStore& store = folder.Store();
    TDatabaseRecovery recovery(store, folder.Messages(), folder.Services().env.supportEmail);
    // A successful rebuild returns true and shows no message box, which the empty Shown() below
    // confirms.
    QVERIFY(recovery.RebuildUsersDatabase());
    QCOMPARE(Count(store, TSchema::Users()), 0);
    QCOMPARE(Count(store, TSchema::Books()), 0);
    QVERIFY(store.TablesMatching(QStringLiteral("Vyrazy_*")).isEmpty());
    QVERIFY(store.TablesMatching(QStringLiteral("Kapitoly_*")).isEmpty());
    QVERIFY(store.TablesMatching(QStringLiteral("Zkouseni_*")).isEmpty());
    QVERIFY(folder.Messages().Shown().isEmpty());
    QVERIFY(QFile::exists(folder.Path(QStringLiteral("Options.ini"))));
    // Nothing of the old numbering survives into the new table's users' tables.
    const int n = folder.AddUser(QStringLiteral("Nový"));
    QCOMPARE(Count(store, TSchema::Expressions(n)), 0);
}

void tst_Recovery::rebuildBooksKeepsUsersWithFreshTables()
{
    TTestFolder folder;
    Populate(folder);
    TDataStore& store = folder.Store();
    TDatabaseRecovery recovery(store, folder.Messages(), folder.Services().env.supportEmail);
    // Users stay at 2 while Books drops to 0. The loop then reads the users as they are after the
    // rebuild and expects each one's chapter, expression and log tables to exist and be empty.
    QVERIFY(recovery.RebuildBooksDatabase());
    QCOMPARE(Count(store, TSchema::Users()), 2);
    QCOMPARE(Count(store, TSchema::Books()), 0);
    for (const TUserRow& user : TUserAccounts(store).List()) {
        QCOMPARE(Count(store, TSchema::Chapters(user.cislo)), 0);
        QCOMPARE(Count(store, TSchema::Expressions(user.cislo)), 0);
        QCOMPARE(Count(store, TSchema::AnswerLog(user.cislo)), 0);
    }
}

void tst_Recovery::deleteTableFilesByPattern()
{
    TTestFolder folder;
    Populate(folder);
    TDataStore& store = folder.Store();
    // No support address is passed, since no message is expected here.
    TDatabaseRecovery recovery(store, folder.Messages(), QString());
    QVERIFY(recovery.DeleteTableFiles(QStringLiteral("Vyrazy_*")));
    QVERIFY(store.TablesMatching(QStringLiteral("Vyrazy_*")).isEmpty());
    // Both Kapitoly_* tables remain, so only tables matching the given pattern are dropped.
    QCOMPARE(store.TablesMatching(QStringLiteral("Kapitoly_*")).size(), 2);
    QVERIFY(store.TableExists(TSchema::Users()));
    // Nothing matching is no failure.
    QVERIFY(recovery.DeleteTableFiles(QStringLiteral("Vyrazy_*")));
}

void tst_Recovery::failedRebuildChangesNothing_data()
{
    // users picks which rebuild runs; title and what are the expected box title and the word
    // placed into the expected box text.
    QTest::addColumn<bool>("users");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("what");
    QTest::newRow("users") << true << QStringLiteral("Obnova databáze uživatelů") << QStringLiteral("uživatelů");
    QTest::newRow("books") << false << QStringLiteral("Obnova databáze knih") << QStringLiteral("knih");
}

void tst_Recovery::failedRebuildChangesNothing()
{
    // Runs on the file database only, where a statement that is still reading locks its table.
    MEMORIN_SKIP_ON_SERVER("a reading statement that locks a table of the file");
    QFETCH(bool, users);
    QFETCH(QString, title);
    QFETCH(QString, what);
    TTestFolder folder;
    Populate(folder);
    TDataStore& store = folder.Store();
    // A statement still reading a per-user table keeps that table from being dropped.
    QSqlQuery reader(store.vlakno());
    // next() leaves the statement partway through its rows, so the second user's expression table
    // stays in use while the rebuild runs.
    QVERIFY(reader.exec(QStringLiteral("SELECT * FROM %1").arg(TSchema::Expressions(2))));
    QVERIFY(reader.next());

    TDatabaseRecovery recovery(store, folder.Messages(), QStringLiteral("pomoc@example.cz"));
    QVERIFY(!(users ? recovery.RebuildUsersDatabase() : recovery.RebuildBooksDatabase()));
    // The reader is finished only after the failed rebuild, so the lock covers the whole attempt.
    reader.finish();

    QCOMPARE(folder.Messages().Shown().size(), 1);
    const auto& box = folder.Messages().Last();
    QCOMPARE(box.title, title);
    // The address given to the constructor appears in the text, and what is set by the data row.
    QCOMPARE(box.text, QStringLiteral("Nepodařilo se obnovit databázi %1.\nKontaktujte nás, prosím, na adrese "
                                      "pomoc@example.cz, abychom Vám pomohli tento problém vyřešit.")
                           .arg(what));
    QCOMPARE(box.icon, TMessageIcon::Error);
    // All of the rebuild or none of it.
    QCOMPARE(Count(store, TSchema::Users()), 2);
    QCOMPARE(Count(store, TSchema::Books()), 2);
    QCOMPARE(store.TablesMatching(QStringLiteral("Vyrazy_*")).size(), 2);
    // The first user's expression table still holds the single row Populate gave it.
    QCOMPARE(Count(store, TSchema::Expressions(1)), 1);
}

void tst_Recovery::unreadableFileIsKeptAside()
{
    MEMORIN_SKIP_ON_SERVER("a file that is no database");
    TTestFolder folder;
    // 4096 bytes of 'x', which no database can open.
    const QByteArray garbage(4096, 'x');
    {
        QFile file(folder.Path(QStringLiteral("memorin.db")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    TDataStore& store = folder.Store(true);
    QVERIFY(!store.IsReadable());
    TDatabaseRecovery recovery(store, folder.Messages(), QString());
    // The rebuild succeeds even though the old file could not be read, and afterwards the users'
    // table can be read.
    QVERIFY(recovery.RebuildUsersDatabase());
    QVERIFY(store.TableReadable(TSchema::Users()));
    // Exactly one file named memorin.db.poskozena-* must exist, and its bytes must equal the
    // garbage, so the old file was kept aside unchanged.
    const QStringList kept =
        QDir(folder.Path()).entryList({QStringLiteral("memorin.db.poskozena-*")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QFile old(folder.Path(kept.first()));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), garbage);
}

QTEST_GUILESS_MAIN(tst_Recovery)
#include "tst_recovery.moc"
