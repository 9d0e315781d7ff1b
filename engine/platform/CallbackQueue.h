#pragma once
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

/// Callbacks posted from any thread, run on the main thread by deliver().
class CallbackQueue {
public:
    /// Safe from any thread.
    void post(std::function<void()> callback);
    /// Runs, in order, what was posted before this call; callbacks posted while delivering wait
    /// for the next call. Main thread only. Returns how many ran.
    int deliver();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace engine
