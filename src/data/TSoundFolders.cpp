/*
 * Makes a user name into one folder name by writing risky characters as %XX, and puts that folder
 * under UserSounds in the program folder.
 */
#include "data/TSoundFolders.h"

namespace TSoundFolders {

QString FolderName(const QString& userName)
{
    QString result;
    result.reserve(userName.size());
    for (qsizetype i = 0; i < userName.size(); ++i) {
        const QChar c = userName.at(i);
        const bool unsafe = c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('%') ||
                            c == QLatin1Char(':') || c.unicode() < 0x20 || (i == 0 && c == QLatin1Char('.'));
        // A character code as two uppercase hex digits: "/" gives "%2F", and a literal "%" becomes
        // "%25", so a typed "%2F" stays distinct.
        if (unsafe)
            result += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            result += c;
    }
    // An empty name would otherwise point at UserSounds itself.
    if (result.isEmpty())
        result = QStringLiteral("%00");
    return result;
}

QString UserFolder(const QString& programFolder, const QString& userName)
{
    return programFolder + QStringLiteral("/UserSounds/") + FolderName(userName);
}

} // namespace TSoundFolders
