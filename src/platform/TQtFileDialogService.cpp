/*
 * Runs Qt's own file dialog for opening and saving files, with plain icons, protected files hidden
 * from its listings and a start folder remembered per dialog title. Run is the shared path: it
 * picks the start folder, sets up the dialog, runs it modally and records the folder the person
 * ended in. TQtDocumentOpener hands a path to the desktop's default application.
 */
#include "platform/TQtFileDialogService.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QStyle>
#include <QUrl>

namespace {

// Icons and type names from what the directory entry says (folder, file, extension), never from the content.
class TPlainFileIcons : public QAbstractFileIconProvider
{
public:
    QIcon icon(IconType type) const override
    {
        // Drives and the computer node get the folder icon; every other kind gets the file icon.
        return QApplication::style()->standardIcon(
            type == Folder || type == Drive || type == Computer ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
    }
    QIcon icon(const QFileInfo& info) const override
    {
        return QApplication::style()->standardIcon(info.isDir() ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
    }
    QString type(const QFileInfo& info) const override
    {
        if (info.isDir())
            return QStringLiteral("Složka");
        const QString suffix = info.suffix();
        // The suffix is upper-cased, so notes.txt is shown as type Soubor TXT.
        return suffix.isEmpty() ? QStringLiteral("Soubor")
                                : QStringLiteral("Soubor %1").arg(suffix.toUpper());
    }
};

// Leaves the protected files out of every listing (and so out of the completer of the name field).
class THideProtected : public QSortFilterProxyModel
{
public:
    THideProtected(const QStringList& paths, QObject* parent) : QSortFilterProxyModel(parent)
    {
        // Paths are made absolute and cleaned once here, so they can be compared with the model's
        // cleaned paths; relative ones resolve against the current directory at construction.
        for (const QString& path : paths)
            m_paths << QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Every row is kept when the source is not a file-system model or nothing is protected.
        if (!files || m_paths.isEmpty())
            return true;
        // Exact, case-sensitive comparison of cleaned absolute paths.
        return !m_paths.contains(QDir::cleanPath(files->filePath(files->index(row, 0, parent))));
    }

private:
    QStringList m_paths;
};

QString DefaultFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents location is empty or not an existing
    // folder.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Filters are written as "Name (*.a *.b);;Other (*.c)".
QStringList FilterList(const QString& filter)
{
    // Empty pieces from a leading, trailing or doubled separator are dropped; an empty filter
    // gives no name filters.
    return filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
}

} // namespace

TQtFileDialogService::TQtFileDialogService(QStringList protectedFiles)
    : m_protected(std::move(protectedFiles))
{
}

QString TQtFileDialogService::Run(TKind kind, const QString& title, const QString& folder,
                                  const QString& fileName, const QString& filter)
{
    QString start = folder;
    // Order of choice: the given folder, then the folder last used with this title, then the
    // default. A remembered folder that no longer exists also falls back to the default.
    if (start.isEmpty())
        start = m_lastFolders.value(title);
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = DefaultFolder();

    QFileDialog dialog(QApplication::activeWindow(), title, start);
    // Qt's own dialog is needed so that the icon provider and the proxy model below take effect.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Set before the dialog lists anything: the model asks the provider for every entry it shows.
    TPlainFileIcons icons;
    dialog.setIconProvider(&icons);
    // Parented to the dialog, which deletes it.
    dialog.setProxyModel(new THideProtected(m_protected, &dialog));
    dialog.setNameFilters(FilterList(filter));
    if (kind == TKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!fileName.isEmpty())
            dialog.selectFile(fileName);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // An accepted dialog with no selected file counts as cancelled.
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // Remembered even on cancel, so the next dialog with this title opens where the person left
    // off.
    m_lastFolders.insert(title, dialog.directory().absolutePath());
    return chosen ? dialog.selectedFiles().constFirst() : QString();
}

QString TQtFileDialogService::OpenFile(const QString& title, const QString& folder, const QString& filter)
{
    return Run(TKind::Open, title, folder, QString(), filter);
}

QString TQtFileDialogService::OpenPicture(const QString& title, const QString& folder, const QString& filter)
{
    return Run(TKind::Open, title, folder, QString(), filter);
}

QString TQtFileDialogService::SaveFile(const QString& title, const QString& folder, const QString& fileName,
                                       const QString& filter)
{
    return Run(TKind::Save, title, folder, fileName, filter);
}

bool TQtDocumentOpener::Open(const QString& path)
{
    // False when the desktop could not open the file's URL.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
