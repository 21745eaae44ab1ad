#pragma once

#include "data/TCzechCollation.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <atomic>

// Another copy of the program (or any process) on the same file, through a connection of its own.
class TOtherCopy
{
public:
    explicit TOtherCopy(const QString& path) : m_name(QStringLiteral("other_%1").arg(++s_count))
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        m_db.open();
        TCzechCollation::Register(m_db); // as every copy of the program does
    }
    ~TOtherCopy()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool Run(const QString& sql)
    {
        QSqlQuery q(m_db);
        if (q.exec(sql))
            return true;
        qWarning("other copy: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    // Holds the write lock with a change not yet committed, as a copy in the middle of saving does.
    bool HoldWriteLock()
    {
        return Run(QStringLiteral("BEGIN IMMEDIATE")) &&
               Run(QStringLiteral("UPDATE Uzivatele SET Heslo=Heslo"));
    }
    // Holds the file for itself alone: even readers have to wait.
    bool HoldExclusively()
    {
        return Run(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")) &&
               Run(QStringLiteral("BEGIN EXCLUSIVE")) &&
               Run(QStringLiteral("UPDATE Uzivatele SET Heslo=Heslo")) && Run(QStringLiteral("COMMIT"));
    }
    void LetGo() { Run(QStringLiteral("COMMIT")); }

private:
    static inline std::atomic<int> s_count{0}; // connection names must differ
    QString m_name;
    QSqlDatabase m_db;
};
