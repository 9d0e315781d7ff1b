#pragma once
// Builds the real game on the fake platform: Main on the overlay, virtual time, touches in stage units.
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Assets.h"
#include "Game.h"
#include "Main.h"
#include "engine/display/Stage.h"
#include "engine/platform/FakePlatform.h"
#include "engine/runtime/Context.h"
#include "engine/runtime/TestRuntime.h"
#include "screens/InGame.h"
#include "screens/Intro.h"

class GameHarness {
public:
    struct Options {
        std::vector<std::string> args;     ///< extra command-line options ("--locale", "ko-KR", "--server", url, …)
        bool gpu = false;
        Main::Options main;
        /// Called with the fake platform before Main starts (device id, advertising id, screen, …).
        std::function<void(engine::FakePlatform&)> setUp;
        std::filesystem::path dataDir;
    };

    GameHarness() : GameHarness(Options{}) {}
    explicit GameHarness(Options o) : runtime_(runtimeOptions(o)) {
        Main::debug = false;
        Main::adFlag = true;
        Assets::reset();
        if (o.setUp) o.setUp(runtime_.platform());
        main_ = runtime_.overlay().addChild(std::make_unique<Main>(runtime_.context(), o.main));
    }

    engine::TestRuntime& rt() { return runtime_; }
    engine::FakePlatform& platform() { return runtime_.platform(); }
    engine::Context& context() { return runtime_.context(); }
    Main& main() { return *main_; }
    Game* game() { return main_->game(); }
    screens::Intro& intro() { return *game()->intro(); }
    screens::InGame& inGame() { return *game()->inGame(); }

    void advance(double seconds) { runtime_.advance(seconds); }
    void frames(int n) { runtime_.frames(n); }
    void tap(float x, float y) { runtime_.tap(x, y); }

    /// Runs frames (giving the network real time between them) until `done` holds or `maxSeconds` of
    /// wall time pass. Answers whether `done` held.
    bool runUntil(const std::function<bool()>& done, double maxSeconds = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            runtime_.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::vector<nlohmann::json> trace(const std::string& ev) const { return runtime_.trace(ev); }
    /// Game time of the first trace event `ev` with `field` == `value`; -1 when none.
    double timeOf(const std::string& ev, const std::string& field, const nlohmann::json& value) const {
        for (const auto& e : runtime_.trace(ev))
            if (e.contains(field) && e[field] == value) return e["t"].get<double>();
        return -1;
    }

private:
    static engine::TestRuntime::Options runtimeOptions(const Options& o) {
        engine::TestRuntime::Options r;
        r.args = {"--assets", POMI_TEST_ASSET_DIR};
        r.args.insert(r.args.end(), o.args.begin(), o.args.end());
        r.gpu = o.gpu;
        r.dataDir = o.dataDir;
        return r;
    }

    engine::TestRuntime runtime_;
    Main* main_ = nullptr;
};
