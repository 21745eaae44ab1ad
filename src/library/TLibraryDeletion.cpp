#include "library/TLibraryDeletion.h"

#include "data/TBookLanguages.h"
#include "data/TDataStore.h"
#include "data/TProfileFiles.h"
#include "data/TSchema.h"

#include <QDir>
#include <QRegularExpression>
#include <QPair>
#include <QSet>
#include <QVariantList>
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
        store.RecordDeletion(0, book);
        TBookLanguages::Forget(store, book);
    });
    RemoveProfiles(settingsFolder, user, book);
}

void RemoveLeftoverProfiles(TDataStore& store, const QString& settingsFolder)
{
    // Only deletions made through the program count: a user or book that a rebuilt or restored database lacks
    // keeps its profiles (they serve again when a backup with it is restored).
    QList<QPair<int, int>> deletions; // (record, user or -book)
    QSet<int> users;
    QSet<int> books;
    try {
        if (!store.TableExists(TSchema::Deletions()))
            return;
        for (QSqlQuery q = store.Exec(QStringLiteral("SELECT Cislo, Uzivatel, Kniha FROM %1 ORDER BY Cislo")
                                          .arg(TSchema::Deletions()));
             q.next();)
            deletions << qMakePair(q.value(0).toInt(), q.value(1).toInt() > 0 ? q.value(1).toInt() : -q.value(2).toInt());
        if (deletions.isEmpty())
            return;
        users = Numbers(store, QStringLiteral("SELECT Cislo FROM %1").arg(TSchema::Users()));
        books = Numbers(store, QStringLiteral("SELECT Cislo FROM %1").arg(TSchema::Books()));
    } catch (const TDataError&) {
        return; // without the lists nothing can be told to be a leftover
    }
    static const QRegularExpression profileFile(QStringLiteral("^([1-9][0-9]{0,8})\\.ini$"));
    QList<int> owners; // users with a profile file
    for (const QString& name : QDir(settingsFolder).entryList({QStringLiteral("*.ini")}, QDir::Files)) {
        const QRegularExpressionMatch match = profileFile.match(name);
        if (match.hasMatch())
            owners << match.captured(1).toInt();
    }
    QVariantList done;
    for (const auto& [record, number] : std::as_const(deletions)) {
        bool removed = true;
        if (number > 0) {
            // A user deletion that ended before it could remove the user's profiles.
            if (!users.contains(number))
                TProfileFiles(settingsFolder, number).EraseAll();
        } else if (!books.contains(-number)) {
            // Every profile that names the book, of whichever user.
            for (int owner : std::as_const(owners)) {
                TProfileFiles profiles(settingsFolder, owner);
                for (const QString& section : profiles.NamesForBook(-number))
                    removed = profiles.Erase(section) && removed;
            }
        }
        if (removed)
            done << record;
    }
    // The record goes once its profiles are gone; one that could not be removed is tried at the next start.
    try {
        store.Transaction([&] {
            for (const QVariant& record : std::as_const(done))
                store.Exec(QStringLiteral("DELETE FROM %1 WHERE Cislo=?").arg(TSchema::Deletions()), {record});
        });
    } catch (const TDataError&) {
        // tried again at the next start; removing the files again does no harm
    }
}

void RemoveOrphanContent(TDataStore& store)
{
    try {
        for (const QString& table : store.TablesMatching(QStringLiteral("Kapitoly_*"))) {
            bool number = false;
            const int creator = table.section(QLatin1Char('_'), -1).toInt(&number);
            // The server folds the names to lower case.
            if (!number || table.compare(TSchema::Chapters(creator), Qt::CaseInsensitive) != 0 ||
                !store.TableExists(TSchema::Expressions(creator)))
                continue;
            // Chapters are few: looked for there first, so that a start with nothing to tidy writes nothing.
            const QString orphans = QStringLiteral("SELECT Cislo FROM %1 WHERE ID_kniha NOT IN (SELECT Cislo FROM %2)")
                                        .arg(TSchema::Chapters(creator), TSchema::Books());
            if (!store.Scalar(QStringLiteral("SELECT count(*) FROM (%1) o").arg(orphans)).toInt())
                continue;
            store.Transaction([&] {
                store.Exec(QStringLiteral("DELETE FROM %1 WHERE ID_kapitola IN (%2)")
                               .arg(TSchema::Expressions(creator), orphans));
                store.Exec(QStringLiteral("DELETE FROM %1 WHERE ID_kniha NOT IN (SELECT Cislo FROM %2)")
                               .arg(TSchema::Chapters(creator), TSchema::Books()));
            });
        }
    } catch (const TDataError&) {
        // The rows only take room; tried again at the next start.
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
