/*
 * Reads and writes the users table through the data store. Every query selects the same three
 * columns named in kColumns, and Read turns the current row into a TUserRow by column position.
 * Each password is passed through TPasswords::StoredForm before it is written. Add runs the insert
 * and the creation of the user's own tables inside one Transaction call.
 */
#include "data/TUserAccounts.h"

#include "data/TDataStore.h"
#include "data/TPasswords.h"
#include "data/TSchema.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace {

TUserRow Read(const QSqlQuery& q)
{
    // Positions follow kColumns: 0 is the number, 1 the name, 2 the stored password, so both must
    // change together.
    return {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
}

const QString kColumns = QStringLiteral("Cislo, Jmeno_user, Heslo");

} // namespace

QList<TUserRow> TUserAccounts::List()
{
    QSqlQuery q =
        m_store.Exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY Jmeno_user").arg(kColumns, TSchema::Users()));
    QList<TUserRow> users;
    while (q.next())
        users << Read(q);
    // The database's ORDER BY does not know Czech rules, so the list is sorted again with a Czech
    // collator; stable_sort keeps the database order for names the collator counts as equal.
    QCollator collator{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    std::stable_sort(users.begin(), users.end(), [&](const TUserRow& a, const TUserRow& b) {
        return collator.compare(a.jmeno, b.jmeno) < 0;
    });
    return users;
}

void TUserAccounts::DeleteEmptyNames()
{
    m_store.Exec(
        QStringLiteral("DELETE FROM %1 WHERE Jmeno_user IS NULL OR Jmeno_user=''").arg(TSchema::Users()));
}

std::optional<TUserRow> TUserAccounts::FindByName(const QString& name)
{
    // When several rows share a name, ORDER BY Cislo makes the one with the lowest number the
    // result.
    QSqlQuery q = m_store.Exec(
        QStringLiteral("SELECT %1 FROM %2 WHERE Jmeno_user=? ORDER BY Cislo").arg(kColumns, TSchema::Users()),
        {name});
    if (!q.next())
        return std::nullopt;
    return Read(q);
}

std::optional<TUserRow> TUserAccounts::FindByNumber(int cislo)
{
    QSqlQuery q = m_store.Exec(
        QStringLiteral("SELECT %1 FROM %2 WHERE Cislo=?").arg(kColumns, TSchema::Users()), {cislo});
    if (!q.next())
        return std::nullopt;
    return Read(q);
}

int TUserAccounts::Add(const QString& name, const QString& password)
{
    const QString stored = TPasswords::StoredForm(password);
    int cislo = 0;
    m_store.Transaction([&] {
        // The new row is known by its own number, not looked up by name.
        cislo = m_store.Insert(
            QStringLiteral("INSERT INTO %1 (Jmeno_user, Heslo) VALUES (?, ?)").arg(TSchema::Users()),
            {name, stored});
        // Runs inside the same Transaction call as the insert, with the number the insert
        // returned, so the new tables belong to this row even when another user has the same name.
        m_store.CreateUserTables(cislo);
    });
    return cislo;
}

void TUserAccounts::Update(const QString& oldName, const QString& newName, const QString& password)
{
    // Matches by name, so every row stored under oldName is renamed and given the password; the
    // password is stored afresh even when it is unchanged.
    m_store.Exec(
        QStringLiteral("UPDATE %1 SET Jmeno_user=?, Heslo=? WHERE Jmeno_user=?").arg(TSchema::Users()),
        {newName, TPasswords::StoredForm(password), oldName});
}

void TUserAccounts::UpgradeClearPassword(const TUserRow& user, const QString& typed)
{
    // Empty or already hashed stored forms are left alone; the caller must have checked typed
    // against the clear text first, since typed is stored without a check here.
    if (user.heslo.isEmpty() || TPasswords::IsHashed(user.heslo))
        return;
    m_store.Exec(QStringLiteral("UPDATE %1 SET Heslo=? WHERE Cislo=?").arg(TSchema::Users()),
                 {TPasswords::StoredForm(typed), user.cislo});
}
