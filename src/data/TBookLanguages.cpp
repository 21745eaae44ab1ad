/*
 * Reads, writes and drops a book's pair of pronunciation locales in a table of their own, keyed by
 * book number and made on demand. Read turns a missing table or any engine refusal into empty
 * languages, so it never throws. Write and EnsureTable make the table first. Forget deletes only
 * where the table already exists.
 */
#include "data/TBookLanguages.h"

#include "data/TDataError.h"
#include "data/TDataStore.h"
#include "data/TSchema.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// Write calls this on every store, whether or not the table is already there.
void Create(TDataStore& store)
{
    store.ExecAll(TSchema::CreateBookLanguages(store.Dialect()));
}

} // namespace

TBookLanguages TBookLanguages::Read(TDataStore& store, int book)
{
    TBookLanguages languages;
    // Checking first lets an older database give empty languages without a failed statement being
    // logged.
    try {
        if (!store.TableExists(TSchema::BookLanguages()))
            return languages;
        QSqlQuery q =
            store.Exec(QStringLiteral("SELECT Jazyk_otazka, Jazyk_odpoved FROM %1 WHERE ID_kniha=?")
                           .arg(TSchema::BookLanguages()),
                       {book});
        // Only the first row is read. With no row, both sides stay empty.
        if (q.next()) {
            languages.question = q.value(0).toString();
            languages.answer = q.value(1).toString();
        }
    } catch (const TDataError&) {
        // Any engine refusal gives empty languages, so the book is simply not pronounced.
        return {};
    }
    return languages;
}

void TBookLanguages::Write(TDataStore& store, int book, const TBookLanguages& languages)
{
    // The delete and the insert run in one transaction, so any earlier row is replaced and not
    // added to.
    store.Transaction([&] {
        Create(store);
        store.Exec(QStringLiteral("DELETE FROM %1 WHERE ID_kniha=?").arg(TSchema::BookLanguages()), {book});
        // When both sides are empty the book is left with no row, which Read reports as empty
        // languages anyway.
        if (!languages.IsEmpty())
            store.Exec(QStringLiteral("INSERT INTO %1 (ID_kniha, Jazyk_otazka, Jazyk_odpoved) VALUES (?, ?, ?)")
                           .arg(TSchema::BookLanguages()),
                       {book, languages.question, languages.answer});
    });
}

void TBookLanguages::Forget(TDataStore& store, int book)
{
    // On a database without the table there is nothing to drop, and skipping the delete keeps
    // Forget from throwing.
    if (store.TableExists(TSchema::BookLanguages()))
        store.Exec(QStringLiteral("DELETE FROM %1 WHERE ID_kniha=?").arg(TSchema::BookLanguages()), {book});
}

bool TBookLanguages::EnsureTable(TDataStore& store)
{
    try {
        Create(store);
        return true;
    } catch (const TDataError&) {
        // Without the table no book is pronounced; it is tried again before the first languages are stored.
        return false;
    }
}
