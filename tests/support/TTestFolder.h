#pragma once

#include "data/TDataStore.h"
#include "platform/TServices.h"
#include "TScriptedDialogs.h"
#include "TScriptedMessages.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A throw-away program folder with scripted seams: what every test that touches files or tables starts from.
class TTestFolder
{
public:
    TTestFolder();

    QString Path(const QString& relative = {}) const;
    TServices& Services() { return m_services; }
    TScriptedMessages& Messages() { return m_messages; }
    TScriptedFileDialogs& FileDialogs() { return m_fileDialogs; }
    TRecordingDocumentOpener& Documents() { return m_documents; }

    // A data store on memorin.db of this folder, opened; with central tables unless bare.
    TDataStore& Store(bool bare = false);
    void CloseStore() { m_store.reset(); }

    // Fixture helpers; each returns the new row's Cislo.
    int AddUser(const QString& name, const QString& password = {});
    struct Book
    {
        QString title = QStringLiteral("Kniha");
        int owner = 0;
        int creator = 0; // 0: same as owner
        bool globalView = false;
        bool globalEdit = false;
        bool archived = false;
        QString subject;
    };
    int AddBook(const Book& book);
    int AddChapter(int creator, int book, const QString& name);
    int AddExpression(int creator, int book, int chapter, const QString& question, const QString& answer,
                      const QString& note = {});
    int AddLogRow(int user, int creator, int expression, QDate date, bool correct);

private:
    QTemporaryDir m_dir;
    TScriptedMessages m_messages;
    TScriptedFileDialogs m_fileDialogs;
    TRecordingDocumentOpener m_documents;
    TServices m_services;
    std::unique_ptr<TDataStore> m_store;
};
