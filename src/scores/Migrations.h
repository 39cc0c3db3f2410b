// Scores::Migrations: the one schema of the scores database, as the ordered
// steps that build it. A store applies, in one transaction each, every step
// whose version is above the one recorded in schema_migrations, and records
// it; a database from a newer service (a version above the last known here)
// is refused rather than guessed at.
//
// Each step is written once, in the SQL both back ends speak; the one type
// they name differently is written BINARY, which each store reads as its own
// (BLOB, BYTEA).
#pragma once

#include <string>
#include <vector>

namespace Scores {

enum class Dialect { SQLITE, POSTGRES };

struct Migration {
    int version;
    const char* description;
    std::vector<std::string> statements;

    // the statements in the dialect's own words
    std::vector<std::string> For(Dialect dialect) const;
};

// in ascending version, from 1
const std::vector<Migration>& AllMigrations();
int LatestSchemaVersion();

// creates the version table itself (idempotent)
extern const char* const MIGRATIONS_TABLE;

}  // namespace Scores
