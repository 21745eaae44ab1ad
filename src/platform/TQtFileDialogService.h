#pragma once

#include "platform/TFileDialogService.h"

#include <QHash>
#include <QStringList>

// Real file dialogs and the system's document viewer.
//
// The dialogs are Qt's own, never the desktop's: a desktop's file chooser runs inside this process and reads
// files to find their icons, types and thumbnails, and so does Qt's default icon provider (it guesses the
// type of a file with an unknown extension from its first bytes). On Linux, closing any descriptor of a file
// drops every lock this process holds on it: one look at memorin.db, -wal or -shm would silently take the
// database engine's locks away. These dialogs name a file's type by its extension only, and never list the
// files given as protected (the database and its companions).
class TQtFileDialogService : public TFileDialogService
{
public:
    // protectedFiles: absolute paths that no dialog shows or touches.
    explicit TQtFileDialogService(QStringList protectedFiles = {});

    QString OpenFile(const QString& title, const QString& folder, const QString& filter) override;
    QString OpenPicture(const QString& title, const QString& folder, const QString& filter) override;
    QString SaveFile(const QString& title, const QString& folder, const QString& fileName,
                     const QString& filter) override;

private:
    enum class TKind
    {
        Open,
        Save
    };
    QString Run(TKind kind, const QString& title, const QString& folder, const QString& fileName,
                const QString& filter);

    QStringList m_protected;
    // The folder each dialog (by its title) was last left in, where it opens next when asked for no folder.
    QHash<QString, QString> m_lastFolders;
};

class TQtDocumentOpener : public TDocumentOpener
{
public:
    bool Open(const QString& path) override;
};
