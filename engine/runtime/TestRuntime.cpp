/*
 * Builds a RuntimeCore from made-up command-line arguments, gives it fakes and, on request, an
 * offscreen GL renderer, then drives it one frame at a time. The constructor parses the settings
 * first, since the renderer, the data folder and the fake platform all read them, and ends with
 * install(), which hands the core ownership of the parts. The input helpers pass an event to the
 * core and then run frames. Teardown has a fixed order: core, SDL video, temporary folder.
 */
#include "engine/runtime/TestRuntime.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include <SDL.h>

#include "engine/audio/FakeAudioDevice.h"
#include "engine/image/Bitmap.h"
#include "engine/platform/FakePlatform.h"
#include "engine/render/Renderer.h"
#include "engine/script/DisplayDump.h"

namespace engine {

namespace {

// True for the bare option and for the form with a value attached: "--seed" and "--seed=7" both
// match, "--seeds" does not.
bool hasArg(const std::vector<std::string>& args, const std::string& name) {
    for (auto& a : args)
        if (a == name || a.rfind(name + "=", 0) == 0) return true;
    return false;
}

std::filesystem::path makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pomi-test-XXXXXX").string();
    // mkdtemp replaces the X's inside the string's own buffer, so after it succeeds `pattern` is
    // the real folder's path.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary data folder");
    return pattern;
}

}  // namespace

TestRuntime::TestRuntime() : TestRuntime(Options{}) {}

TestRuntime::TestRuntime(std::vector<std::string> args)
    : TestRuntime([&] {
          Options o;
          o.args = std::move(args);
          return o;
      }()) {}

TestRuntime::TestRuntime(Options options) {
    std::vector<std::string> args = {"--headless", "--fast"};
    // Replayable by default; a test may still pick its own seed.
    if (!hasArg(options.args, "--seed")) args.insert(args.end(), {"--seed", "1"});
    args.insert(args.end(), options.args.begin(), options.args.end());
    Settings settings = Settings::parse(args);

    core_ = std::make_unique<RuntimeCore>(std::move(settings));
    core_->log().setEchoToStderr(options.echoLog);
    core_->log().setMinimum(Log::Level::Debug);
    core_->log().addSink([this](Log::Level, const std::string& line) { logLines_.push_back(line); });
    core_->trace().keepInMemory();

    std::unique_ptr<Renderer> renderer;
    if (options.gpu) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
        // Set only after SDL video has started, so the destructor's quit pairs with one successful
        // init.
        videoStarted_ = true;
        RendererOptions ro;
        ro.headless = true;
        ro.width = core_->settings().screenWidth();
        ro.height = core_->settings().screenHeight();
        ro.log = &core_->log();
        renderer = createGLRenderer(ro);
    }

    std::filesystem::path dataDir = options.dataDir;
    if (dataDir.empty()) dataDir = core_->settings().dataDir();
    // Only this fallback fills tempDir_, and the destructor deletes just that; a folder the caller
    // named stays.
    if (dataDir.empty()) dataDir = tempDir_ = makeTempDir();
    auto platform = std::make_unique<FakePlatform>(dataDir, core_->log(), core_->trace());
    platform->setScreenSize({core_->screenWidth(), core_->screenHeight()});
    if (!core_->settings().locale().empty()) platform->setLocale(core_->settings().locale());
    switch (core_->settings().gpu()) {
    case Settings::Gpu::Software:
        platform->setGpuDriverDescription("llvmpipe (software rasteriser, forced)");
        break;
    case Settings::Gpu::Hardware:
        platform->setGpuDriverDescription("test GPU (forced)");
        break;
    case Settings::Gpu::Auto:
        if (renderer) platform->setGpuDriverDescription(renderer->driverDescription());
        break;
    }
    platform->attachOverlay(core_->overlay(), &core_->stage());
    // Plain pointers are taken before the moves below; the core then owns both objects, so these
    // are good until core_ is reset.
    platform_ = platform.get();
    auto audio = std::make_unique<FakeAudioDevice>();
    audio_ = audio.get();
    core_->install(std::move(platform), std::move(audio), std::move(renderer), false);
}

TestRuntime::~TestRuntime() {
    // Must come first: the log sink writes to logLines_, a member that would otherwise be
    // destroyed before core_, and the renderer still needs SDL video while it is torn down.
    core_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!tempDir_.empty()) {
        // The error_code form keeps a failed delete from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
    }
}

void TestRuntime::frames(int n) {
    for (int i = 0; i < n; ++i) core_->frame();
}

void TestRuntime::advance(double seconds) { frames(int(core_->clock().framesFor(seconds))); }

void TestRuntime::down(int id, float x, float y) {
    core_->stageTouch(TouchPhase::Began, id, x, y);
    frames(1);
}

void TestRuntime::move(int id, float x, float y) {
    core_->stageTouch(TouchPhase::Moved, id, x, y);
    frames(1);
}

void TestRuntime::up(int id, float x, float y) {
    core_->stageTouch(TouchPhase::Ended, id, x, y);
    frames(1);
}

void TestRuntime::tap(float x, float y) {
    down(0, x, y);
    up(0, x, y);
}

void TestRuntime::drag(float x1, float y1, float x2, float y2, double seconds) {
    down(0, x1, y1);
    // One move per frame, at least one: 0.5 s at 24 fps gives 12 moves, so with the down and up
    // frames the whole drag takes 14.
    long long steps = std::max<long long>(1, std::llround(seconds * core_->clock().fps()));
    for (long long i = 1; i <= steps; ++i) {
        float f = float(i) / float(steps);
        move(0, i == steps ? x2 : x1 + (x2 - x1) * f, i == steps ? y2 : y1 + (y2 - y1) * f);
    }
    up(0, x2, y2);
}

void TestRuntime::backKey() {
    core_->backKey();
    frames(1);
}

void TestRuntime::deactivate() {
    core_->deactivate();
    frames(1);
}

void TestRuntime::activate() {
    core_->activate();
    frames(1);
}

int TestRuntime::play(const std::string& scriptText, int maxFrames) {
    core_->setScript(Script::parse(scriptText, "test script"));
    // Reaching maxFrames ends the loop quietly, and the result then counts only the failures so
    // far.
    for (int i = 0; i < maxFrames && !core_->scriptFinished(); ++i) core_->frame();
    return core_->scriptPlayer()->failures();
}

const std::vector<nlohmann::json>& TestRuntime::trace() const { return core_->trace().events(); }

std::vector<nlohmann::json> TestRuntime::trace(const std::string& ev) const { return core_->trace().events(ev); }

nlohmann::ordered_json TestRuntime::dump() const { return DisplayDump::stages(core_->stage(), core_->overlay()); }

std::unique_ptr<Bitmap> TestRuntime::screenshot() {
    Renderer* r = core_->renderer();
    if (!r) return nullptr;
    // Frame 0 means no frame has run yet; the extra one also moves game time on.
    if (core_->clock().frame() == 0) frames(1);
    return r->readFrame();
}

}  // namespace engine
