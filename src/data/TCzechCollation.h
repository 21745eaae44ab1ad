#pragma once

#include <QByteArrayView>

class QSqlDatabase;
struct sqlite3;

// The Czech order of texts inside the database file: lists sort in SQL and read through an index in this
// order, and it is exactly the order QCollator gives for the Czech locale, ties left to the caller. Every
// connection that writes an expression table must have it, since the tables' indexes are kept in it.
namespace TCzechCollation {

// The name SQL uses for it ("... COLLATE CZECH").
inline constexpr const char* kName = "CZECH";

// Registers the collation on an open SQLite connection of Qt's driver; false when the connection is of
// another engine or the engine refused.
bool Register(QSqlDatabase& db);
// The same on a connection opened through the engine's own interface.
bool Register(sqlite3* db);
// Compares two UTF-8 texts as the collation does: negative, zero or positive.
int Compare(QByteArrayView a, QByteArrayView b);

} // namespace TCzechCollation
