#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/RuntimeCore.h"

namespace engine {

class Bitmap;
class FakePlatform;
class FakeAudioDevice;

/// The runtime for tests: the same services and frame order as the real program, with a FakePlatform, a
/// FakeAudioDevice, no window and a virtual clock. Time moves only when the test says so, in whole frames,
/// so a test sees exactly what a player would. The trace is kept in memory, the log too.
///
/// Input helpers take logical stage units and run frames themselves: down/move/up queue the event and
/// run one frame (so its effect is visible on return); tap runs a down frame and an up frame.
class TestRuntime {
public:
    struct Options {
        /// Extra command-line options (e.g. "--assets", dir for fonts and art, "--locale", "ko-KR",
        /// "--software-gpu", "--fps", "24").
        std::vector<std::string> args;
        /// Renders through the offscreen GL context (needs SDL_VIDEODRIVER=offscreen where there is no
        /// display); without it there is no renderer and screenshots are unavailable.
        bool gpu = false;
        /// Private storage folder (or --data-dir); neither makes a fresh temporary one, removed afterwards.
        std::filesystem::path dataDir;
        /// Copies log lines to stderr as well.
        bool echoLog = false;
    };

    TestRuntime();
    explicit TestRuntime(Options options);
    /// Shorthand for Options{.args = args}.
    explicit TestRuntime(std::vector<std::string> args);
    ~TestRuntime();
    TestRuntime(const TestRuntime&) = delete;
    TestRuntime& operator=(const TestRuntime&) = delete;

    Context& context() { return core_->context(); }
    RuntimeCore& core() { return *core_; }
    FakePlatform& platform() { return *platform_; }
    FakeAudioDevice& audio() { return *audio_; }
    Stage& stage() { return core_->stage(); }
    Stage& overlay() { return core_->overlay(); }
    Juggler& juggler() { return core_->juggler(); }
    Juggler& overlayJuggler() { return core_->overlayJuggler(); }
    FrameClock& clock() { return core_->clock(); }
    Random& random() { return core_->random(); }
    /// Game seconds so far.
    double now() const { return core_->clock().now(); }

    /// Runs `n` frames.
    void frames(int n = 1);
    /// Runs the whole frames that make up `seconds` (rounded to the nearest frame).
    void advance(double seconds);

    void down(int id, float x, float y);
    void move(int id, float x, float y);
    void up(int id, float x, float y);
    void tap(float x, float y);
    /// Touch 0 down at the start, one move per frame over `seconds` ending on the end point, then up.
    void drag(float x1, float y1, float x2, float y2, double seconds);
    void backKey();
    void deactivate();
    void activate();
    /// Plays a script (the executable's language) to its end, at most `maxFrames` frames; answers the
    /// number of commands that failed. Throws ScriptError for a bad script.
    int play(const std::string& scriptText, int maxFrames = 1000000);

    /// Every trace event so far, oldest first; or those named `ev`.
    const std::vector<nlohmann::json>& trace() const;
    std::vector<nlohmann::json> trace(const std::string& ev) const;
    /// Every log line so far (without level or time).
    const std::vector<std::string>& logLines() const { return logLines_; }

    /// The display tree of both stages, as the script's dump writes it.
    nlohmann::ordered_json dump() const;
    /// The screen after the last frame, overlay included; null without a GPU.
    std::unique_ptr<Bitmap> screenshot();

private:
    std::unique_ptr<RuntimeCore> core_;
    FakePlatform* platform_ = nullptr;
    FakeAudioDevice* audio_ = nullptr;
    std::filesystem::path tempDir_;
    std::vector<std::string> logLines_;
    bool videoStarted_ = false;
};

}  // namespace engine
