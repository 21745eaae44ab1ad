#pragma once

#include "platform/TClock.h"
#include "platform/TRandom.h"
#include "platform/TRegionalSettings.h"
#include "platform/TServerSettings.h"

#include <QString>
#include <optional>

// What the program learns from the operating system and its settings at start-up. The real program fills
// it from the system; tests hand in a throw-away program folder and fixed values.
struct TEnvironment
{
    QString programFolder; // folder of the executable: all data lives here
    QString workingFolder; // the current working directory at start-up
    QString tempFolder;    // the system's temporary folder
    QString loginName;     // operating-system account: the section of Options.ini
    QString supportWeb = QStringLiteral("www.memorin.cz");
    QString supportEmail = QStringLiteral("podpora@memorin.cz");
    TRegionalSettings regional;
    // The program folder is write-protected for this account. The real program learns it from the folder
    // itself; tests set it, since the root account of a test machine writes everywhere.
    bool readOnlyFolder = false;
    // How long the database waits for another running copy that is writing (milliseconds).
    int busyTimeoutMs = 5000;
    // The PostgreSQL server that holds the tables instead of memorin.db (memorin.conf, section [Server]);
    // none for the file. serverProblem names a value of the section that cannot be used.
    std::optional<TServerSettings> server;
    QString serverProblem;

    // The real program's environment; supportWeb and supportEmail may be overridden by the settings
    // file memorin.conf in the program folder, which may also name a database server.
    static TEnvironment FromSystem(const QString& programFolder);

    QString Path(const QString& relative) const { return programFolder + QLatin1Char('/') + relative; }
};
