#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

namespace server {

/// Writes that arrive together go to the database as one transaction: the first writer to find no batch
/// under way commits the queue, batch after batch, until it is empty, while the others wait for the batch
/// that holds their own write. One sync of the log then serves many writes.
class GroupCommit {
public:
    struct Write {
        explicit Write(std::function<void()> statements) : run(std::move(statements)) {}
        std::function<void()> run;  ///< its statements, run inside the batch's transaction
        std::exception_ptr error;   ///< set by the batch when this write failed or the batch did not commit
        bool done = false;
        std::condition_variable woken;  ///< its writer's alone, so a batch wakes only the writers in it
    };
    using Batch = std::function<void(const std::vector<Write*>&)>;

    /// Queues `write`, and returns once a call of `commitBatch` on a batch holding it has returned;
    /// rethrows the write's error. `commitBatch` runs on one thread at a time.
    void commit(Write& write, const Batch& commitBatch);

private:
    std::mutex mutex_;
    std::vector<Write*> queue_;
    bool leading_ = false;
};

}  // namespace server
