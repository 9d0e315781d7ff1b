#include <filesystem>
#include <fstream>

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/KeyboardEvent.h"
#include "engine/events/TouchEvent.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

struct TempDir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("runtime-test-" + std::to_string(::getpid()));
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() { std::filesystem::remove_all(path); }
};

void push(SDL_Event e) { SDL_PushEvent(&e); }

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event appEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

}  // namespace

// The real loop with a (offscreen) window: SDL input becomes touches in each stage's units, the back
// key and the application events reach the game, and the script still drives the run.
TEST(Runtime, WindowInputReachesTheGame) {
    TempDir dir;
    auto script = dir.path / "play.txt";
    std::ofstream(script) << "frames 3\nquit\n";
    auto settings = Settings::parse({"--screen", "240x400", "--fast", "--seed", "3", "--data-dir",
                                     (dir.path / "data").string(), "--script", script.string()});
    Runtime runtime(std::move(settings));

    std::vector<std::string> seen;
    int code = runtime.run([&](Context& ctx) {
        auto record = [&seen](const char* where, DisplayObject& target) {
            target.on<TouchEvent>(Event::TOUCH, [&seen, where, &target](TouchEvent& e) {
                for (const Touch* t : e.getTouches(&target)) {
                    auto p = t->getLocation(nullptr);
                    seen.push_back(std::string(where) + " " + std::to_string(t->id) + " " + touchPhaseName(t->phase) +
                                   " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
                }
            });
        };
        record("stage", *ctx.stage.make<Quad>(480.f, 800.f));
        record("overlay", *ctx.overlay.make<Quad>(240.f, 400.f));
        ctx.app.on<KeyboardEvent>(Event::KEY_DOWN, [&](KeyboardEvent& e) {
            seen.push_back("key " + std::to_string(e.keyCode()));
            e.preventDefault();  // the game keeps running
        });
        for (const char* type : {"deactivate", "activate"})
            ctx.app.addEventListener(type, [&seen, type](Event&) { seen.push_back(type); });

        push(mouse(SDL_MOUSEBUTTONDOWN, 60, 100));
        push(mouse(SDL_MOUSEMOTION, 120, 100));
        push(mouse(SDL_MOUSEBUTTONUP, 120, 100));
        push(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
        push(finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
        // Next frame: going to the background drops held touches, so it must not share a frame with them.
        ctx.juggler.delayedCallWithoutOwner(0, [] {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_ESCAPE;
            push(key);
            push(appEvent(SDL_APP_WILLENTERBACKGROUND));
            push(appEvent(SDL_APP_DIDENTERFOREGROUND));
        });
    });
    EXPECT_EQ(code, 0);
    const std::vector<std::string> expected = {
        // Mouse as touch 0 (device pixels doubled into stage units), the finger as touch 1.
        "overlay 0 began 60,100",
        "overlay 0 moved 120,100",
        "overlay 0 ended 120,100",
        "overlay 1 began 120,100",
        "overlay 1 ended 120,100",
        "stage 0 began 120,200",
        "stage 0 moved 240,200",
        "stage 0 ended 240,200",
        "stage 1 began 240,200",
        "stage 1 ended 240,200",
        "key 16777238",
        "deactivate",
        "activate",
    };
    EXPECT_EQ(seen, expected);
}

// A release outside the window may never come as a button-up; the mouse touch must still end, and the
// next press must start a new touch on whatever it hits rather than continue the old one.
TEST(Runtime, MouseReleaseTheWindowNeverSawEndsTheTouch) {
    TempDir dir;
    auto script = dir.path / "play.txt";
    std::ofstream(script) << "frames 3\nquit\n";
    auto settings = Settings::parse(
        {"--screen", "480x800", "--fast", "--data-dir", (dir.path / "data").string(), "--script", script.string()});
    Runtime runtime(std::move(settings));

    std::vector<std::string> seen;
    runtime.run([&](Context& ctx) {
        auto record = [&seen](const char* name, DisplayObject& target) {
            target.on<TouchEvent>(Event::TOUCH, [&seen, name, &target](TouchEvent& e) {
                for (const Touch* t : e.getTouches(&target))
                    seen.push_back(std::string(name) + " " + touchPhaseName(t->phase));
            });
        };
        auto* left = ctx.stage.make<Quad>(100.f, 100.f);
        auto* right = ctx.stage.make<Quad>(100.f, 100.f);
        right->setX(200);
        record("left", *left);
        record("right", *right);

        push(mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
        SDL_Event released = mouse(SDL_MOUSEMOTION, 60, 50);
        released.motion.state = 0;  // the button came up somewhere we were not told about
        push(released);
        push(mouse(SDL_MOUSEBUTTONDOWN, 250, 50));
        SDL_Event lostAgain = mouse(SDL_MOUSEBUTTONDOWN, 260, 50);  // and this press's release is lost too
        push(lostAgain);
        push(mouse(SDL_MOUSEBUTTONUP, 260, 50));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"left began", "left ended", "right began", "right ended", "right began",
                                              "right ended"}));
}
