/*
 * Wraps an extension's own handler with observing and logging, and carries its status reports back
 * through the callback queue it was given on attaching.
 */
#include "engine/platform/NativeExtension.h"

#include "engine/core/Log.h"
#include "engine/platform/CallbackQueue.h"

namespace engine {

NativeValue NativeExtension::call(const std::string& function, const Args& args) {
    if (observer_) observer_(function, args);
    NativeValue result = handle(function, args);
    if (log_) {
        std::string line = "[" + id_ + "] " + function + "(";
        for (std::size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + args[i].describe();
        log_->debug(line + ") -> " + result.describe());
    }
    return result;
}

void NativeExtension::attach(std::shared_ptr<CallbackQueue> queue, Log* log) {
    queue_ = std::move(queue);
    log_ = log;
}

void NativeExtension::emitStatus(const std::string& code, const std::string& level) {
    // The listener is looked up on delivery, so one set after the report was queued still receives
    // it. Without a queue it runs at once on the calling thread.
    auto deliver = [this, code, level] {
        if (listener_) listener_(code, level);
    };
    if (queue_) {
        queue_->post(deliver);
    } else {
        deliver();
    }
}

}  // namespace engine
