#include "platform/TEnvironment.h"

#include "platform/TIniFile.h"

#include <QDir>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

QString SystemLoginName()
{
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
    if (QFileInfo::exists(conf)) {
        const TIniFile settings(conf);
        env.supportWeb = settings.ReadString(QStringLiteral("Support"), QStringLiteral("Web"), env.supportWeb);
        env.supportEmail = settings.ReadString(QStringLiteral("Support"), QStringLiteral("Email"), env.supportEmail);
    }
    return env;
}
