#include "library/TLibraryDeletion.h"

#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "platform/TIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString ProfileFile(const QString& settingsFolder, int user)
{
    return settingsFolder + QStringLiteral("/%1.ini").arg(user);
}

// Removes the profiles; called inside the transaction, so that a profile file that cannot be written undoes
// the deletion of the rows.
void RemoveProfiles(const QString& settingsFolder, int user, int book)
{
    const QStringList sections = TLibraryDeletion::ProfilesNaming(settingsFolder, user, book);
    if (sections.isEmpty())
        return;
    TIniFile profiles(ProfileFile(settingsFolder, user));
    for (const QString& section : sections) {
        if (!profiles.EraseSection(section))
            throw TDataError(QStringLiteral("Soubor %1 nelze zapsat.").arg(QDir::toNativeSeparators(profiles.Path())));
        // A description left behind is out of reach: a new profile of the same name writes its own.
        const QString description = TLibraryDeletion::ProfileDescription(settingsFolder, user, section);
        if (!description.isEmpty())
            QFile::remove(description);
    }
}

} // namespace

namespace TLibraryDeletion {

QString ProfileDescription(const QString& settingsFolder, int user, const QString& profile)
{
    const bool plain = !profile.isEmpty() && profile != QStringLiteral(".") && profile != QStringLiteral("..") &&
                       !profile.contains(QLatin1Char('/')) && !profile.contains(QLatin1Char('\\')) &&
                       !profile.contains(QChar(0));
    return plain ? settingsFolder + QStringLiteral("/popis_%1/").arg(user) + profile + QStringLiteral(".txt") : QString();
}

QStringList ProfilesNaming(const QString& settingsFolder, int user, int book)
{
    const QString path = ProfileFile(settingsFolder, user);
    if (!QFileInfo::exists(path))
        return {};
    const TIniFile profiles(path);
    QStringList names;
    for (const QString& section : profiles.ReadSections())
        if (profiles.ReadInteger(section, QStringLiteral("Kniha"), 0) == book)
            names << section;
    return names;
}

void DeleteBook(TDataStore& store, int book, int creator, int user, const QString& settingsFolder)
{
    const QString chapters = TSchema::Chapters(creator);
    store.Transaction([&] {
        store.Exec(QStringLiteral("DELETE FROM %1 WHERE ID_kapitola IN (SELECT Cislo FROM %2 WHERE ID_kniha=?)")
                       .arg(TSchema::Expressions(creator), chapters),
                   {book});
        store.Exec(QStringLiteral("DELETE FROM %1 WHERE ID_kniha=?").arg(chapters), {book});
        store.Exec(QStringLiteral("DELETE FROM %1 WHERE Cislo=?").arg(TSchema::Books()), {book});
        RemoveProfiles(settingsFolder, user, book);
    });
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
