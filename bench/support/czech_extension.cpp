// The program's Czech collation as a loadable extension of the sqlite3 program, so that the benchmarks'
// sqlite3 side can check and change a file whose expression tables are indexed in that order (".load" before
// timing).
#include "data/TCzechCollation.h"

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

extern "C" int sqlite3_extension_init(sqlite3* db, char** /*error*/, const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    return TCzechCollation::Register(db) ? SQLITE_OK : SQLITE_ERROR;
}
