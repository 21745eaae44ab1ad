#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QHeaderView;

// Column layouts of data grids (order, widths, visibility) in the files of config_db.
namespace TColumnLayout {

// The saved layout of the file, or nothing when there is none to read.
std::optional<QByteArray> Read(const QString& path);
// Gives the grid the saved layout. A layout the grid cannot take (damaged, or of another column set)
// gives it the fallback instead, and false.
bool Apply(QHeaderView& header, const QByteArray& saved, int columnCount, const QByteArray& fallback);
// Reads the file and applies it; a grid without a saved layout keeps its columns. False when the file was
// missing or unusable.
bool Restore(QHeaderView& header, const QString& path, int columnCount, const QByteArray& fallback);
// Writes the grid's layout to the file, creating its folder when needed; the old file stays whole until the
// new one is complete.
bool Save(const QHeaderView& header, const QString& path);

} // namespace TColumnLayout
