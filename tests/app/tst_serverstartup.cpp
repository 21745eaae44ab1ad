/*
 * Tests start-up against a database server. It checks how the Server section of memorin.conf is
 * parsed into TEnvironment and how client connection errors are sorted into TConnectFailure
 * values. It also checks how a start ends when the server cannot be reached, the setting cannot be
 * used, or a password is needed. WriteText and FileText write and read files in the test folder,
 * and TScopedVariable points the client library at a password file for one test row. The password
 * rows need a real PostgreSQL server and are skipped otherwise. Each one counts the password
 * questions asked, checks the messages shown and makes sure no password text reaches memorin.log.
 */
#include "TGuiTestApp.h"
#include "data/TDataStore.h"
#include "platform/TIniFile.h"
#include "platform/TServerSettings.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QTest>

namespace {

// These titles and texts are compared with the titles recorded by the scripted messages.
const QString kServerTitle = QStringLiteral("Databázový server");
const QString kPasswordTitle = QStringLiteral("Heslo k databázovému serveru");
const QString kUsersQuestion = QStringLiteral("Chybějící databáze uživatelů");
// The role of the test server that must give its password (scripts/pg-test-server.sh).
const QString kPasswordRole = QStringLiteral("memorin_pw");
// This is the password the test server accepts for kPasswordRole. The rows use spatne as the one
// it refuses.
const QString kRightPassword = QStringLiteral("spravne-heslo");

// Writes the text as UTF-8 and replaces any earlier content. If the file cannot be opened, QVERIFY
// fails the running test and returns early.
void WriteText(const QString& path, const QString& text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
    f.close();
    // The client library reads a password file only when no one else may read it.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString FileText(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty string, so the no-password checks on the log
    // still pass when no log was written.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Sets an environment variable for the life of the object.
class TScopedVariable
{
public:
    // The old value and whether the variable was set are both taken before qputenv, because a
    // variable set to an empty value differs from an unset one. The destructor restores exactly
    // that state.
    TScopedVariable(const char* name, const QByteArray& value) : m_name(name), m_old(qgetenv(name))
    {
        m_had = qEnvironmentVariableIsSet(name);
        qputenv(name, value);
    }
    ~TScopedVariable()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object. The tests pass a string
    // literal.
    const char* m_name;
    QByteArray m_old;
    bool m_had = false;
};

} // namespace

class tst_ServerStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void settingsSection_data();
    void settingsSection();
    void connectFailureOfTheClientText_data();
    void connectFailureOfTheClientText();
    void unreachableServerEndsWithoutChangingAnything();
    void unusableSettingEndsTheProgram();
    void passwordOfTheServer_data();
    void passwordOfTheServer();
};

// Each row is a memorin.conf text and what TEnvironment::FromSystem should make of it. A missing
// Server section or Database key gives no server. Database alone gives port 5432 and empty host,
// user and schema. A bad port or schema sets serverProblem to the offending key=value text, while
// the server is still present.
void tst_ServerStartup::settingsSection_data()
{
    QTest::addColumn<QString>("conf");
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("problem");
    QTest::newRow("no section: the file") << QStringLiteral("[Support]\nWeb=x\n") << false << QString() << 0
                                          << QString() << QString() << QString();
    QTest::newRow("no database: the file") << QStringLiteral("[Server]\nHost=skola\n") << false << QString()
                                           << 0 << QString() << QString() << QString();
    QTest::newRow("database only") << QStringLiteral("[Server]\nDatabase=memorin\n") << true << QString()
                                   << 5432 << QString() << QString() << QString();
    QTest::newRow("everything") << QStringLiteral("[Server]\nHost=skola.local\nPort=6543\nDatabase=memorin\n"
                                                  "User=ucebna\nSchema=trida_3b\n")
                                << true << QStringLiteral("skola.local") << 6543 << QStringLiteral("ucebna")
                                << QStringLiteral("trida_3b") << QString();
    // 54x is not a number, and 70000 is above 65535, the largest TCP port, so both are reported as
    // problems.
    QTest::newRow("port no number") << QStringLiteral("[Server]\nDatabase=memorin\nPort=54x\n") << true
                                    << QString() << 0 << QString() << QString() << QStringLiteral("Port=54x");
    QTest::newRow("port out of range")
        << QStringLiteral("[Server]\nDatabase=memorin\nPort=70000\n") << true << QString() << 0 << QString()
        << QString() << QStringLiteral("Port=70000");
    // Schema text containing a semicolon and spaces is reported as a problem rather than used.
    QTest::newRow("schema with SQL in it")
        << QStringLiteral("[Server]\nDatabase=memorin\nSchema=a; DROP TABLE Knihy\n") << true << QString()
        << 5432 << QString() << QString() << QStringLiteral("Schema=a; DROP TABLE Knihy");
}

