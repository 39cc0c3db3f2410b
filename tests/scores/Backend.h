// Which database the suite's services use: a fresh SQLite file per database
// asked for, or a fresh database in the suite's PostgreSQL cluster.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Harness.h"

namespace ScoresTest {

void UsePostgres(PostgresCluster* cluster);
bool OnPostgres();

// a new, empty database for one test; what --db takes
class Database {
public:
    Database();
    const std::string& address() const { return _address; }
    // on PostgreSQL, the same database on the cluster's streaming replica; empty
    // elsewhere or when no replica could start
    std::string replica() const;

private:
    std::unique_ptr<TempFolder> _folder;
    std::string _address;
};

}  // namespace ScoresTest
