#pragma once

#include "platform/TFileDialogService.h"

#include <QQueue>
#include <QStringList>

// File dialogs in tests: each call takes the next queued path (empty: cancelled) and records its title.
class TScriptedFileDialogs : public TFileDialogService
{
public:
    QString OpenFile(const QString& title, const QString&, const QString&) override { return Next(title); }
    QString OpenPicture(const QString& title, const QString&, const QString&) override { return Next(title); }
    QString SaveFile(const QString& title, const QString&, const QString&, const QString&) override
    {
        return Next(title);
    }

    void Queue(const QString& path) { m_paths.enqueue(path); }
    const QStringList& Titles() const { return m_titles; }

private:
    QString Next(const QString& title)
    {
        m_titles << title;
        return m_paths.isEmpty() ? QString() : m_paths.dequeue();
    }

    QQueue<QString> m_paths;
    QStringList m_titles;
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