void tst_ServerStartup::settingsSection()
{
    QFETCH(QString, conf);
    QFETCH(bool, server);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, user);
    QFETCH(QString, schema);
    QFETCH(QString, problem);
    TTestFolder folder;
    WriteText(folder.Path(QStringLiteral("memorin.conf")), conf);
    const TEnvironment env = TEnvironment::FromSystem(folder.Path());
    QCOMPARE(env.server.has_value(), server);
    QCOMPARE(env.serverProblem, problem);
    // Without a server, no other field is defined.
    if (!server)
        return;
    QCOMPARE(env.server->database, QStringLiteral("memorin"));
    QCOMPARE(env.server->host, host);
    // With a problem only database and host are compared, and port, user and schema are left
    // unchecked.
    if (problem.isEmpty()) {
        QCOMPARE(env.server->port, port);
        QCOMPARE(env.server->user, user);
        QCOMPARE(env.server->schema, schema);
    }
}

// These are client error texts mapped to failure kinds. A missing password and a rejected password
// are told apart. A refused connection and an unknown host both count as unreachable, and a
// missing database counts as refused.
void tst_ServerStartup::connectFailureOfTheClientText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TConnectFailure>("failure");
    QTest::newRow("no password") << QStringLiteral("fe_sendauth: no password supplied")
                                 << TConnectFailure::PasswordNeeded;
    QTest::newRow("wrong password") << QStringLiteral(
                                           "connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  "
                                           "password authentication failed for user \"eva\"")
                                    << TConnectFailure::PasswordRefused;
    QTest::newRow("nobody listening")
        << QStringLiteral("connection to server at \"127.0.0.1\", port 1 failed: "
                          "Connection refused\n\tIs the server running on that host?")
        << TConnectFailure::Unreachable;
    QTest::newRow("unknown host") << QStringLiteral(
                                         "could not translate host name \"skola\" to address: Name or "
                                         "service not known")
                                  << TConnectFailure::Unreachable;
    QTest::newRow("no such database")
        << QStringLiteral("connection to server at \"127.0.0.1\", port 5432 failed: "
                          "FATAL:  database \"memorin\" does not exist")
        << TConnectFailure::Refused;
}

void tst_ServerStartup::connectFailureOfTheClientText()
{
    QFETCH(QString, text);
    QFETCH(TConnectFailure, failure);
    // The client message goes in as the database text, the second argument. The driver text is the
    // same in every row, so only the client text can decide the result.
    const QSqlError error(QStringLiteral("QPSQL: Unable to connect"), text, QSqlError::ConnectionError);
    QCOMPARE(TDataStore::ConnectFailureOf(error), failure);
}

void tst_ServerStartup::unreachableServerEndsWithoutChangingAnything()
{
    TGuiTestApp t;
    TServerSettings nowhere;
    nowhere.host = QStringLiteral("127.0.0.1");
    nowhere.port = 1; // nobody listens there
    nowhere.database = QStringLiteral("memorin");
    t.Folder().Services().env.server = nowhere;
    // The start must fail with exactly one error message naming host:port, and no password
    // question may be asked.
    QVERIFY(!t.Start(true));
    const TScriptedMessages& messages = t.Folder().Messages();
    QCOMPARE(messages.Titles(), QStringList{kServerTitle});
    QVERIFY2(
        messages.Last().text.contains(QStringLiteral("nemůže spojit s databázovým serverem 127.0.0.1:1")),
        qPrintable(messages.Last().text));
    QCOMPARE(messages.Last().icon, TMessageIcon::Error);
    QCOMPARE(messages.PasswordQuestions(), 0);
    // No file was made in its place, and nothing was asked about rebuilding.
    QVERIFY(!QFileInfo::exists(t.Folder().Path(QStringLiteral("memorin.db"))));
}

