/*
 * Passes callbacks from posting threads to one delivering thread through a queue guarded by a
 * mutex.
 */
#include "engine/platform/CallbackQueue.h"

namespace engine {

void CallbackQueue::post(std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(callback));
}

int CallbackQueue::deliver() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Emptied under the lock, run outside it, so a callback may itself post().
        batch.swap(queue_);
    }
    int ran = 0;
    for (auto& callback : batch) {
        if (callback) callback();
        ++ran;
    }
    return ran;
}

bool CallbackQueue::empty() const {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

}  // namespace engine
