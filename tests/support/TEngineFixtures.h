#pragma once

#include "TTestFolder.h"

#include <memory>

// Fixtures whose SQL differs between the database file and the server.
namespace TEngineFixtures {

// A second connection to the same tables, opened: another running copy of the program.
inline std::unique_ptr<TDataStore> OtherConnection(TTestFolder& folder)
{
    const QString path = folder.Path(QStringLiteral("memorin.db"));
    const std::optional<TServerSettings>& server = folder.Services().env.server;
    auto store = server ? std::make_unique<TDataStore>(path, *server) : std::make_unique<TDataStore>(path);
    store->Open();
    return store;
}

// An obstacle for the tests of failed deletions: every DELETE from the table fails until AllowDeletes.
inline void RefuseDeletes(TTestFolder& folder, const QString& table, const QString& name)
{
    TDataStore& store = folder.Store();
    if (store.Dialect().IsServer()) {
        store.Exec(QStringLiteral("CREATE FUNCTION %1_f() RETURNS trigger LANGUAGE plpgsql"
                                  " AS $$BEGIN RAISE EXCEPTION 'refused'; END$$")
                       .arg(name));
        store.Exec(
            QStringLiteral("CREATE TRIGGER %1 BEFORE DELETE ON %2 FOR EACH ROW EXECUTE FUNCTION %1_f()")
                .arg(name, table));
    } else {
        store.Exec(
            QStringLiteral("CREATE TRIGGER %1 BEFORE DELETE ON %2 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                .arg(name, table));
    }
}

inline void AllowDeletes(TTestFolder& folder, const QString& table, const QString& name)
{
    TDataStore& store = folder.Store();
    if (store.Dialect().IsServer())
        store.Exec(QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table));
    else
        store.Exec(QStringLiteral("DROP TRIGGER %1").arg(name));
}

} // namespace TEngineFixtures