void tst_ServerStartup::unusableSettingEndsTheProgram()
{
    TGuiTestApp t;
    TServerSettings server;
    server.database = QStringLiteral("memorin");
    t.Folder().Services().env.server = server;
    // With serverProblem set, the start ends before connecting. The message quotes the problem,
    // and no local database file is created.
    t.Folder().Services().env.serverProblem = QStringLiteral("Schema=a b");
    QVERIFY(!t.Start(true));
    QCOMPARE(t.Folder().Messages().Titles(), QStringList{kServerTitle});
    QVERIFY(
        t.Folder().Messages().Last().text.contains(QStringLiteral("memorin.conf nelze použít (Schema=a b)")));
    QVERIFY(!QFileInfo::exists(t.Folder().Path(QStringLiteral("memorin.db"))));
}

// A right password in the file connects with no question. A wrong one is refused, also with no
// question. With no file exactly one question is asked, and cancelling it shows only the password
// question.
void tst_ServerStartup::passwordOfTheServer_data()
{
    QTest::addColumn<QString>("passwordFile"); // empty: no file
    QTest::addColumn<QStringList>("typed");    // passwords typed into the question, in order
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("connected"); // the program got as far as the tables (none there yet)
    QTest::addColumn<bool>("refused");   // the refused-password message was shown
    QTest::newRow("from the password file") << kRightPassword << QStringList{} << 0 << true << false;
    QTest::newRow("wrong one in the password file")
        << QStringLiteral("spatne") << QStringList{} << 0 << false << true;
    QTest::newRow("typed at start") << QString() << QStringList{kRightPassword} << 1 << true << false;
    QTest::newRow("typed wrong") << QString() << QStringList{QStringLiteral("spatne")} << 1 << false << true;
    QTest::newRow("question cancelled") << QString() << QStringList{} << 1 << false << false;
}

void tst_ServerStartup::passwordOfTheServer()
{
    // The test is skipped unless the test server's settings are present in the environment.
    if (!TTestFolder::OnServer())
        QSKIP("needs the PostgreSQL test server (MEMORIN_TEST_PG, set by scripts/test.sh)");
    QFETCH(QString, passwordFile);
    QFETCH(QStringList, typed);
    QFETCH(int, questions);
    QFETCH(bool, connected);
    QFETCH(bool, refused);

    TGuiTestApp t;
    TTestFolder& folder = t.Folder();
    // This starts from the test server's settings but connects as the role that needs a password.
    TServerSettings server = *TTestFolder::ServerFromEnvironment();
    server.user = kPasswordRole;
    folder.Services().env.server = server;
    const QString file = folder.Path(QStringLiteral("pgpass"));
    // A password file line has the form host:port:database:user:password. Matching this exact
    // server and role lets the client library use it.
    if (!passwordFile.isEmpty())
        WriteText(file, QStringLiteral("%1:%2:%3:%4:%5\n")
                            .arg(server.host)
                            .arg(server.port)
                            .arg(server.database, server.user, passwordFile));
    // PGPASSFILE is set even when no file was written, so the client does not look for a password
    // file elsewhere.
    const TScopedVariable pgpass("PGPASSFILE", file.toLocal8Bit());
    // Each queued password answers one question, in order. With none queued, the question is
    // cancelled.
    for (const QString& p : typed)
        folder.Messages().QueuePassword(p);

    QVERIFY(!t.Start(true)); // no tables yet: the rebuild question is answered No, or the start failed
    const TScriptedMessages& messages = folder.Messages();
    QCOMPARE(messages.PasswordQuestions(), questions);
    // Reaching the missing-users question shows the connection succeeded, since no tables exist
    // yet.
    QCOMPARE(messages.Titles().contains(kUsersQuestion), connected);
    // The refusal must be the last message shown, and it must name the role.
    const bool refusedShown =
        messages.Titles().contains(kServerTitle) &&
        messages.Last().text.contains(QStringLiteral("odmítl heslo uživatele memorin_pw"));
    QCOMPARE(refusedShown, refused);
    if (!connected && !refused)
        QCOMPARE(messages.Titles(), QStringList{kPasswordTitle}); // cancelled: nothing else is shown
    // No password ever reaches the log.
    const QString log = FileText(folder.Path(QStringLiteral("memorin.log")));
    // Both passwords the rows use are searched for, whichever one the row typed or wrote.
    QVERIFY(!log.contains(kRightPassword));
    QVERIFY(!log.contains(QStringLiteral("spatne")));
}

QTEST_MAIN(tst_ServerStartup)
#include "tst_serverstartup.moc"
