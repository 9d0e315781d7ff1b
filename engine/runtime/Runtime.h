#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include "engine/runtime/RuntimeCore.h"

union SDL_Event;

namespace engine {

/// The real program: SDL, a window (or the offscreen surface when headless), the desktop platform, sound,
/// and the frame loop paced at the nominal rate (unpaced with --fast).
///
///     int main(int argc, char** argv) {
///         engine::Runtime runtime(engine::Settings::parse(argc, argv, defaults));
///         return runtime.run([](engine::Context& ctx) { /* build the game on ctx.stage */ });
///     }
class Runtime {
public:
    using Clock = std::chrono::steady_clock;

    /// Opens everything. Throws ScriptError for a bad script (before anything is opened) and
    /// std::runtime_error for anything else that makes running impossible. `started` is when the
    /// process began, for the start-up figure in the log.
    explicit Runtime(Settings settings, Clock::time_point started = Clock::now());
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Calls `createGame` once, then runs frames until quit. Returns the exit code.
    int run(const std::function<void(Context&)>& createGame);
    /// Ends the loop after the current frame.
    void quit() { core_->quit(); }

    Context& context() { return core_->context(); }
    RuntimeCore& core() { return *core_; }

private:
    void pumpEvents();
    void handle(const SDL_Event& e);
    void pace();
    /// One display refresh in a browser: input, then the frames due.
    void browserTick();
    int fingerId(std::int64_t sdlFinger, bool allocate);

    Clock::time_point started_;
    std::unique_ptr<RuntimeCore> core_;
    bool sdlStarted_ = false;
    bool mouseDown_ = false;
    std::map<std::int64_t, int> fingers_;
    Clock::time_point nextFrame_;
    bool firstFrameLogged_ = false;
    bool scriptEndSignalled_ = false;
};

}  // namespace engine
