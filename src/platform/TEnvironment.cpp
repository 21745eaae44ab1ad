/*
 * Fills TEnvironment from the running system and the optional settings file in the program folder.
 * It also parses database server settings, either from that file's server section or from a
 * space-separated connection line.
 */
#include "platform/TEnvironment.h"

#include "platform/TIniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <pwd.h>
#include <unistd.h>

namespace {

QString SystemLoginName()
{
    // The account of the effective user comes from the password database first, then from USER,
    // and as a last resort is the literal name user.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    const QString fromEnv = qEnvironmentVariable("USER");
    return fromEnv.isEmpty() ? QStringLiteral("user") : fromEnv;
}

} // namespace

TEnvironment TEnvironment::FromSystem(const QString& programFolder)
{
    TEnvironment env;
    env.programFolder = programFolder;
    env.workingFolder = QDir::currentPath();
    env.tempFolder = QDir::tempPath();
    env.loginName = SystemLoginName();
    env.regional = TRegionalSettings::FromSystem();

    const QString conf = env.Path(QStringLiteral("memorin.conf"));
    // Without the settings file, the support addresses keep their defaults and server stays empty,
    // which means the database file is used.
    if (QFileInfo::exists(conf)) {
        const TIniFile settings(conf);
        env.supportWeb =
            settings.ReadString(QStringLiteral("Support"), QStringLiteral("Web"), env.supportWeb);
        env.supportEmail =
            settings.ReadString(QStringLiteral("Support"), QStringLiteral("Email"), env.supportEmail);
        // The support values above keep their defaults when their keys are missing; Read yields
        // nothing when the section names no database.
        env.server = TServerSettings::Read(settings, &env.serverProblem);
    }
    return env;
}

bool TServerSettings::IsPlainName(const QString& name)
{
    // A letter or underscore followed by at most 62 letters, digits or underscores: public passes,
    // 2x and my-schema do not. The static object compiles the pattern once.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return plain.match(name).hasMatch();
}

std::optional<TServerSettings> TServerSettings::Read(const TIniFile& conf, QString* problem)
{
    // Cleared first, so that a problem text is left only by this reading.
    problem->clear();
    const QString section = Section();
    TServerSettings s;
    s.database = conf.ReadString(section, QStringLiteral("Database"), QString()).trimmed();
    // An empty Database means that no server is configured at all, whatever the other keys say.
    if (s.database.isEmpty())
        return std::nullopt;
    s.host = conf.ReadString(section, QStringLiteral("Host"), QString()).trimmed();
    s.user = conf.ReadString(section, QStringLiteral("User"), QString()).trimmed();
    s.schema = conf.ReadString(section, QStringLiteral("Schema"), QString()).trimmed();
    const QString port = conf.ReadString(section, QStringLiteral("Port"), QString()).trimmed();
    if (!port.isEmpty()) {
        bool ok = false;
        s.port = port.toInt(&ok);
        // A failed toInt leaves port 0 and ok false; Port=0 or Port=70000 is recorded as a problem
        // while the settings are still returned.
        if (!ok || s.port < 1 || s.port > 65535)
            *problem = QStringLiteral("Port=") + port;
    }
    // A bad schema is recorded after the port, so when both are bad the schema's text is the one
    // kept.
    if (!s.schema.isEmpty() && !IsPlainName(s.schema))
        *problem = QStringLiteral("Schema=") + s.schema;
    return s;
}

TServerSettings TServerSettings::FromConnectionLine(const QString& line)
{
    TServerSettings server;
    // Each word is key=value; the key ends at the first '=' and the value keeps any later ones, so
    // host=db port=5432 dbname=x sets host, port and database. Unknown keys are ignored, and a
    // port that is not a number gives 0.
    for (const QString& part : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = part.section(QLatin1Char('='), 0, 0);
        const QString value = part.section(QLatin1Char('='), 1);
        if (key == QLatin1String("host"))
            server.host = value;
        else if (key == QLatin1String("port"))
            server.port = value.toInt();
        else if (key == QLatin1String("dbname"))
            server.database = value;
        else if (key == QLatin1String("user"))
            server.user = value;
        else if (key == QLatin1String("schema"))
            server.schema = value;
    }
    return server;
}
