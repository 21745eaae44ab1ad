/*
 * Builds a throw-away program folder for tests. The constructor points the services at the
 * temporary directory, fixes the clock and the random seed, plugs in the scripted message,
 * file-dialog and document seams and, when the server variable is set, creates a fresh schema for
 * this folder on the PostgreSQL server. Store opens the data store lazily, on memorin.db or on
 * that schema, and every Add builder goes through Store, so the first builder call opens it. The
 * destructor closes the store before it drops the schema.
 */
#include "TTestFolder.h"

#include "data/TSchema.h"
#include "data/TUserAccounts.h"
#include "platform/TIniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// A connection to the test server for making and dropping the schemas of the folders.
class TServerAdmin
{
public:
    // The connection name comes from this object's address, so admins alive at the same time never
    // share a connection; qFatal ends the whole run if the server cannot be opened.
    explicit TServerAdmin(const TServerSettings& server)
        : m_name(QStringLiteral("testadmin_%1").arg(reinterpret_cast<quintptr>(this)))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setDatabaseName(server.database);
        db.setUserName(server.user);
        if (!db.open())
            qFatal("The test server cannot be reached: %s", qPrintable(db.lastError().text()));
    }
    // Admins are only built as temporaries for one statement, so the constructor's QSqlDatabase
    // copy and Run's query are gone before the named connection is removed here.
    ~TServerAdmin() { QSqlDatabase::removeDatabase(m_name); }
    // The two SET statements run first on the same connection so that they apply to sql; the &&
    // chain stops at the first failure, which is logged with the statement, and the caller decides
    // what a false result means.
    bool Run(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        // A connection left open by a test must not hold the whole run.
        // The notices of a cascading drop are no news in a test log.
        if (q.exec(QStringLiteral("SET lock_timeout = '10s'")) &&
            q.exec(QStringLiteral("SET client_min_messages = warning")) && q.exec(sql))
            return true;
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }

private:
    QString m_name;
};

} // namespace

bool TTestFolder::OnServer()
{
    // True even when the variable is set to an empty value; parsing the value is left to
    // FromConnectionLine.
    return qEnvironmentVariableIsSet(kServerVariable);
}

std::optional<TServerSettings> TTestFolder::ServerFromEnvironment()
{
    if (!OnServer())
        return std::nullopt;
    return TServerSettings::FromConnectionLine(qEnvironmentVariable(kServerVariable));
}

TTestFolder::TTestFolder()
{
    m_services.env.programFolder = m_dir.path();
    m_services.env.workingFolder = m_dir.path();
    // The systemtmp subfolder is only named here, not created.
    m_services.env.tempFolder = m_dir.path() + QStringLiteral("/systemtmp");
    m_services.env.loginName = QStringLiteral("tester");
    m_services.env.regional = TRegionalSettings::Czech();
    m_services.env.busyTimeoutMs = 500; // another copy holding the file is waited for briefly in tests
    // A fixed today and a fixed seed make dates and random choices repeat from run to run;
    // AddExpression's default due day is derived from this clock.
    m_services.clock.SetFixedDate(QDate(2026, 12, 15));
    m_services.random.Seed(12345);
    m_services.messages = &m_messages;
    m_services.fileDialogs = &m_fileDialogs;
    m_services.documents = &m_documents;
    if (const std::optional<TServerSettings> server = ServerFromEnvironment()) {
        static int folders = 0;
        // The process id and a counter shared by all folders of the process keep names apart, e.g.
        // the third folder of process 4711 gets t_4711_3.
        m_schema = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++folders);
        if (!TServerAdmin(*server).Run(QStringLiteral("CREATE SCHEMA %1").arg(m_schema)))
            qFatal("No schema for the test folder on the test server");
        // Only the folder's copy carries the schema; ServerFromEnvironment still returns the
        // server without one, which is what the admin connection uses.
        m_services.env.server = *server;
        m_services.env.server->schema = m_schema;
    }
}

TTestFolder::~TTestFolder()
{
    // The store is closed first, so its own connection does not hold the schema that the cascading
    // drop removes.
    m_store.reset();
    if (!m_schema.isEmpty()) {
        // A failed drop only logs a warning, unlike the constructor, where a failed create is
        // fatal.
        TServerAdmin(*ServerFromEnvironment()).Run(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_schema));
    }
}

QString TTestFolder::Path(const QString& relative) const
{
    // An empty argument gives the folder itself; otherwise e.g. Path("settings") gives
    // "<folder>/settings", with the relative part not checked.
    return relative.isEmpty() ? m_dir.path() : m_dir.path() + QLatin1Char('/') + relative;
}

