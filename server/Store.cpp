/*
 * Picks the storage backend from the start of `db`: either PostgreSQL prefix, matched in lower
 * case, gives a PostgresStore, other text an SQLite path.
 */
#include "Store.h"

#include "PostgresStore.h"
#include "SqliteStore.h"

namespace server {

bool isPostgresUri(const std::string& db) {
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

std::unique_ptr<Store> openStore(const std::string& db, unsigned connections) {
    if (isPostgresUri(db)) return std::make_unique<PostgresStore>(db, connections);
    return std::make_unique<SqliteStore>(db);
}

}  // namespace server
