#pragma once

#include <QString>

class TDataStore;
class TMessageService;

// Starting again with empty central tables when one is missing or unreadable. The callers ask first and
// end the program afterwards; these operations show their own error message and report failure.
class TDatabaseRecovery
{
public:
    TDatabaseRecovery(TDataStore& store, TMessageService& messages, QString supportEmail)
        : m_store(store), m_messages(messages), m_supportEmail(std::move(supportEmail))
    {
    }

    // New empty users and books tables; every per-user table is dropped. Before anything is changed, the
    // whole file is kept beside it (KeptCopy()); without that copy nothing is rebuilt.
    bool RebuildUsersDatabase();
    // New empty books table; every per-user table is dropped and each remaining user gets fresh empty ones.
    bool RebuildBooksDatabase();
    // Drops every table whose name matches the pattern ("*" for any run of characters). Every match is
    // attempted; false when one stays or the tables cannot be listed.
    bool DeleteTableFiles(const QString& pattern);
    // Where the last rebuild kept the old file; empty when there was nothing to keep.
    const QString& KeptCopy() const { return m_keptCopy; }

private:
    bool DeletePerUserTables();
    // Opens the file as it is, whatever its state; true when the engine reads it but finds damaged pages.
    bool OpenAsItIs();
    // Keeps the old file beside the new one (moved aside when it has damaged pages or cannot be read, else
    // copied) and opens the file to be rebuilt; false when either failed.
    bool KeepOldFileAndOpen(bool damagedPages);
    void Fail(const QString& title, const QString& what);

    TDataStore& m_store;
    TMessageService& m_messages;
    QString m_supportEmail;
    QString m_keptCopy;
};
