#pragma once

#include <QString>
#include <optional>

class TIniFile;

// Where an installation keeps its tables when they live on a PostgreSQL server instead of the file
// memorin.db: the section [Server] of memorin.conf in the program folder. The password is never part of it:
// the server's own password file (~/.pgpass, or the file PGPASSFILE names) supplies it, or the program asks
// for it at start.
struct TServerSettings
{
    QString host;
    int port = 5432;
    QString database;
    QString user;
    // The schema that holds the tables, when not the user's default one (several installations in one
    // database); letters, digits and underscores only.
    QString schema;

    static QString Section() { return QStringLiteral("Server"); }
    // The section's settings; none when the section names no database (the installation keeps the file).
    // A value that cannot be used (a port that is no number, a schema with other characters) is reported in
    // problem, and the settings are still returned so that the program refuses to start rather than quietly
    // falling back to another database.
    static std::optional<TServerSettings> Read(const TIniFile& conf, QString* problem);
    // The settings of a connection line "host=… port=… dbname=… user=… [schema=…]" (the form the test and
    // bench scripts print); keys it does not know are left out, missing ones keep their defaults.
    static TServerSettings FromConnectionLine(const QString& line);
    // A schema name that can be written into a statement as it is.
    static bool IsPlainName(const QString& name);
};
