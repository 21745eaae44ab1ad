#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A folder for the files of the fuzzed readers, made once per process; in memory where the system offers it,
// so that a file written on every input costs little.
inline const QString& ScratchFolder()
{
    static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/memorin-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/memorin-fuzz-XXXXXX"));
    static const QString path = folder.path();
    return path;
}

inline bool WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
