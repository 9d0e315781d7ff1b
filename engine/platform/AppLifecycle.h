#pragma once

namespace engine {

/// The application's hold on the device: keeping the screen awake, and leaving.
class AppLifecycle {
public:
    virtual ~AppLifecycle() = default;
    /// Keeps the screen from dimming and sleeping while on.
    virtual void setKeepAwake(bool on) = 0;
    virtual bool keepAwake() const = 0;
    /// Asks to quit; the runtime honours it at the end of the frame.
    virtual void requestExit() = 0;
    virtual bool exitRequested() const = 0;
};

}  // namespace engine
