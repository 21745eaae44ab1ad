/*
 * Finds the file <module>.so in the module folder, loads it with QLibrary and looks up one symbol.
 * When why is given, it receives a separate reason for a missing file, a file that will not load,
 * and a missing symbol. The folder is a process-wide override that falls back to the executable's
 * folder while it is empty.
 */
#include "platform/TModules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

// A function-local static, so Folder and SetFolder share one override that exists from its first
// use.
QString& FolderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

namespace TModules {

QString Folder()
{
    const QString& folder = FolderOverride();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void SetFolder(const QString& folder)
{
    FolderOverride() = folder;
}

QFunctionPointer Resolve(const QString& module, const char* symbol, QString* why)
{
    const QString path = QDir(Folder()).filePath(module + QStringLiteral(".so"));
    // Checked before loading, so a missing file gets its own reason rather than the loader's error
    // text.
    if (!QFileInfo(path).isFile()) {
        if (why)
            *why = QStringLiteral("Soubor %1 nebyl nalezen.").arg(QDir::toNativeSeparators(path));
        return nullptr;
    }
    // QLibrary keeps the module loaded after this object is gone (only unload() would release it).
    QLibrary library(path);
    if (!library.load()) {
        if (why)
            *why = QStringLiteral("Soubor %1 nelze načíst (%2).")
                       .arg(QDir::toNativeSeparators(path), library.errorString());
        return nullptr;
    }
    const QFunctionPointer entry = library.resolve(symbol);
    if (!entry && why)
        *why = QStringLiteral("Soubor %1 patří k jiné verzi programu.").arg(QDir::toNativeSeparators(path));
    return entry;
}

} // namespace TModules
