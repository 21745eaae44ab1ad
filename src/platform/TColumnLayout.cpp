/*
 * Moves a grid header's state between files and the QHeaderView. Restore reads the file and hands
 * it to Apply, which also checks the column count and falls back when needed; Save writes the file
 * through QSaveFile.
 */
#include "platform/TColumnLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QSaveFile>

namespace TColumnLayout {

std::optional<QByteArray> Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool Apply(QHeaderView& header, const QByteArray& saved, int columnCount, const QByteArray& fallback)
{
    // restoreState can accept a state saved for another column set, so the count is checked as
    // well.
    if (header.restoreState(saved) && header.count() == columnCount)
        return true;
    header.restoreState(fallback);
    return false;
}

bool Restore(QHeaderView& header, const QString& path, int columnCount, const QByteArray& fallback)
{
    const std::optional<QByteArray> saved = Read(path);
    return saved && Apply(header, *saved, columnCount, fallback);
}

bool Save(const QHeaderView& header, const QString& path)
{
    // If the folder cannot be made, this shows up as a failed open below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(header.saveState());
    return file.commit();
}

} // namespace TColumnLayout
