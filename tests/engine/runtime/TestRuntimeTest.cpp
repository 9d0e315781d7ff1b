/*
 * Drives a whole runtime from test code: the tests feed it taps, keys and scripts, let its frames
 * run, then read what listeners logged, the trace, the display dump or a screenshot. Input is
 * given in game stage units and reaches both the game stage and the overlay, which measures in
 * device pixels. Timers and toasts move on when a test runs frames, so order matters: act,
 * advance, then check. The pixel tests need the GPU options, since a default runtime has no
 * renderer.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/anim/Juggler.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/Keyboard.h"
#include "engine/events/KeyboardEvent.h"
#include "engine/events/TouchEvent.h"
#include "engine/image/Bitmap.h"
#include "engine/platform/FakePlatform.h"
#include "engine/runtime/Context.h"
#include "engine/runtime/TestRuntime.h"

using engine::TestRuntime;
using engine::TouchPhase;

namespace {

/// A runtime drawing on the GPU at 240 x 400 device pixels: half a stage unit to a pixel.
TestRuntime::Options smallScreenOnTheGpu() {
    TestRuntime::Options options;
    options.gpu = true;
    options.args = {"--screen", "240x400"};
    return options;
}

/// Records "phase x y" (in coordinates of the object's stage) for every touch on `target`.
std::shared_ptr<std::vector<std::string>> recordTouches(engine::DisplayObject& target) {
    // The listener and the caller share ownership of the log, so touches that arrive after this
    // function returns still show up in it. The target is held by reference and has to be alive
    // whenever its listener runs.
    auto log = std::make_shared<std::vector<std::string>>();
    target.on<engine::TouchEvent>(engine::Event::TOUCH, [log, &target](engine::TouchEvent& e) {
        for (const engine::Touch* t : e.getTouches(&target)) {
            auto p = t->getLocation(nullptr);
            // The casts truncate instead of rounding: an overlay x of 337.5 is logged as 337.
            log->push_back(std::string(engine::touchPhaseName(t->phase)) + " " + std::to_string(int(p.x)) + " " +
                           std::to_string(int(p.y)));
        }
    });
    return log;
}

}  // namespace

TEST(TestRuntime, TapReachesGameStageAndOverlayInTheirOwnUnits) {
    // The game stage stays 480 units wide on a 1080 pixel screen, which gives 1080 / 480 = 2.25
    // across. Down the screen the factor is 1920 / 800 = 2.4.
    TestRuntime rt(std::vector<std::string>{"--screen", "1080x1920"});
    EXPECT_EQ(rt.overlay().stageWidth(), 1080);
    EXPECT_EQ(rt.stage().stageWidth(), 480);
    auto* button = rt.stage().make<engine::Quad>(100.f, 100.f);
    button->setPosition(100, 100);
    // The same spot on the overlay, in device pixels (×2.25, ×2.4).
    auto* popup = rt.overlay().make<engine::Quad>(225.f, 240.f);
    popup->setPosition(225, 240);
    auto onGame = recordTouches(*button), onOverlay = recordTouches(*popup);

    // One tap has to hit both quads. In stage units (150, 150) is the middle of the button; on the
    // overlay it becomes (337.5, 360), the middle of the popup, which spans 225 to 450 and 240 to
    // 480.
    rt.tap(150, 150);
    EXPECT_EQ(*onGame, (std::vector<std::string>{"began 150 150", "ended 150 150"}));
    EXPECT_EQ(*onOverlay, (std::vector<std::string>{"began 337 360", "ended 337 360"}));
    EXPECT_EQ(rt.clock().frame(), 2u);  // a down frame and an up frame

    // Once the game stage is stopped only the overlay takes touches.
    rt.context().runtime.setGameRunning(false);
    // This down and up add two entries to the overlay's log, taking it from 2 to 4, while the
    // game's log stays at 2.
    rt.down(0, 150, 150);
    rt.up(0, 150, 150);
    EXPECT_EQ(onGame->size(), 2u);
    EXPECT_EQ(onOverlay->size(), 4u);
    // ...and it does not replay them when it runs again.
    rt.context().runtime.setGameRunning(true);
    // Touches kept back while the game was stopped would be delivered in this frame, so the checks
    // below need it to run first.
    rt.frames(1);
    EXPECT_EQ(onGame->size(), 2u);
    EXPECT_EQ(rt.stage().touchProcessor().numActiveTouches(), 0);
}

TEST(TestRuntime, AdvanceStepsWholeFramesOfTheConfiguredRate) {
    // At 60 fps 0.45 s is 27 whole frames, but at 24 fps it is 10.8, and the 0.55 s that follows
    // is 13.2. The two calls must still add up to exactly 24 frames, so the split tests how
    // fractions are handled.
    for (int fps : {60, 24}) {
        TestRuntime rt(std::vector<std::string>{"--fps", std::to_string(fps)});
        std::vector<double> firedAt;
        rt.juggler().delayedCallWithoutOwner(0.5, [&] { firedAt.push_back(rt.now()); });
        rt.advance(0.45);
        EXPECT_TRUE(firedAt.empty()) << fps;
        rt.advance(0.55);
        EXPECT_EQ(rt.clock().frame(), std::uint64_t(fps)) << fps;
        // The time is compared exactly here, whereas the moment of firing below is allowed a
        // tolerance of 1e-9.
        EXPECT_EQ(rt.now(), 1.0);
        ASSERT_EQ(firedAt.size(), 1u) << fps;
        // The clock steps before the juggler, so a call due at 0.5 s runs, and reads the time, at 0.5 s.
        EXPECT_NEAR(firedAt[0], 0.5, 1e-9) << fps;
    }
}

TEST(TestRuntime, StoppedGameFreezesTheJuggler) {
    TestRuntime rt;
    int calls = 0;
    rt.juggler().delayedCallWithoutOwner(0.1, [&] { ++calls; });
    rt.context().runtime.setGameRunning(false);
    // A full second passes with the game stopped, ten times the delay of the call. None of it may
    // count, so the call still needs its whole 0.1 s once the game runs again.
    rt.advance(1);
    EXPECT_EQ(calls, 0);
    rt.context().runtime.setGameRunning(true);
    rt.advance(0.1);
    EXPECT_EQ(calls, 1);
}

TEST(TestRuntime, ObjectsLeftOnTheStagesMayUseTheContextWhenTheRuntimeEnds) {
    // A game object unregistering its animation from its destructor, as the pop-ups do.
    struct Animated : engine::Quad, engine::Animatable {
        // The object registers itself on construction and unregisters in its destructor, so the
        // context and its juggler must still be usable while the stages are being emptied. One
        // such object goes on each stage to cover both teardowns.
        explicit Animated(engine::Context& c) : engine::Quad(10, 10, 0), context(c) { context.juggler.add(*this); }
        ~Animated() override { context.juggler.remove(*this); }
        void advanceTime(double) override {}
        engine::Context& context;
    };
    // Declared outside the inner block because the destructor of Flag writes through a reference
    // to it while the runtime is going away.
    bool destroyed = false;
    struct Flag : engine::Quad {
        explicit Flag(bool& f) : engine::Quad(1, 1, 0), flag(f) {}
        ~Flag() override { flag = true; }
        bool& flag;
    };
    {
        TestRuntime rt;
        rt.stage().addChild(std::make_unique<Animated>(rt.context()));
        rt.overlay().addChild(std::make_unique<Animated>(rt.context()));
        rt.stage().addChild(std::make_unique<Flag>(destroyed));
    }
    // Proves that the stage's children really were destroyed with the runtime. Without this check
    // the test would also pass if they were leaked and their destructors never ran.
    EXPECT_TRUE(destroyed);
}

TEST(TestRuntime, BackKeyGoesToTheAppFirstAndQuitsOnlyWhenUnhandled) {
    TestRuntime rt;
    std::vector<std::string> seen;
    auto onStage = rt.stage().make<engine::Quad>(1.f, 1.f);
    onStage->on<engine::KeyboardEvent>(engine::Event::KEY_DOWN,
                                       [&](engine::KeyboardEvent&) { seen.push_back("stage"); });
    // The id is kept so that this listener can be taken off again for the second half of the test.
    auto id = rt.context().app.on<engine::KeyboardEvent>(engine::Event::KEY_DOWN, [&](engine::KeyboardEvent& e) {
        seen.push_back(e.keyCode() == engine::Keyboard::BACK ? "app back" : "app other");
        // Two separate effects are needed: preventDefault keeps the runtime from quitting, and
        // stopPropagation keeps the key from the listener on the stage.
        e.preventDefault();
        e.stopPropagation();
    });
    rt.backKey();
    EXPECT_EQ(seen, std::vector<std::string>{"app back"});
    EXPECT_FALSE(rt.context().runtime.quitRequested());

    // With the app's listener gone the key gets through to the quad on the stage. That listener
    // does not prevent the default, so this time a quit is requested and traced once.
    rt.context().app.removeEventListener(engine::Event::KEY_DOWN, id);
    rt.backKey();
    EXPECT_EQ(seen.back(), "stage");
    EXPECT_TRUE(rt.context().runtime.quitRequested());
    ASSERT_EQ(rt.trace("quit").size(), 1u);
    EXPECT_EQ(rt.trace().back().size(), 2u);  // just "t" and "ev"
}

TEST(TestRuntime, DeactivationIsAnAppEventAndDropsHeldTouches) {
    TestRuntime rt;
    std::vector<std::string> events;
    // The type is captured by value because the loop variable is gone by the time the event
    // arrives. The pointer itself stays valid, as it points to a string literal.
    for (const char* type : {"deactivate", "activate"})
        rt.context().app.addEventListener(type, [&, type](engine::Event&) { events.push_back(type); });
    // The finger goes down and is never lifted, so the count can only return to zero by the
    // deactivation dropping it.
    rt.down(0, 10, 10);
    EXPECT_EQ(rt.stage().touchProcessor().numActiveTouches(), 1);
    rt.deactivate();
    rt.deactivate();  // already in the background: nothing new
    EXPECT_EQ(rt.stage().touchProcessor().numActiveTouches(), 0);
    rt.activate();
    EXPECT_EQ(events, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST(TestRuntime, ToastShowsOnTheOverlayForAboutTwoSeconds) {
    TestRuntime rt;
    rt.context().platform.toast("Saved!");
    rt.frames(1);
    auto findToast = [&]() -> const nlohmann::ordered_json* {
        // The tree is static so that the returned pointer outlives the call. The next call
        // replaces the tree, which makes earlier pointers stale, so ask again after advancing
        // instead of reusing the old result.
        static nlohmann::ordered_json tree;
        tree = rt.dump();
        for (auto& child : tree["overlay"]["children"])
            if (child["label"] == "toast") return &child;
        return nullptr;
    };
    const auto* toast = findToast();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE((*toast)["visible"].get<bool>());
    EXPECT_EQ((*toast)["children"][1]["text"], "Saved!");
    ASSERT_EQ(rt.trace("toast").size(), 1u);
    // The first check comes after one frame and 1.9 s, the second after 0.5 s more, at about 2.4
    // s. The toast is then hidden but still in the tree, which is why the result can be
    // dereferenced.
    rt.advance(1.9);
    EXPECT_TRUE((*findToast())["visible"].get<bool>());
    rt.advance(0.5);
    EXPECT_FALSE((*findToast())["visible"].get<bool>());
}

TEST(TestRuntime, ScriptPlaysThroughTheSameFrames) {
    TestRuntime rt;
    auto* target = rt.stage().make<engine::Quad>(50.f, 50.f);
    target->setLabel("target");
    auto touches = recordTouches(*target);
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's file.
    auto path = std::filesystem::temp_directory_path() / ("runtime-dump-" + std::to_string(::getpid()) + ".json");
    // The drag lasts 0.05 s, three frames at 60 fps, so its 30 units become three moves of 10. The
    // up repeats the end point, and the dump then runs before the quit.
    EXPECT_EQ(rt.play("drag 10 10 40 10 0.05\ndump " + path.string() + "\nquit\n"), 0);
    EXPECT_EQ(*touches,
              (std::vector<std::string>{"began 10 10", "moved 20 10", "moved 30 10", "moved 40 10", "ended 40 10"}));
    EXPECT_TRUE(rt.core().quitRequested());
    EXPECT_EQ(rt.core().exitCode(), 0);
    std::ifstream in(path);
    auto tree = nlohmann::json::parse(in);
    EXPECT_EQ(tree["stage"]["children"][0]["label"], "target");
    std::filesystem::remove(path);
}

TEST(TestRuntime, ScreenshotShowsTheOverlayAboveTheStretchedStage) {
    TestRuntime rt(smallScreenOnTheGpu());
    ASSERT_NE(rt.context().renderer, nullptr);
    // Covers the whole 480 x 800 stage in red, so any pixel without another quad over it reads
    // red. Colours are given as RGB here, while getPixel returns them with the alpha byte in
    // front.
    rt.stage().make<engine::Quad>(480.f, 800.f, 0xFF0000u);
    auto* corner = rt.stage().make<engine::Quad>(40.f, 40.f, 0x00FF00u);
    corner->setPosition(440, 760);  // bottom-right 40 units = 20 device pixels
    rt.overlay().make<engine::Quad>(10.f, 10.f, 0x0000FFu);

    auto path = std::filesystem::temp_directory_path() / ("runtime-shot-" + std::to_string(::getpid()) + ".png");
    // An empty string means that the screenshot was written; otherwise the string says what went
    // wrong.
    EXPECT_EQ(rt.core().screenshot(path.string()), "");
    auto shot = engine::Bitmap::load(path.string());
    std::filesystem::remove(path);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->width(), 240);
    ASSERT_EQ(shot->height(), 400);
    EXPECT_EQ(shot->getPixel(5, 5), 0xFF0000FFu);      // overlay, device pixels
    EXPECT_EQ(shot->getPixel(120, 200), 0xFFFF0000u);  // game stage
    EXPECT_EQ(shot->getPixel(230, 390), 0xFF00FF00u);  // stage units scaled to the screen
    // The green corner starts at device pixel (220, 380). This point lies five pixels outside it
    // and must still be red, so a corner drawn too large is noticed.
    EXPECT_EQ(shot->getPixel(215, 375), 0xFFFF0000u);
}

// A frame left undrawn (the browser shows only the last of the frames it runs at once) is drawn when a
// screenshot comes to read it.
TEST(TestRuntime, ScreenshotAfterAnUndrawnFrameShowsThatFrame) {
    TestRuntime rt(smallScreenOnTheGpu());
    ASSERT_NE(rt.context().renderer, nullptr);
    auto* quad = rt.stage().make<engine::Quad>(480.f, 800.f, 0xFF0000u);
    // Draws the red quad once, so a stale image would be red. The quad is then hidden and the next
    // frame runs with drawing turned off.
    rt.core().frame();
    quad->setVisible(false);
    rt.core().frame(false);
    auto path = std::filesystem::temp_directory_path() / ("runtime-undrawn-" + std::to_string(::getpid()) + ".png");
    EXPECT_EQ(rt.core().screenshot(path.string()), "");
    auto shot = engine::Bitmap::load(path.string());
    std::filesystem::remove(path);
    ASSERT_NE(shot, nullptr);
    EXPECT_NE(shot->getPixel(120, 200), 0xFFFF0000u) << "the frame before it";
}

TEST(TestRuntime, ScreenshotWithoutARendererSaysWhy) {
    // The default options give no renderer, so both ways of asking fail: the one with a path
    // returns a message and the one without returns null.
    TestRuntime rt;
    EXPECT_NE(rt.core().screenshot("/tmp/never.png").find("no renderer"), std::string::npos);
    EXPECT_EQ(rt.screenshot(), nullptr);
}
