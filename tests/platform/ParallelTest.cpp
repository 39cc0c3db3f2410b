// Work split over threads: every item is run exactly once, whatever the split,
// and a job started from inside another still covers all of its items.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/Parallel.h"

namespace {

TEST(Parallel, EveryItemRunsExactlyOnce) {
    struct Case {
        int count, minPerThread;
    };
    // none, fewer than one thread's share, uneven splits, many more items than threads
    const Case cases[] = {{0, 1}, {1, 1}, {5, 100}, {7, 1}, {97, 3}, {1000, 1}, {4096, 64}, {100000, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " items, " << c.minPerThread << " a thread");
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(c.count));
        Engine::Parallel::For(c.count, c.minPerThread, [&](int begin, int end) {
            ASSERT_LE(0, begin);
            ASSERT_LT(begin, end);
            ASSERT_LE(end, c.count);
            for (int i = begin; i < end; ++i) ++runs[static_cast<std::size_t>(i)];
        });
        int wrong = 0;
        for (const auto& r : runs) wrong += r.load() != 1;
        EXPECT_EQ(wrong, 0);
    }
}

TEST(Parallel, AJobStartedInsideAnotherCoversAllItsItems) {
    constexpr int Outer = 64, Inner = 256;
    std::vector<std::atomic<int>> runs(Outer * Inner);
    Engine::Parallel::For(Outer, 1, [&](int begin, int end) {
        for (int o = begin; o < end; ++o)
            Engine::Parallel::For(Inner, 1, [&](int b, int e) {
                for (int i = b; i < e; ++i) ++runs[static_cast<std::size_t>(o * Inner + i)];
            });
    });
    int wrong = 0;
    for (const auto& r : runs) wrong += r.load() != 1;
    EXPECT_EQ(wrong, 0);
}

}  // namespace
