#pragma once
// Builds the real game on the fake platform: Main on the overlay, virtual time, touches in stage units.
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Assets.h"
#include "Game.h"
#include "Main.h"
#include "engine/display/Stage.h"
#include "engine/platform/FakePlatform.h"
#include "engine/runtime/Context.h"
#include "engine/runtime/TestRuntime.h"
#include "events/NavigationEvent.h"
#include "screens/InGame.h"
#include "screens/Intro.h"

class GameHarness {
public:
    struct Options {
        std::vector<std::string> args{};  ///< extra command-line options ("--locale", "ko-KR", "--server", url, …)
        bool gpu = false;
        Main::Options main{};
        /// Called with the fake platform before Main starts (device id, advertising id, screen, …).
        std::function<void(engine::FakePlatform&)> setUp{};
        std::filesystem::path dataDir{};
    };

    GameHarness() : GameHarness(Options{}) {}
    explicit GameHarness(Options o) : runtime_(runtimeOptions(o)) {
        Main::debug = false;
        Main::adFlag = true;
        Assets::reset();
        if (o.setUp) o.setUp(runtime_.platform());
        main_ = runtime_.overlay().addChild(std::make_unique<Main>(runtime_.context(), o.main));
    }

    /// A game for scene tests: no server, no version check; `startScene` takes it into the kitchen.
    static Options offline(Options o) {
        o.main.versionCheck = false;
        return o;
    }
    static Options offline() { return offline(Options()); }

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
    void down(float x, float y, int id = 0) { runtime_.down(id, x, y); }
    void move(float x, float y, int id = 0) { runtime_.move(id, x, y); }
    void up(float x, float y, int id = 0) { runtime_.up(id, x, y); }
    /// Touch 0 down, a move every frame for `seconds`, up at the end point.
    void drag(float x1, float y1, float x2, float y2, double seconds) { runtime_.drag(x1, y1, x2, y2, seconds); }

    /// The in-game screen, skipping the title: the logo has gone and the game has started at scene 0.
    void enterGame() {
        if (!runUntil([&] { return game() && !main().logoShown(); }))
            throw std::runtime_error("the game root never came up");
        events::NavigationEvent go(events::NavigationEvent::CHANGE_SCREEN, {"introToGame"}, true);
        intro().dispatchEvent(go);
        frames(1);
    }
    /// The in-game screen at `scene` of snack `kind` (0 popcorn, 1 hotdog, 2 egg dish, 3 soup), as a player
    /// would find it: only that scene's panel running (the ending comes through the kind's decoration
    /// scene, so the dish is shown). The transition cover takes touches for 0.3 s from here. A soup game's
    /// `taste` (0 mushroom, 1 potato, 2 broccoli) stands for the one chosen in the cutting scene.
    void startScene(int kind, int scene, int taste = -1) {
        enterGame();
        inGame().select(kind);
        if (taste >= 0) inGame().setTaste(taste);
        const int first = screens::InGame::FIRST_SCENE[kind];
        const int last = screens::InGame::LAST_SCENE[kind];
        if (scene == screens::InGame::ENDING_SCENE) {
            goDirectly(first, last);
            inGame().moveScene(scene);
        } else {
            goDirectly(first, scene);
        }
        frames(1);
    }

    /// The object labelled `path` on the game stage (or, failing that, the overlay), as a dump names it:
    /// "menuObj1/butter", "vCorn[12]". Throws when there is none, so a test stops at the missing name.
    template <class T = engine::DisplayObject>
    T& find(const std::string& path) {
        engine::DisplayObject* o = runtime_.stage().findByLabel(path);
        if (!o) o = runtime_.overlay().findByLabel(path);
        auto* typed = dynamic_cast<T*>(o);
        if (!typed) throw std::runtime_error("no object labelled '" + path + "' of the asked class");
        return *typed;
    }
    /// Where the object's bounds are centred on the stage: the point a child would touch.
    engine::Point centreOf(const std::string& path) {
        auto r = find(path).getBounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void tapOn(const std::string& path) {
        auto p = centreOf(path);
        tap(p.x, p.y);
    }

    /// Runs frames (giving the network real time between them) until `done` holds or `maxSeconds` of
    /// wall time pass. Answers whether `done` held. The limit only guards against a hang: a loaded machine
    /// (two cores, the sanitizers) may take many seconds for what takes a fraction of one here.
    bool runUntil(const std::function<bool()>& done, double maxSeconds = 120) {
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
    /// Game time of the first event `ev` at or after `from` whose fields include every member of `match`
    /// (`{{"bank", "game"}, {"index", 3}}`); -1 when none.
    double timeOf(const std::string& ev, const nlohmann::json& match, double from = 0) const {
        for (const auto& e : runtime_.trace(ev)) {
            if (e["t"].get<double>() < from - 1e-9) continue;
            bool all = true;
            for (auto it = match.begin(); it != match.end(); ++it)
                if (!e.contains(it.key()) || e[it.key()] != it.value()) all = false;
            if (all) return e["t"].get<double>();
        }
        return -1;
    }
    double now() const { return runtime_.now(); }

private:
    // From the running scene `from` to `to`: the scene after `from` ends its panel itself, a later one
    // needs it ended here.
    void goDirectly(int from, int to) {
        if (to == from) return;
        if (to != from + 1) inGame().endScene(from);
        inGame().moveScene(to);
    }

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
