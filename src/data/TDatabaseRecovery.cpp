#include "data/TDatabaseRecovery.h"

#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "platform/TMessageService.h"

#include <QSqlQuery>
#include <algorithm>

bool TDatabaseRecovery::DeleteTableFiles(const QString& pattern)
{
    QStringList tables;
    try {
        tables = m_store.TablesMatching(pattern);
    } catch (const TDataError&) {
        return false;
    }
    bool ok = true;
    for (const QString& table : tables) {
        try {
            m_store.DropTable(table);
        } catch (const TDataError&) {
            ok = false; // the other matches are still attempted
        }
    }
    return ok;
}

bool TDatabaseRecovery::DeletePerUserTables()
{
    for (const QString& pattern : TSchema::PerUserTablePatterns())
        if (!DeleteTableFiles(pattern))
            return false;
    return true;
}

void TDatabaseRecovery::Fail(const QString& title, const QString& what)
{
    m_messages.Error(
        title, QStringLiteral("Nepodařilo se obnovit %1.\nKontaktujte nás, prosím, na adrese ").arg(what) +
                   m_supportEmail + QStringLiteral(", abychom Vám pomohli tento problém vyřešit."));
}

bool TDatabaseRecovery::OpenAsItIs()
{
    if (!m_store.IsOpen())
        m_store.Open(nullptr, false);
    return m_store.IsOpen() && m_store.IsReadable() && !m_store.QuickCheck();
}

bool TDatabaseRecovery::KeepOldFileAndOpen(bool damagedPages)
{
    const bool kept = damagedPages ? m_store.ReplaceUnreadableFile(&m_keptCopy)
                                   : m_store.KeepCopyBeforeRebuild(&m_keptCopy);
    return kept && (m_store.IsOpen() || m_store.Open());
}

bool TDatabaseRecovery::RebuildUsersDatabase()
{
    const QString title = QStringLiteral("Obnova databáze uživatelů");
    const QString what = QStringLiteral("databázi uživatelů");
    try {
        // The old file is kept whole beside the new one, never deleted: a copy of a readable file, the file
        // itself moved aside when the engine cannot read it. Every table is emptied anyway, so a file with
        // damaged pages is moved aside too: the engine cannot drop tables whose pages it cannot read.
        const bool damagedPages = OpenAsItIs();
        if (!KeepOldFileAndOpen(damagedPages)) {
            Fail(title, what);
            return false;
        }
        // Every book refers to a user, so the books go too; all of it happens or none of it.
        m_store.Transaction([&] {
            m_store.CreateUsersTable();
            m_store.CreateBooksTable();
            if (!DeletePerUserTables())
                throw TDataError(QStringLiteral("per-user tables could not be dropped"));
        });
    } catch (const std::exception&) {
        Fail(title, what);
        return false;
    }
    return true;
}

bool TDatabaseRecovery::RebuildBooksDatabase()
{
    const QString title = QStringLiteral("Obnova databáze knih");
    const QString what = QStringLiteral("databázi knih");
    try {
        // The old file is kept whole beside the new one, never deleted: a copy of a readable file, the file
        // itself moved aside when the engine cannot read it. The engine cannot drop tables whose pages it
        // cannot read, so a file with damaged pages is moved aside too, and its users are carried over to the
        // fresh file with their numbers (a user's number never returns).
        const bool damagedPages = OpenAsItIs();
        QList<QVariantList> users;
        int lastNumber = 0;
        if (damagedPages) {
            for (QSqlQuery q = m_store.Exec(
                     QStringLiteral("SELECT Cislo, Jmeno_user, Heslo FROM %1").arg(TSchema::Users()));
                 q.next();) {
                users << QVariantList{q.value(0), q.value(1), q.value(2)};
                lastNumber = std::max(lastNumber, q.value(0).toInt());
            }
            try {
                lastNumber = std::max(
                    lastNumber, m_store
                                    .Scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=?"),
                                            {TSchema::Users()})
                                    .toInt());
            } catch (const TDataError&) {
                // the numbers in use are the least that must not return
            }
        }
        if (!KeepOldFileAndOpen(damagedPages)) {
            Fail(title, what);
            return false;
        }
        m_store.Transaction([&] {
            if (damagedPages) {
                m_store.CreateUsersTable();
                for (const QVariantList& user : users)
                    m_store.Exec(QStringLiteral("INSERT INTO %1 (Cislo, Jmeno_user, Heslo) VALUES (?, ?, ?)")
                                     .arg(TSchema::Users()),
                                 user);
                // The engine keeps the last number given in sqlite_sequence; a deleted user's is kept too.
                if (m_store.Exec(QStringLiteral("UPDATE sqlite_sequence SET seq=? WHERE name=?"),
                                 {lastNumber, TSchema::Users()})
                            .numRowsAffected() == 0 &&
                    lastNumber > 0)
                    m_store.Exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                                 {TSchema::Users(), lastNumber});
            }
            m_store.CreateBooksTable();
            if (!DeletePerUserTables())
                throw TDataError(QStringLiteral("per-user tables could not be dropped"));
            // The users stay; without tables of their own they could neither add books nor be tested, so
            // each gets a fresh empty set now.
            if (m_store.TableReadable(TSchema::Users())) {
                QSqlQuery users = m_store.Exec(QStringLiteral("SELECT Cislo FROM %1").arg(TSchema::Users()));
                QList<int> numbers;
                while (users.next())
                    numbers << users.value(0).toInt();
                for (int n : numbers)
                    m_store.CreateUserTables(n);
            }
        });
    } catch (const std::exception&) {
        Fail(title, what);
        return false;
    }
    return true;
}
