/*
 * Chooses the address of a test's database by one process-wide pointer: unset means a SQLite file
 * in its own temporary folder, so the cluster is set first.
 */
#include "Backend.h"

namespace ScoresTest {

namespace {
PostgresCluster* g_cluster = nullptr;
}

void UsePostgres(PostgresCluster* cluster) { g_cluster = cluster; }
bool OnPostgres() { return g_cluster != nullptr; }

Database::Database() {
    if (g_cluster) {
        _address = g_cluster->NewDatabase();
        return;
    }
    _folder = std::make_unique<TempFolder>("brascotto-scores-db");
    _address = _folder->path() + "/scores.sqlite";
}

std::string Database::replica() const { return g_cluster ? g_cluster->ReplicaOf(_address) : ""; }

}  // namespace ScoresTest
