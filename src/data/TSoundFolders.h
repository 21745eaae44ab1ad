#pragma once

#include <QString>

// Where a user's recordings live: UserSounds/<user name>, with the name made safe as one folder name.
namespace TSoundFolders {

// The user name as a single folder name that stays inside UserSounds: path separators, a leading dot
// (".", "..", hidden names), control characters and "%" are written as %XX; every other character,
// letters with diacritics and other scripts included, stays as it is.
QString FolderName(const QString& userName);
// The full path of the user's sound folder in the program folder.
QString UserFolder(const QString& programFolder, const QString& userName);

} // namespace TSoundFolders
