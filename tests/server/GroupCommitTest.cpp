#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "GroupCommit.h"

using server::GroupCommit;

namespace {

// Runs each write as the stores do: a write's own failure is kept on it, the others go on.
void runEach(const std::vector<GroupCommit::Write*>& batch) {
    for (GroupCommit::Write* w : batch) {
        try {
            w->run();
        } catch (...) {
            w->error = std::current_exception();
        }
    }
}

}  // namespace

TEST(GroupCommit, WritesWaitingTogetherShareABatchAndOneFailingLeavesTheOthers) {
    GroupCommit group;
    std::vector<size_t> batches;  // only touched inside commitBatch, which runs on one thread at a time
    std::atomic<int> runs{0}, caught{0};
    auto commitBatch = [&](const std::vector<GroupCommit::Write*>& batch) {
        batches.push_back(batch.size());
        runEach(batch);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));  // the sync, while others queue up
    };
    std::vector<std::thread> writers;
    for (int i = 0; i < 8; ++i) {
        writers.emplace_back([&, i] {
            if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));  // behind the first batch
            GroupCommit::Write write{[&, i] {
                ++runs;
                if (i == 3) throw std::runtime_error("constraint");
            }};
            try {
                group.commit(write, commitBatch);
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(i, 3);
                EXPECT_STREQ(e.what(), "constraint");
                ++caught;
            }
        });
    }
    for (auto& t : writers) t.join();
    EXPECT_EQ(runs, 8) << "every write ran once";
    EXPECT_EQ(caught, 1) << "only the failing write's caller saw its error";
    size_t total = 0, largest = 0;
    for (size_t n : batches) total += n, largest = std::max(largest, n);
    EXPECT_EQ(total, 8u);
    EXPECT_GT(largest, 1u) << "the writes that queued during a sync were committed together";
}

TEST(GroupCommit, ABatchThatDoesNotCommitFailsEveryWriteInIt) {
    GroupCommit group;
    GroupCommit::Write write{[] {}};
    EXPECT_THROW(group.commit(write, [](const std::vector<GroupCommit::Write*>&) { throw std::runtime_error("down"); }),
                 std::runtime_error);
    // The group is not left stuck with a leader: the next write commits.
    bool ran = false;
    GroupCommit::Write next{[&] { ran = true; }};
    group.commit(next, runEach);
    EXPECT_TRUE(ran);
}
