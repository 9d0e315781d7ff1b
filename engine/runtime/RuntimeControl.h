#pragma once

namespace engine {

/// What the game may ask of the running loop itself.
class RuntimeControl {
public:
    virtual ~RuntimeControl() = default;

    /// Ends the run after the current frame (traces "quit").
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
    /// Stops or restarts the game stage: while stopped it takes no touches, gets no enter-frame and the
    /// juggler stands still (tweens and delayed calls wait). The overlay keeps running.
    virtual void setGameRunning(bool running) = 0;
    virtual bool gameRunning() const = 0;
};

}  // namespace engine
