#pragma once

#include "platform/TServerSettings.h"

#include <QString>
#include <QStringList>
#include <optional>

// The generated library on a PostgreSQL server: its tables made by the program's own schema code in the
// server's form, the rows copied from the file by psql, and a program folder whose memorin.conf points at
// them.
namespace TBenchServer {

// Settings from "host=... port=... dbname=... user=... [schema=...]" (the line scripts/pg-test-server.sh
// prints); none when it names no database or a schema that is no plain name.
std::optional<TServerSettings> Parse(const QString& text);

// The arguments that make psql connect to the server without reading ~/.psqlrc, stopping at the first error.
QStringList PsqlArguments(const TServerSettings& server);

// Copies the library of sqliteFolder (made by bench_generate) to the server and writes programFolder with a
// memorin.conf naming the server and a copy of bench.ini. With a schema, the schema is made anew (one of that
// name is dropped first); without one, the database must not hold the program's tables yet. The identity
// numbers continue after the largest copied number; the indexes are made after the rows, then ANALYZE.
// Progress and failures go to stderr; false when something failed.
bool Load(const QString& sqliteFolder, const TServerSettings& server, const QString& programFolder);

} // namespace TBenchServer
