#include "TBenchServer.h"

#include "TBenchData.h"
#include "data/TDataError.h"
#include "data/TDataStore.h"
#include "data/TSchema.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <cstdio>
#include <stdexcept>

namespace TBenchServer {

namespace {

// The statements that make a table of the library in the server's form (the table first, then its
// indexes); none for a table the program does not know.
QStringList CreateStatements(const QString& table, const TSqlDialect& d)
{
    if (table == TSchema::Users())
        return TSchema::CreateUsers(d);
    if (table == TSchema::Books())
        return TSchema::CreateBooks(d);
    static const QRegularExpression perUser(QStringLiteral("^(Kapitoly|Vyrazy|Zkouseni)_([0-9]{1,6})$"));
    const QRegularExpressionMatch m = perUser.match(table);
    if (!m.hasMatch())
        return {};
    const int user = m.captured(2).toInt();
    if (m.captured(1) == QLatin1String("Kapitoly"))
        return TSchema::CreateChapters(user, d);
    if (m.captured(1) == QLatin1String("Vyrazy"))
        return TSchema::CreateExpressions(user, d);
    return TSchema::CreateAnswerLog(user, d);
}

QString Qualified(const TServerSettings& server, const QString& table)
{
    return server.schema.isEmpty() ? table : server.schema + QLatin1Char('.') + table;
}

// Streams the rows of one table from the file to the server: sqlite3 writes them as CSV, psql's \copy reads
// them. CSV keeps NULL (nothing) apart from an empty text (""), as both programs read and write it; dates
// are ISO texts in the file and yes/no values 0 and 1, which the server's date and boolean columns take.
void CopyRows(const QString& sqlite3, const QString& psql, const QString& database,
              const TServerSettings& server, const QString& table, const QStringList& columns)
{
    const QString list = columns.join(QLatin1Char(','));
    QProcess reader;
    QProcess writer;
    reader.setStandardOutputProcess(&writer);
    reader.start(sqlite3, {QStringLiteral("-bail"), QStringLiteral("-csv"), database,
                           QStringLiteral("SELECT %1 FROM %2 ORDER BY Cislo").arg(list, table)});
    writer.start(psql, PsqlArguments(server) << QStringLiteral("-c")
                                             << QStringLiteral("\\copy %1 (%2) FROM pstdin WITH (FORMAT csv)")
                                                    .arg(Qualified(server, table), list));
    const bool read =
        reader.waitForFinished(-1) && reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0;
    const bool written =
        writer.waitForFinished(-1) && writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0;
    if (!read || !written)
        throw std::runtime_error(QStringLiteral("copy of %1 failed: %2 %3")
                                     .arg(table,
                                          QString::fromLocal8Bit(reader.readAllStandardError()).trimmed(),
                                          QString::fromLocal8Bit(writer.readAllStandardError()).trimmed())
                                     .toStdString());
}

} // namespace

std::optional<TServerSettings> Parse(const QString& text)
{
    const TServerSettings server = TServerSettings::FromConnectionLine(text);
    if (server.database.isEmpty() || server.port < 1 || server.port > 65535 ||
        (!server.schema.isEmpty() && !TServerSettings::IsPlainName(server.schema)))
        return std::nullopt;
    return server;
}

QStringList PsqlArguments(const TServerSettings& server)
{
    QStringList arguments{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                          QStringLiteral("ON_ERROR_STOP=1")};
    if (!server.host.isEmpty())
        arguments << QStringLiteral("-h") << server.host;
    arguments << QStringLiteral("-p") << QString::number(server.port);
    if (!server.user.isEmpty())
        arguments << QStringLiteral("-U") << server.user;
    // As a connection string, so that a database name is never read as options of its own.
    arguments << QStringLiteral("-d")
              << QStringLiteral("dbname='%1'")
                     .arg(QString(server.database)
                              .replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                              .replace(QLatin1Char('\''), QStringLiteral("\\'")));
    return arguments;
}

bool Load(const QString& sqliteFolder, const TServerSettings& server, const QString& programFolder)
{
    TBenchData::TInfo info;
    if (!TBenchData::ReadInfo(sqliteFolder, info) || info.server) {
        std::fprintf(stderr, "%s holds no library file of generator version %d\n", qPrintable(sqliteFolder),
                     TBenchData::kVersion);
        return false;
    }
    if (!server.schema.isEmpty() && !TServerSettings::IsPlainName(server.schema)) {
        std::fprintf(stderr, "the schema must be a plain name: %s\n", qPrintable(server.schema));
        return false;
    }
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    const QString psql = QStandardPaths::findExecutable(QStringLiteral("psql"));
    if (sqlite3.isEmpty() || psql.isEmpty()) {
        std::fprintf(stderr, "the loader needs the programs sqlite3 and psql\n");
        return false;
    }
    if (!QDir().mkpath(programFolder)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(programFolder));
        return false;
    }
    const QString database = sqliteFolder + QStringLiteral("/memorin.db");
    // Only the log of a failed statement lands here: the folder keeps no database file.
    const QString logPlace = programFolder + QStringLiteral("/memorin.db");
    try {
        // The tables of the file and their columns, in the file's order. The day summaries of the answer logs
        // are the file's own (the statistics make them on first use; a server counts its log).
        QStringList tables;
        QList<QStringList> columns;
        {
            TDataStore file(database, true);
            QString error;
            if (!file.Open(&error, false))
                throw std::runtime_error("cannot open " + database.toStdString() + ": " +
                                         error.toStdString());
            QSqlQuery q = file.Exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND"
                                                   " name NOT LIKE 'sqlite_%' AND name NOT LIKE 'Souhrn_%'"
                                                   " ORDER BY name"));
            while (q.next())
                tables << q.value(0).toString();
            for (const QString& table : tables) {
                QStringList names;
                QSqlQuery c =
                    file.Exec(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
                while (c.next())
                    names << c.value(0).toString();
                columns << names;
            }
        }
        if (!server.schema.isEmpty()) {
            TServerSettings admin = server;
            admin.schema.clear();
            TDataStore store(logPlace, admin);
            QString error;
            if (!store.Open(&error))
                throw std::runtime_error("cannot reach the server: " + error.toStdString());
            store.Exec(QStringLiteral("SET client_min_messages = warning"));
            // The schema name is a plain name (checked above).
            store.Exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(server.schema));
            store.Exec(QStringLiteral("CREATE SCHEMA %1").arg(server.schema));
        }
        TDataStore store(logPlace, server);
        QString error;
        if (!store.Open(&error))
            throw std::runtime_error("cannot reach the server: " + error.toStdString());
        if (store.TableExists(TSchema::Users()))
            throw std::runtime_error("the server already holds a library there");

        // Tables bare first, their indexes once the rows are in.
        QStringList indexes;
        for (const QString& table : tables) {
            const QStringList statements = CreateStatements(table, store.Dialect());
            if (statements.isEmpty())
                throw std::runtime_error("a table the program does not know: " + table.toStdString());
            store.Exec(statements.first());
            indexes += statements.mid(1);
        }
        for (qsizetype i = 0; i < tables.size(); ++i) {
            std::fprintf(stderr, "copying %s\n", qPrintable(tables[i]));
            CopyRows(sqlite3, psql, database, server, tables[i], columns[i]);
        }
        std::fprintf(stderr, "making %lld indexes\n", static_cast<long long>(indexes.size()));
        store.Exec(QStringLiteral("SET maintenance_work_mem = '256MB'"));
        for (const QString& index : indexes)
            store.Exec(index);
        // The copied rows kept their numbers; a new row gets the next one after the largest.
        for (const QString& table : tables)
            store.Exec(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, 'cislo'),"
                                      " COALESCE(max(Cislo), 0) + 1, false) FROM %1")
                           .arg(table),
                       {Qualified(server, table)});
        store.Exec(QStringLiteral("ANALYZE"));
    } catch (const TDataError& e) {
        std::fprintf(stderr, "loading failed: %s (%s)\n", qPrintable(e.Message()), qPrintable(e.Detail()));
        return false;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "loading failed: %s\n", e.what());
        return false;
    }

    // The program folder: memorin.conf names the server, bench.ini says what the library is.
    QFile::remove(programFolder + QStringLiteral("/bench.ini"));
    QFile conf(programFolder + QStringLiteral("/memorin.conf"));
    if (!QFile::copy(sqliteFolder + QStringLiteral("/bench.ini"),
                     programFolder + QStringLiteral("/bench.ini")) ||
        !conf.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(programFolder));
        return false;
    }
    QString text = QStringLiteral("[%1]\n").arg(TServerSettings::Section());
    if (!server.host.isEmpty())
        text += QStringLiteral("Host=%1\n").arg(server.host);
    text += QStringLiteral("Port=%1\nDatabase=%2\n").arg(server.port).arg(server.database);
    if (!server.user.isEmpty())
        text += QStringLiteral("User=%1\n").arg(server.user);
    if (!server.schema.isEmpty())
        text += QStringLiteral("Schema=%1\n").arg(server.schema);
    return conf.write(text.toUtf8()) > 0 && conf.flush();
}

} // namespace TBenchServer
