#include "library/TLibraryDeletion.h"

#include "data/TBookLanguages.h"
#include "data/TDataStore.h"
#include "data/TProfileFiles.h"
#include "data/TSchema.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace {

// Removes the profiles of a deleted book. Runs after the commit: a profile file changes only once the book is
// really gone, and what cannot be removed now is a harmless leftover that the next start removes.
void RemoveProfiles(const QString& settingsFolder, int user, int book)
{
    TProfileFiles profiles(settingsFolder, user);
    for (const QString& section : profiles.NamesForBook(book))
        if (!profiles.Erase(section))
            return;
}

// The numbers in the first column of a statement's rows.
QSet<int> Numbers(TDataStore& store, const QString& sql)
{
    QSet<int> numbers;
    QSqlQuery q = store.Exec(sql);
    while (q.next())
        numbers.insert(q.value(0).toInt());
    return numbers;
}

} // namespace

namespace TLibraryDeletion {

void DeleteBook(TDataStore& store, int book, int creator, int user, const QString& settingsFolder)
{
    const QString chapters = TSchema::Chapters(creator);
    store.Transaction([&] {
        store.Exec(QStringLiteral("DELETE FROM %1 WHERE ID_kapitola IN (SELECT Cislo FROM %2 WHERE ID_kniha=?)")
                       .arg(TSchema::Expressions(creator), chapters),
                   {book});
        store.Exec(QStringLiteral("DELETE FROM %1 WHERE ID_kniha=?").arg(chapters), {book});
        store.Exec(QStringLiteral("DELETE FROM %1 WHERE Cislo=?").arg(TSchema::Books()), {book});
        TBookLanguages::Forget(store, book);
    });
    RemoveProfiles(settingsFolder, user, book);
}

void RemoveLeftoverProfiles(TDataStore& store, const QString& settingsFolder)
{
    QSet<int> users;
    QSet<int> books;
    try {
        users = Numbers(store, QStringLiteral("SELECT Cislo FROM %1").arg(TSchema::Users()));
        books = Numbers(store, QStringLiteral("SELECT Cislo FROM %1").arg(TSchema::Books()));
    } catch (const TDataError&) {
        return; // without both lists nothing can be told to be a leftover
    }
    static const QRegularExpression profileFile(QStringLiteral("^([1-9][0-9]{0,8})\\.ini$"));
    const QDir folder(settingsFolder);
    for (const QString& name : folder.entryList({QStringLiteral("*.ini")}, QDir::Files)) {
        const QRegularExpressionMatch match = profileFile.match(name);
        if (!match.hasMatch())
            continue;
        const int user = match.captured(1).toInt();
        if (!users.contains(user)) {
            // A user deletion that ended before it could remove the user's profiles.
            TProfileFiles(settingsFolder, user).EraseAll();
            continue;
        }
        const TProfileFiles profiles(settingsFolder, user);
        QSet<int> gone;
        for (const QString& section : profiles.Names()) {
            const int book = profiles.BookOf(section);
            // Book numbers are never used again, so a profile of a number that is no longer there is a leftover.
            if (book > 0 && !books.contains(book))
                gone.insert(book);
        }
        for (int book : gone)
            RemoveProfiles(settingsFolder, user, book);
    }
}

void DeleteChapter(TDataStore& store, int creator, int chapter)
{
    store.Transaction([&] {
        store.Exec(QStringLiteral("DELETE FROM %1 WHERE ID_kapitola=?").arg(TSchema::Expressions(creator)), {chapter});
        store.Exec(QStringLiteral("DELETE FROM %1 WHERE Cislo=?").arg(TSchema::Chapters(creator)), {chapter});
    });
}

void DeleteExpression(TDataStore& store, int creator, int expression)
{
    store.Exec(QStringLiteral("DELETE FROM %1 WHERE Cislo=?").arg(TSchema::Expressions(creator)), {expression});
}

} // namespace TLibraryDeletion
