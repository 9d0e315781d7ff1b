#include "GroupCommit.h"

namespace server {

void GroupCommit::commit(Write& write, const Batch& commitBatch) {
    std::unique_lock lock(mutex_);
    queue_.push_back(&write);
    while (!write.done) {
        if (leading_) {
            committed_.wait(lock);
            continue;
        }
        leading_ = true;
        while (!queue_.empty()) {
            std::vector<Write*> batch;
            batch.swap(queue_);
            lock.unlock();
            try {
                commitBatch(batch);
            } catch (...) {
                for (Write* w : batch)
                    if (!w->error) w->error = std::current_exception();
            }
            lock.lock();
            for (Write* w : batch) w->done = true;
            committed_.notify_all();
        }
        leading_ = false;
    }
    if (write.error) std::rethrow_exception(write.error);
}

}  // namespace server
