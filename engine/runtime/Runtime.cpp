#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>

#include <SDL.h>

#include "engine/audio/MixerAudioDevice.h"
#include "engine/events/TouchPhase.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/platform/web/WebPlatform.h"
#else
#include "engine/platform/DesktopPlatform.h"
#endif
#include "engine/render/Renderer.h"
#include "engine/script/Script.h"
#include "engine/text/TextInputFocus.h"

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
using HostPlatform = WebPlatform;
#else
using HostPlatform = DesktopPlatform;
#endif

/// 480 × 800 scaled to fit the monitor's usable area with a margin.
std::pair<int, int> fittedWindow() {
    SDL_Rect usable{0, 0, 480, 800};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {480, 800};
    double scale = std::min(usable.w * 0.92 / 480.0, usable.h * 0.92 / 800.0);
    if (scale <= 0) return {480, 800};
    return {int(std::lround(480 * scale)), int(std::lround(800 * scale))};
}

double msSince(Runtime::Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Runtime::Clock::now() - t).count();
}

}  // namespace

Runtime::Runtime(Settings settings, Clock::time_point started) : started_(started) {
    // A bad script stops the run before any window opens.
    std::optional<Script> script;
    if (!settings.scriptFile().empty()) script = Script::load(settings.scriptFile());

    const bool headless = settings.headless();
    if (headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // No sound device is expected without a screen; an explicit SDL_AUDIODRIVER still wins.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    // Touches come as finger events; SDL's mouse copies of them would double every tap.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    sdlStarted_ = true;

    core_ = std::make_unique<RuntimeCore>(std::move(settings));
    const Settings& s = core_->settings();
    Log& log = core_->log();

    RendererOptions options;
    options.headless = headless;
    options.log = &log;
#ifdef __EMSCRIPTEN__
    // WebGL's getError is a round trip to the browser's GPU process that waits for the frame to be drawn:
    // every frame it stalled the page (most of the title's start-up on a software rasteriser). WebGL
    // reports its errors in the browser's console as well.
    options.checkErrorsEachFrame = false;
#endif
    if (s.screenGiven() || headless) {
        options.width = s.screenWidth();
        options.height = s.screenHeight();
    } else {
        // In a browser the page's style sizes the canvas; the window follows it.
        std::tie(options.width, options.height) = fittedWindow();
    }
    std::unique_ptr<Renderer> renderer;
    try {
        renderer = createGLRenderer(options);
    } catch (const std::exception& e) {
        if (!headless) throw std::runtime_error(std::string("cannot open the game window: ") + e.what());
        // Headless runs still play the game's logic; screenshots report the missing renderer.
        log.error(std::string("no renderer, running without pictures: ") + e.what());
    }
    if (renderer)
        log.info("renderer ready after " + std::to_string(int(std::lround(msSince(started_)))) + " ms from start");
    core_->setScreenSize(renderer ? renderer->drawableWidth() : options.width,
                         renderer ? renderer->drawableHeight() : options.height);

    PlatformOptions po = PlatformOptions::fromSettings(s);
    if (po.screenWidth == 0) {
        po.screenWidth = core_->screenWidth();
        po.screenHeight = core_->screenHeight();
    }
    auto platform = std::make_unique<HostPlatform>(po, core_->log(), core_->trace(), core_->random());
    platform->setRenderer(renderer.get());
    platform->attachOverlay(core_->overlay(), &core_->stage());
    // Sounds are kept decoded in the output's format: a mono output holds them in half the memory, and mono
    // sounds, the usual kind for effects, lose nothing by it.
    auto audio = std::make_unique<MixerAudioDevice>(log, MixerAudioDevice::Options{.channels = 1});
    core_->install(std::move(platform), std::move(audio), std::move(renderer), !headless);
    if (script) {
        const auto started = Clock::now();
        core_->setScript(std::move(*script), [started] { return msSince(started) / 1000; });
    }
    log.info("screen " + std::to_string(core_->screenWidth()) + "x" + std::to_string(core_->screenHeight()) +
             (headless ? " (headless)" : "") + ", " + std::to_string(s.fps()) + " fps" + (s.fast() ? ", unpaced" : ""));
}

Runtime::~Runtime() {
    core_.reset();
    if (sdlStarted_) SDL_Quit();
}

int Runtime::run(const std::function<void(Context&)>& createGame) {
    createGame(core_->context());
    RuntimeCore& core = *core_;
    core.log().info("game built after " + std::to_string(int(std::lround(msSince(started_)))) + " ms from start");
    const bool headless = core.settings().headless();
    nextFrame_ = Clock::now();
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: one callback per display refresh runs the frames due by the wall clock.
    (void)headless;
    emscripten_set_main_loop_arg([](void* self) { static_cast<Runtime*>(self)->browserTick(); }, this, 0, 1);
    return 0;  // not reached: the page keeps running the loop
#else
    bool firstFrame = true;
    while (!core.quitRequested()) {
        pumpEvents();
        if (core.quitRequested()) break;
        core.frame();
        if (firstFrame) {
            firstFrame = false;
            core.log().info("first frame after " + std::to_string(int(std::lround(msSince(started_)))) +
                            " ms from start");
        }
        // Headless runs exist to play their script; a window stays open for the player.
        if (headless && core.scriptFinished()) core.quit();
        if (!core.settings().fast()) pace();
    }
    return core.exitCode();
#endif
}

#ifdef __EMSCRIPTEN__
void Runtime::browserTick() {
    RuntimeCore& core = *core_;
    pumpEvents();
    // At 60 Hz one frame a refresh; a faster display waits, a slower one (or a stall) runs the frames due
    // back to back, so game time keeps to the wall clock, as on the desktop. The page shows the canvas once
    // a refresh, so only the last of them is drawn, unless the page watches every frame (a test's hook):
    // then each is drawn, and no more than four run a refresh, so that a software-drawn page is not handed
    // more drawing than it can do before the next.
    const auto now = Clock::now();
    if (nextFrame_ < now - std::chrono::milliseconds(250)) nextFrame_ = now;
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(core.clock().dt()));
    const bool watched = EM_ASM_INT({ return Module.pomiTick ? 1 : 0; });
    int due = 0;
    for (auto at = nextFrame_; at <= now + step / 4 && !(watched && due == 4); at += step) ++due;
    for (int n = 0; n < due && !core.quitRequested(); ++n) {
        if (n > 0) pumpEvents();
        core.frame(watched || n == due - 1);
        nextFrame_ += step;
        // The game clock, for a page or a test that times itself on game time; a test's hook runs after each
        // frame is drawn (the touches it sends reach the next frame, its canvas reads see this one).
        EM_ASM(
            {
                Module.pomiTime = $0;
                if (Module.pomiTick) Module.pomiTick();
            },
            core.clock().now());
        if (!firstFrameLogged_) {
            firstFrameLogged_ = true;
            core.log().info("first frame after " + std::to_string(int(std::lround(msSince(started_)))) +
                            " ms from start");
            EM_ASM({
                if (Module.pomiFirstFrame) Module.pomiFirstFrame();
            });
        }
        if (core.scriptFinished() && !scriptEndSignalled_) {
            // The page's player goes on; a test waiting on the script learns it is done.
            scriptEndSignalled_ = true;
            EM_ASM({
                if (Module.pomiScriptFinished) Module.pomiScriptFinished();
            });
        }
    }
    if (core.quitRequested()) {
        emscripten_cancel_main_loop();
        const int code = core.exitCode();
        EM_ASM(
            {
                if (Module.pomiExit) Module.pomiExit($0);
            },
            code);
    }
}
#endif

