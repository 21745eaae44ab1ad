#pragma once

#include <QList>
#include <QString>

#include <optional>

class TDataStore;

struct TUserRow
{
    int cislo = 0;
    QString jmeno;
    QString heslo; // stored form: empty, hashed, or clear text from older data
};

// The users table: the list, look-ups, adding with the user's own tables, renaming, re-hashing.
class TUserAccounts
{
public:
    explicit TUserAccounts(TDataStore& store) : m_store(store) {}

    // All users in the order of their names (Czech collation); throws TDataError when unreadable.
    QList<TUserRow> List();
    void DeleteEmptyNames();
    std::optional<TUserRow> FindByName(const QString& name);
    std::optional<TUserRow> FindByNumber(int cislo);
    // Inserts the user and gives them empty chapter, expression and answer-log tables; returns the number.
    int Add(const QString& name, const QString& password);
    // Renames the user stored under oldName and stores the password afresh.
    void Update(const QString& oldName, const QString& newName, const QString& password);
    // A password stored in clear by older data is stored hashed once it has been typed correctly.
    void UpgradeClearPassword(const TUserRow& user, const QString& typed);

private:
    TDataStore& m_store;
};
