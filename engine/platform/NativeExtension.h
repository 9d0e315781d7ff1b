#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/NativeValue.h"

namespace engine {

class CallbackQueue;
class Log;

/// The native side of an extension: named functions, plus status reports it sends on its own
/// (delivered on the main thread).
class NativeExtension {
public:
    using Args = std::vector<NativeValue>;
    using StatusListener = std::function<void(const std::string& code, const std::string& level)>;
    using CallObserver = std::function<void(const std::string& function, const Args& args)>;

    explicit NativeExtension(std::string id) : id_(std::move(id)) {}
    virtual ~NativeExtension() = default;
    NativeExtension(const NativeExtension&) = delete;
    NativeExtension& operator=(const NativeExtension&) = delete;

    /// The extension ID ("com.oru.ContactMgr").
    const std::string& id() const { return id_; }

    /// Calls a native function. Unknown functions and bad arguments answer null (logged).
    NativeValue call(const std::string& function, const Args& args = {});

    void setStatusListener(StatusListener listener) { listener_ = std::move(listener); }
    /// Sees every call before it runs (the test fake records them).
    void setCallObserver(CallObserver observer) { observer_ = std::move(observer); }

    /// Done by the platform when the extension is registered.
    void attach(std::shared_ptr<CallbackQueue> queue, Log* log);

protected:
    virtual NativeValue handle(const std::string& function, const Args& args) = 0;
    /// Sends a status report; safe from any thread.
    void emitStatus(const std::string& code, const std::string& level);
    Log* log() const { return log_; }

private:
    std::string id_;
    StatusListener listener_;
    CallObserver observer_;
    std::shared_ptr<CallbackQueue> queue_;
    Log* log_ = nullptr;
};

}  // namespace engine
