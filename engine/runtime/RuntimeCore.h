#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/Juggler.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "engine/display/Stage.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchPhase.h"
#include "engine/runtime/Context.h"
#include "engine/runtime/RuntimeControl.h"
#include "engine/script/ScriptHost.h"
#include "engine/script/ScriptPlayer.h"

namespace engine {

class Platform;
class HttpClient;
class AudioDevice;
class Renderer;
class ToastView;
class TextInputFocus;

/// The part of the runtime shared by the real loop and the test runtime: it owns every service, runs one
/// frame in the fixed order, and routes input to both stages. It knows nothing of windows or wall time.
///
/// Frame order: platform callbacks, HTTP poll, due script commands, queued input to the touch
/// processors (overlay, then game), enter-frame (overlay, then game), clock step, jugglers (overlay, then
/// game), render. Input and enter-frame handlers see the frame's start time; what the jugglers run is due by
/// the frame's end and sees that time, so a call scheduled d seconds after a touch is stamped d later.
/// While the game is stopped its stage drops input and its juggler stands still.
class RuntimeCore : public ScriptHost, public RuntimeControl {
public:
    static constexpr float kStageWidth = 480;
    static constexpr float kStageHeight = 800;

    /// Builds the basic services from `settings`. Throws std::runtime_error when the trace or log file
    /// cannot be opened. `log`/`trace` targets are taken from the settings.
    explicit RuntimeCore(Settings settings);
    ~RuntimeCore() override;

    /// Completes the set of services; must be called once before context() or frame().
    /// `sdlTextInput` lets the text focus switch SDL's text input (false without a window).
    void install(std::unique_ptr<Platform> platform, std::unique_ptr<AudioDevice> audio,
                 std::unique_ptr<Renderer> renderer, bool sdlTextInput);

    Context& context();
    Settings& settings() { return settings_; }
    Log& log() { return log_; }
    Trace& trace() { return trace_; }
    Random& random() { return random_; }
    Random& effectsRandom() { return effectsRandom_; }
    FrameClock& clock() { return clock_; }
    /// The game stage's clock (stopped with it) and the overlay's (always running).
    Juggler& juggler() { return stage_->juggler(); }
    Juggler& overlayJuggler() { return overlay_->juggler(); }
    Stage& stage() { return *stage_; }
    Stage& overlay() { return *overlay_; }
    EventDispatcher& app() { return app_; }
    HttpClient& http() { return *http_; }
    Platform& platform() { return *platform_; }
    AudioDevice& audio() { return *audio_; }
    Renderer* renderer() { return renderer_.get(); }
    TextInputFocus& textInput() { return *textFocus_; }

    /// Plays `script` from the next frame on; `wallClock` (seconds) measures its waitfor limits.
    void setScript(Script script, std::function<double()> wallClock = {});
    ScriptPlayer* scriptPlayer() { return player_.get(); }
    /// True when a script was given and has played to its end.
    bool scriptFinished() const { return player_ && player_->finished(); }

    /// Runs one whole frame; without `draw` its picture is left out (a frame no display will show). A
    /// screenshot after such a frame draws the picture first.
    void frame(bool draw = true);

    /// Screen size in device pixels (the overlay's size); the game stage is stretched over it.
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    void setScreenSize(int width, int height);

    /// Input in device pixels (from the window); reaches the overlay and, mapped, the game stage.
    void deviceTouch(engine::TouchPhase phase, int id, float px, float py);
    void deviceHover(float px, float py);
    /// Input in logical stage units (scripts, tests); the overlay gets it mapped to device pixels.
    void stageTouch(engine::TouchPhase phase, int id, float x, float y);
    /// The back key: a "keyDown" KeyboardEvent to the application dispatcher, then the overlay, then
    /// the game stage, until a handler stops it. Unhandled (default not prevented) it quits, as on a phone.
    void backKey();
    void deactivate();
    void activate();
    bool active() const { return active_; }

    /// Writes the display tree of both stages. Empty string on success, else the reason.
    std::string dump(const std::string& path);
    /// Writes a PNG of the last rendered frame (rendering one first if none was). Empty string or reason.
    std::string screenshot(const std::string& path);

    // RuntimeControl
    void quit() override;
    bool quitRequested() const override { return quit_; }
    void setGameRunning(bool running) override { gameRunning_ = running; }
    bool gameRunning() const override { return gameRunning_; }

    /// 0 after a clean run; 1 when a script command failed.
    int exitCode() const;

    // ScriptHost
    void scriptTouch(ScriptHost::Finger phase, int id, float x, float y) override;
    void scriptBackKey() override { backKey(); }
    void scriptDeactivate() override { deactivate(); }
    void scriptActivate() override { activate(); }
    std::string scriptScreenshot(const std::string& path) override { return screenshot(path); }
    std::string scriptDump(const std::string& path) override { return dump(path); }
    void scriptQuit() override { quit(); }

private:
    void render();

    Settings settings_;
    Log log_;
    Trace trace_;
    Random random_;
    Random effectsRandom_;
    FrameClock clock_;
    std::unique_ptr<Stage> stage_;
    std::unique_ptr<Stage> overlay_;
    EventDispatcher app_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Context> context_;
    std::unique_ptr<ScriptPlayer> player_;
    std::unique_ptr<ToastView> toasts_;
    std::unique_ptr<TextInputFocus> textFocus_;

    int screenW_;
    int screenH_;
    bool quit_ = false;
    bool gameRunning_ = true;
    bool active_ = true;
    bool rendered_ = false;
};

}  // namespace engine