void Runtime::pace() {
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(core_->clock().dt()));
    nextFrame_ += step;
    auto now = Clock::now();
    // A short stall (a texture upload, a picture decoded) is caught up by running the next frames back to
    // back, so game time keeps to the wall clock; past a quarter second (a debugger, a suspended process)
    // the clock carries on from now instead of racing.
    if (nextFrame_ < now - std::chrono::milliseconds(250)) {
        nextFrame_ = now;
        return;
    }
    if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
}

void Runtime::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

int Runtime::fingerId(std::int64_t sdlFinger, bool allocate) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The mouse is touch 0; fingers take the lowest free id from 1.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
    fingers_[sdlFinger] = id;
    return id;
}

void Runtime::handle(const SDL_Event& e) {
    RuntimeCore& core = *core_;
    if (core.textInput().handleEvent(e)) return;
    const bool headless = core.settings().headless();
    // Window coordinates to device pixels (they differ on high-density screens).
    auto toDevice = [&](std::uint32_t windowId, int x, int y) {
        float sx = 1, sy = 1;
        int ww = 0, wh = 0;
        if (SDL_Window* w = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = float(core.screenWidth()) / float(ww);
            sy = float(core.screenHeight()) / float(wh);
        }
        return std::pair{float(x) * sx, float(y) * sy};
    };
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        core.quit();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        core.deactivate();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        core.activate();
        break;
    case SDL_WINDOWEVENT:
        if (headless) break;  // scripts decide activation; the offscreen window has no real focus
        switch (e.window.event) {
#ifdef __EMSCRIPTEN__
        // A page is put away when it is hidden (another tab, the phone's home screen), not on focus.
        case SDL_WINDOWEVENT_HIDDEN:
            core.deactivate();
            break;
        case SDL_WINDOWEVENT_SHOWN:
            core.activate();
            break;
#else
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            core.deactivate();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            core.activate();
            break;
#endif
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (Renderer* r = core.renderer()) core.setScreenSize(r->drawableWidth(), r->drawableHeight());
            break;
        case SDL_WINDOWEVENT_CLOSE:
            core.quit();
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) core.backKey();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        {
            auto [x, y] = toDevice(e.button.windowID, e.button.x, e.button.y);
            // A press while one is held means its release was never seen: end that touch first,
            // or the new press would be taken for the old one and act on its object.
            if (mouseDown_) core.deviceTouch(TouchPhase::Ended, 0, x, y);
            mouseDown_ = true;
            core.deviceTouch(TouchPhase::Began, 0, x, y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        {
            auto [x, y] = toDevice(e.motion.windowID, e.motion.x, e.motion.y);
            if (mouseDown_ && !(e.motion.state & SDL_BUTTON_LMASK)) {
                // Released where no button-up reached us (outside the window, say): end it here.
                mouseDown_ = false;
                core.deviceTouch(TouchPhase::Ended, 0, x, y);
            } else if (mouseDown_) {
                core.deviceTouch(TouchPhase::Moved, 0, x, y);
            } else {
                core.deviceHover(x, y);
            }
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        {
            auto [x, y] = toDevice(e.button.windowID, e.button.x, e.button.y);
            core.deviceTouch(TouchPhase::Ended, 0, x, y);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are normalised to the window.
        float x = e.tfinger.x * float(core.screenWidth());
        float y = e.tfinger.y * float(core.screenHeight());
        int id = fingerId(std::int64_t(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
        if (id < 0) break;
        if (e.type == SDL_FINGERDOWN)
            core.deviceTouch(TouchPhase::Began, id, x, y);
        else if (e.type == SDL_FINGERMOTION)
            core.deviceTouch(TouchPhase::Moved, id, x, y);
        else {
            core.deviceTouch(TouchPhase::Ended, id, x, y);
            fingers_.erase(std::int64_t(e.tfinger.fingerId));
        }
        break;
    }
    default:
        break;
    }
}

}  // namespace engine
