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

    // Fixture builders with named fields: write only what a test is about, e.g.
    //   f.AddBook({.title = QStringLiteral("Zeměpis"), .owner = eva, .globalView = true});
    //   f.AddExpression({.creator = eva, .book = b, .chapter = c, .question = QStringLiteral("pes"),
    //                    .answer = QStringLiteral("dog")});
    // Each returns the new row's Cislo (AddProfile: the profile file's path).
    struct User
    {
        QString name;
        QString password;
    };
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
    struct Chapter
    {
        int creator = 0; // whose chapter table: the book's creator
        int book = 0;
        QString name = QStringLiteral("Lekce");
    };
    struct Expression
    {
        int creator = 0; // whose expression table: the book's creator
        int book = 0;
        int chapter = 0;
        QString question;
        QString answer;
        QString note;
        QString sound;
        QString picture;
        QDate lastTested = QDate(1900, 1, 1); // never tested
        int tested = 0;                       // Pocet_zkouseni
        int correct = 0;                      // Spravne
        QDate due;                            // Priste; invalid: the day after the folder's today
    };
    struct LogRow
    {
        int user = 0;    // whose answer log
        int creator = 0; // whose table holds the expression
        int expression = 0;
        QDate date;
        bool correct = true;
    };
    // A test profile: a section of settings/<user>.ini naming a book, and its description file.
    struct Profile
    {
        int user = 0;
        QString name = QStringLiteral("Profil");
        int book = 0;
        QString description; // empty: no description file
    };
    int AddUser(const User& user);
    int AddBook(const Book& book);
    int AddChapter(const Chapter& chapter);
    int AddExpression(const Expression& expression);
    int AddLogRow(const LogRow& row);
    QString AddProfile(const Profile& profile);

    // The older positional forms, kept for the tests that still call them.
    int AddUser(const QString& name, const QString& password = {}) { return AddUser(User{name, password}); }
    int AddChapter(int creator, int book, const QString& name)
    {
        return AddChapter(Chapter{creator, book, name});
    }
    int AddExpression(int creator, int book, int chapter, const QString& question, const QString& answer,
                      const QString& note = {})
    {
        return AddExpression({.creator = creator,
                              .book = book,
                              .chapter = chapter,
                              .question = question,
                              .answer = answer,
                              .note = note});
    }
    int AddLogRow(int user, int creator, int expression, QDate date, bool correct)
    {
        return AddLogRow(LogRow{user, creator, expression, date, correct});
    }

private:
    QTemporaryDir m_dir;
    TScriptedMessages m_messages;
    TScriptedFileDialogs m_fileDialogs;
    TRecordingDocumentOpener m_documents;
    TServices m_services;
    std::unique_ptr<TDataStore> m_store;
};
