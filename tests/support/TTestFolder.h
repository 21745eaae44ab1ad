#pragma once

#include "data/TDataStore.h"
#include "platform/TServices.h"
#include "TScriptedDialogs.h"
#include "TScriptedMessages.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// Leaves out a test of what only the file engine has (the file itself, its locks, its copies) when the tests
// run on the database server; why says what the test is about.
#define MEMORIN_SKIP_ON_SERVER(why)                                                                            \
    do {                                                                                                       \
        if (TTestFolder::OnServer())                                                                           \
            QSKIP("only the database file has this: " why);                                                    \
    } while (false)

// A throw-away program folder with scripted seams: what every test that touches files or tables starts from.
class TTestFolder
{
public:
    TTestFolder();
    ~TTestFolder();
    TTestFolder(const TTestFolder&) = delete;
    TTestFolder& operator=(const TTestFolder&) = delete;

    // The variable that makes every test folder keep its tables on a PostgreSQL server: its value names the
    // server as "host=... port=... dbname=... user=..." (scripts/pg-test-server.sh prints such a line).
    static constexpr const char* kServerVariable = "MEMORIN_TEST_PG";
    // The tests run against the server named by kServerVariable; each folder then has a fresh schema of
    // its own on it, dropped with the folder.
    static bool OnServer();
    // The server of kServerVariable, without a schema; none when the variable is not set.
    static std::optional<TServerSettings> ServerFromEnvironment();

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
    QString m_schema; // on the server: this folder's schema
};
