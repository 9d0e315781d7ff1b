/*
 * Holds the state of a run and moves it on one frame at a time for an outer loop. The constructor
 * makes what needs neither platform nor sound; install() adds those and an optional renderer, then
 * builds the Context, and until then context() and frame() throw. A frame takes in platform and
 * network results, lets the script act, hands touches to both stages, steps the clock and the
 * jugglers, then draws. Device and scripted touches both go through deviceTouch(), so they are
 * scaled alike. quit() just raises a flag for the loop to test.
 */
#include "engine/runtime/RuntimeCore.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <stdexcept>

#include "engine/audio/AudioDevice.h"
#include "engine/events/Keyboard.h"
#include "engine/events/KeyboardEvent.h"
#include "engine/image/Bitmap.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/ToastView.h"
#include "engine/script/DisplayDump.h"
#include "engine/text/TextInputFocus.h"

namespace engine {

namespace {

std::uint64_t pickSeed(const Settings& s) {
    if (s.seed()) return *s.seed();
    // Not replayable by itself, so the seed is logged: `--seed N` replays the run.
    std::random_device device;
    // A draw from the device gives 32 bits, so two fill the 64; the clock is mixed in for
    // platforms whose device repeats its sequence.
    return (std::uint64_t(device()) << 32) ^ device() ^
           std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

// A stream apart from the game's for the same seed (splitmix64's first step).
std::uint64_t effectsSeed(std::uint64_t seed) {
    // Unsigned arithmetic wraps and each step can be undone, so two different seeds never end up
    // as the same effects seed.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order here: settings_
// must come before random_, and random_ before effectsRandom_, since each is read by the next.
RuntimeCore::RuntimeCore(Settings settings)
    : settings_(std::move(settings)),
      random_(pickSeed(settings_)),
      effectsRandom_(effectsSeed(random_.seedValue())),
      clock_(settings_.fps()),
      stage_(std::make_unique<Stage>(kStageWidth, kStageHeight, 0xFFFFFF)),
      screenW_(settings_.screenWidth() > 0 ? settings_.screenWidth() : int(kStageWidth)),
      screenH_(settings_.screenHeight() > 0 ? settings_.screenHeight() : int(kStageHeight)) {
    overlay_ = std::make_unique<Stage>(float(screenW_), float(screenH_), 0x000000);
    log_.setTimeSource([this] { return clock_.now(); });
    trace_.setTimeSource([this] { return clock_.now(); });
    if (!settings_.logFile().empty() && !log_.openFile(settings_.logFile()))
        throw std::runtime_error("cannot open the log file '" + settings_.logFile() + "'");
    if (!settings_.traceFile().empty()) trace_.openFile(settings_.traceFile());
    http_ = std::make_unique<HttpClient>(&log_, &trace_);
    http_->setTimeout(settings_.httpTimeout());
}

RuntimeCore::~RuntimeCore() {
    // The game's objects (on the stages) may hold sounds, textures and requests: drop them first.
    player_.reset();
    // The handler reaches toasts_ through this, so it is taken away before the view goes. The null
    // checks cover a core destroyed without install() having run.
    if (platform_) platform_->setToastHandler(nullptr);
    if (textFocus_) textFocus_->blur();
    toasts_.reset();
    stage_->removeChildren();
    overlay_->removeChildren();
    // Last: the objects just destroyed may still reach the runtime through their context.
    context_.reset();
}

void RuntimeCore::install(std::unique_ptr<Platform> platform, std::unique_ptr<AudioDevice> audio,
                          std::unique_ptr<Renderer> renderer, bool sdlTextInput) {
    if (context_) throw std::logic_error("RuntimeCore::install called twice");
    if (!platform || !audio) throw std::invalid_argument("RuntimeCore::install needs a platform and an audio device");
    platform_ = std::move(platform);
    audio_ = std::move(audio);
    renderer_ = std::move(renderer);
    textFocus_ = std::make_unique<TextInputFocus>(sdlTextInput);
    // The renderer's drawable size replaces the size from the settings before the toast view is
    // built on the overlay.
    if (renderer_) setScreenSize(renderer_->drawableWidth(), renderer_->drawableHeight());
    // The Context holds references, so everything it names must exist by now; the renderer alone
    // is a pointer and may be null. A set context_ also marks the core as installed.
    context_.reset(new Context{settings_, log_, trace_, random_, effectsRandom_, clock_, stage_->juggler(),
                               overlay_->juggler(), *stage_, *overlay_, *platform_, *http_, *audio_, renderer_.get(),
                               app_, *this, *textFocus_});
    log_.info("random seed " + std::to_string(random_.seedValue()) + ", GPU: " + platform_->gpuDriverDescription());
    toasts_ = std::make_unique<ToastView>(*overlay_, overlay_->juggler());
    platform_->setToastHandler([this](const std::string& text) { toasts_->show(text); });
}

Context& RuntimeCore::context() {
    if (!context_) throw std::logic_error("RuntimeCore::context before install");
    return *context_;
}

void RuntimeCore::setScript(Script script, std::function<double()> wallClock) {
    player_ = std::make_unique<ScriptPlayer>(std::move(script), clock_.fps(), &log_, std::move(wallClock));
    // The observer outlives the player, which the destructor drops first, hence the check at each
    // event.
    trace_.setObserver([this](const nlohmann::json& event) {
        if (player_) player_->traced(event);
    });
}

void RuntimeCore::setScreenSize(int width, int height) {
    // An empty size is ignored and the last good one kept, as deviceTouch() divides by these
    // numbers. The game stage keeps its logical size; only the overlay follows the screen.
    if (width <= 0 || height <= 0) return;
    screenW_ = width;
    screenH_ = height;
    overlay_->setStageSize(float(width), float(height));
}

void RuntimeCore::frame(bool draw) {
    if (!context_) throw std::logic_error("RuntimeCore::frame before install");
    platform_->deliverPending();
    http_->poll();
    if (player_) player_->update(*this);

    const double now = clock_.now();
    const double dt = clock_.dt();
    overlay_->touchProcessor().advance(now);
    // A stopped game stage drops its input rather than replaying stale touches when it restarts.
    if (gameRunning_)
        stage_->touchProcessor().advance(now);
    else
        stage_->touchProcessor().forgetAll();
    overlay_->advanceFrame(dt, now);
    // gameRunning_ is read afresh at each step: a touch handler that stops the game also spares it
    // this frame's advance and juggler time.
    if (gameRunning_) stage_->advanceFrame(dt, now);
    // The clock moves first: what the jugglers run is due by the frame's end, and is stamped so, like
    // the work that input and frame handlers schedule for the same instants.
    clock_.step();
    overlay_->juggler().advanceTime(dt);
    if (gameRunning_) stage_->juggler().advanceTime(dt);
    // Without a draw the last picture is out of date; the cleared flag makes screenshot() render
    // first.
    if (draw)
        render();
    else
        rendered_ = false;
    if (platform_->exitRequested()) quit();
}

void RuntimeCore::render() {
    if (!renderer_) return;
    renderer_->renderFrame(*stage_, *overlay_);
    rendered_ = true;
}

void RuntimeCore::deviceTouch(engine::TouchPhase phase, int id, float px, float py) {
    // Each axis has its own scale. On a 1080 × 1920 screen a touch at (540, 960) reaches the
    // overlay unchanged and the 480 × 800 game stage at (240, 400).
    const float sx = kStageWidth / float(screenW_), sy = kStageHeight / float(screenH_);
    // The overlay lies above: it sees the touch first, and the game stage gets it too.
    for (auto [st, x, y] : {std::tuple{overlay_.get(), px, py}, std::tuple{stage_.get(), px * sx, py * sy}}) {
        TouchProcessor& tp = st->touchProcessor();
        switch (phase) {
        case engine::TouchPhase::Began:
            tp.down(id, x, y);
            break;
        case engine::TouchPhase::Moved:
            tp.move(id, x, y);
            break;
        case engine::TouchPhase::Ended:
            tp.up(id, x, y);
            break;
        case engine::TouchPhase::Hover:
            tp.hover(x, y);
            break;
        case engine::TouchPhase::Stationary:
            break;
        }
    }
}

void RuntimeCore::deviceHover(float px, float py) { deviceTouch(engine::TouchPhase::Hover, 0, px, py); }

void RuntimeCore::stageTouch(engine::TouchPhase phase, int id, float x, float y) {
    // The inverse of deviceTouch()'s scaling: the overlay gets true device pixels and the game
    // stage gets x and y back, up to float rounding.
    deviceTouch(phase, id, x * float(screenW_) / kStageWidth, y * float(screenH_) / kStageHeight);
}

void RuntimeCore::scriptTouch(ScriptHost::Finger phase, int id, float x, float y) {
    using F = ScriptHost::Finger;
    stageTouch(phase == F::Down   ? engine::TouchPhase::Began
               : phase == F::Move ? engine::TouchPhase::Moved
                                  : engine::TouchPhase::Ended,
               id, x, y);
}

void RuntimeCore::backKey() {
    KeyboardEvent event(Keyboard::BACK);
    app_.dispatchEvent(event);
    // One event object passes along the whole chain, so what a listener sets on it holds for the
    // rest. Stopping propagation does not prevent the quit below; only preventing the default
    // does.
    if (!event.isPropagationStopped()) overlay_->broadcastEvent(event);
    if (!event.isPropagationStopped()) stage_->broadcastEvent(event);
    if (!event.isDefaultPrevented()) {
        log_.info("back key not handled: quitting");
        quit();
    }
}

void RuntimeCore::deactivate() {
    // Losing focus and being minimised may both report here; listeners hear of it once. The game
    // stage is not stopped by this: that is left to setGameRunning().
    if (!active_) return;
    active_ = false;
    // Held fingers end here, as cancelled, rather than later on objects that were frozen meanwhile.
    overlay_->touchProcessor().cancelAll(clock_.now());
    stage_->touchProcessor().cancelAll(clock_.now());
    app_.dispatchEventWith(Event::DEACTIVATE);
}

void RuntimeCore::activate() {
    if (active_) return;
    active_ = true;
    app_.dispatchEventWith(Event::ACTIVATE);
}

std::string RuntimeCore::dump(const std::string& path) {
    return DisplayDump::write(path, DisplayDump::stages(*stage_, *overlay_));
}

std::string RuntimeCore::screenshot(const std::string& path) {
    // An empty result means success; any other text is the error.
    if (!renderer_) return "no renderer: the GPU could not be opened, so there is no picture to save";
    if (!rendered_) render();
    std::unique_ptr<Bitmap> frame = renderer_->readFrame();
    if (!frame) return "the renderer gave no picture";
    std::string error;
    if (!frame->savePNG(path, &error)) return error.empty() ? "cannot write '" + path + "'" : error;
    return {};
}

void RuntimeCore::quit() {
    // Repeated calls are harmless, and "quit" is traced once.
    if (quit_) return;
    quit_ = true;
    trace_.write("quit");
}

// Failures counted by the script player give 1; a run without a script gives 0.
int RuntimeCore::exitCode() const { return player_ && player_->failures() > 0 ? 1 : 0; }

}  // namespace engine
