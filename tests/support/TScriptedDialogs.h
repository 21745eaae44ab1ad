#pragma once

#include "platform/TFileDialogService.h"

#include <QQueue>
#include <QStringList>

// File dialogs in tests: each call takes the next queued path (empty: cancelled) and records its title and
// the folder it was asked to open in.
class TScriptedFileDialogs : public TFileDialogService
{
public:
    QString OpenFile(const QString& title, const QString& folder, const QString&) override
    {
        return Next(title, folder);
    }
    QString OpenPicture(const QString& title, const QString& folder, const QString&) override
    {
        return Next(title, folder);
    }
    QString SaveFile(const QString& title, const QString& folder, const QString&, const QString&) override
    {
        return Next(title, folder);
    }

    void Queue(const QString& path) { m_paths.enqueue(path); }
    const QStringList& Titles() const { return m_titles; }
    const QStringList& Folders() const { return m_folders; }

private:
    QString Next(const QString& title, const QString& folder)
    {
        m_titles << title;
        m_folders << folder;
        return m_paths.isEmpty() ? QString() : m_paths.dequeue();
    }

    QQueue<QString> m_paths;
    QStringList m_titles;
    QStringList m_folders;
};

// Records the documents the program asked the system to open.
class TRecordingDocumentOpener : public TDocumentOpener
{
public:
    bool Open(const QString& path) override
    {
        opened << path;
        return true;
    }
    QStringList opened;
};
