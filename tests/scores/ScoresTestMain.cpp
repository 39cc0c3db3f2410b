// The scores service's suite: --backend=sqlite (the default) or
// --backend=postgres, which starts a PostgreSQL cluster in a temporary folder
// first and exits with 77 (skipped) when PostgreSQL cannot start there.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "Backend.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    bool postgres = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--backend=postgres") == 0)
            postgres = true;
        else if (std::strcmp(argv[i], "--backend=sqlite") != 0) {
            std::fprintf(stderr, "scores_tests: unknown option %s (--backend=sqlite or --backend=postgres)\n", argv[i]);
            return 2;
        }
    }
    std::unique_ptr<ScoresTest::PostgresCluster> cluster;
    if (postgres) {
        cluster = std::make_unique<ScoresTest::PostgresCluster>();
        if (!cluster->ok()) {
            std::printf("SKIPPED: PostgreSQL cannot start here: %s\n", cluster->reason().c_str());
            return 77;
        }
        ScoresTest::UsePostgres(cluster.get());
    }
    const int result = RUN_ALL_TESTS();
    cluster.reset();
    return result;
}
