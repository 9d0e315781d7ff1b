#include "GroupCommit.h"

namespace server {

void GroupCommit::commit(Write& write, const Batch& commitBatch) {
    std::unique_lock lock(mutex_);
    queue_.push_back(&write);
    while (!write.done) {
        if (leading_) {
            write.woken.wait(lock);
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
            // Under the lock: a writer that sees its write done may leave and destroy it at once.
            for (Write* w : batch) {
                w->done = true;
                w->woken.notify_one();
            }
        }
        leading_ = false;
    }
    if (write.error) std::rethrow_exception(write.error);
}

}  // namespace server