TDataStore& TTestFolder::Store(bool bare)
{
    // The store is made once: later calls return it and ignore bare, until CloseStore resets it
    // and the next call reopens it.
    if (!m_store) {
        if (m_services.env.server)
            m_store =
                std::make_unique<TDataStore>(Path(QStringLiteral("memorin.db")), *m_services.env.server);
        else
            m_store = std::make_unique<TDataStore>(Path(QStringLiteral("memorin.db")));
        m_store->Open();
        // Checking for the users table keeps a reopened store from creating the central tables a
        // second time.
        if (!bare && !m_store->TableExists(TSchema::Users())) {
            m_store->CreateUsersTable();
            m_store->CreateBooksTable();
        }
    }
    return *m_store;
}

int TTestFolder::AddUser(const User& user)
{
    return TUserAccounts(Store()).Add(user.name, user.password);
}

int TTestFolder::AddBook(const Book& book)
{
    // Besides the seven bound values, in the order of the placeholders, every book gets fixed
    // question and answer names, text questions on, all error options and Prohodit off; a creator
    // of 0 stands for the owner.
    return Store().Insert(
        QStringLiteral(
            "INSERT INTO Knihy (Nazev_kniha, Predmet, Nazev_otazka, Nazev_odpoved, Text_otazka,"
            " Zvuk_otazka, Obrazek_otazka, Chyby_diakritika, Chyby_iy, Chyby_tecka, Chyby_pismena,"
            " Chyby_mezery, Global_view, Global_edit, Archivovana, Uzivatel, ID_user, Prohodit)"
            " VALUES (?, ?, 'Otázka', 'Odpověď', TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE,"
            " ?, ?, ?, ?, ?, FALSE)"),
        {book.title, book.subject, book.globalView, book.globalEdit, book.archived, book.owner,
         book.creator ? book.creator : book.owner});
}

int TTestFolder::AddChapter(const Chapter& chapter)
{
    return Store().Insert(QStringLiteral("INSERT INTO %1 (Nazev_kapitola, ID_kniha) VALUES (?, ?)")
                              .arg(TSchema::Chapters(chapter.creator)),
                          {chapter.name, chapter.book});
}

int TTestFolder::AddExpression(const Expression& e)
{
    TDataStore& store = Store();
    const QString table = TSchema::Expressions(e.creator);
    // Integer percent, e.g. 2 correct of 3 tested gives 66; tested 0 gives 0 instead of dividing
    // by zero.
    const int success = e.tested > 0 ? e.correct * 100 / e.tested : 0;
    const int cislo = store.Insert(
        QStringLiteral("INSERT INTO %1 (Text_otazka, Odpoved, Poznamka, Zvuk, Obrazek, ID_kapitola, ID_kniha,"
                       " Posledni_zkouseni, Pocet_zkouseni, Spravne, Uspesnost, Uroven, Priste)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)")
            .arg(table),
        {e.question, e.answer, e.note, e.sound, e.picture, e.chapter, e.book, e.lastTested, e.tested,
         e.correct, success, e.due.isValid() ? e.due : m_services.clock.Today().addDays(1)});
    // ID needs the new Cislo, so it is written after the insert: Cislo 5 in chapter 2 of book 1
    // gives "5#2#1".
    store.Exec(QStringLiteral("UPDATE %1 SET ID=? WHERE Cislo=?").arg(table),
               {QStringLiteral("%1#%2#%3").arg(cislo).arg(e.chapter).arg(e.book), cislo});
    return cislo;
}

int TTestFolder::AddLogRow(const LogRow& row)
{
    TDataStore& store = Store();
    QSqlQuery e = store.Exec(QStringLiteral("SELECT ID_kapitola, ID_kniha, ID FROM %1 WHERE Cislo=?")
                                 .arg(TSchema::Expressions(row.creator)),
                             {row.expression});
    // An unknown expression inserts nothing and returns 0; otherwise chapter, book and ID are
    // copied from the expression row so the log row matches it.
    if (!e.next())
        return 0;
    return store.Insert(QStringLiteral("INSERT INTO %1 (ID_vyraz, ID_kapitola, ID_kniha, Datum, Vedel, ID)"
                                       " VALUES (?, ?, ?, ?, ?, ?)")
                            .arg(TSchema::AnswerLog(row.user)),
                        {row.expression, e.value(0), e.value(1), row.date, row.correct ? 1 : 0, e.value(2)});
}

QString TTestFolder::AddProfile(const Profile& profile)
{
    // The profile is a section named after the profile in settings/<user>.ini with the book under
    // key Kniha; the description goes as UTF-8 into settings/popis_<user>/<name>.txt and is
    // skipped silently when that file cannot be opened.
    const QString settings = Path(QStringLiteral("settings"));
    QDir().mkpath(settings);
    const QString path = settings + QStringLiteral("/%1.ini").arg(profile.user);
    TIniFile(path).WriteInteger(profile.name, QStringLiteral("Kniha"), profile.book);
    if (!profile.description.isEmpty()) {
        const QString folder = settings + QStringLiteral("/popis_%1").arg(profile.user);
        QDir().mkpath(folder);
        QFile file(folder + QLatin1Char('/') + profile.name + QStringLiteral(".txt"));
        if (file.open(QIODevice::WriteOnly))
            file.write(profile.description.toUtf8());
    }
    return path;
}
