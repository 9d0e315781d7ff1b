/*
 * Checks that posted callbacks run inside deliver(), on the thread that calls it, and that one
 * delivery takes just what was queued when it began.
 */
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/CallbackQueue.h"

TEST(CallbackQueue, OtherThreadsPostTheMainThreadRuns) {
    engine::CallbackQueue queue;
    std::vector<int> ran;  // only touched by this thread
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&queue, &ran, t] {
            for (int i = 0; i < 100; ++i) queue.post([&ran, t] { ran.push_back(t); });
        });
    // Joining first makes the count exact: 4 threads with 100 posts each give 400.
    for (auto& th : threads) th.join();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(queue.deliver(), 400);
    EXPECT_EQ(ran.size(), 400u);
}

TEST(CallbackQueue, CallbacksPostedWhileDeliveringWaitForTheNextFrame) {
    engine::CallbackQueue queue;
    int depth = 0;
    // Posts itself again on each run, so a deliver() that drained until empty would not return.
    std::function<void()> again = [&] {
        ++depth;
        queue.post(again);
    };
    queue.post(again);
    EXPECT_EQ(queue.deliver(), 1);
    EXPECT_EQ(depth, 1);
    EXPECT_FALSE(queue.empty());
    queue.deliver();
    EXPECT_EQ(depth, 2);
}
