// Every scene played by a seeded robot child for 20 s of game time, then finished the plain way: the scene
// still completes and the next one starts, no prop is left out of reach, no looping sound outlives it.
// ROBOT_SEEDS (how many seeds a scene, 3 by default) and ROBOT_FIRST_SEED set the run; bench/robot_child.sh
// runs a thousand.
#include <cstdlib>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "objects/DisplayObj.h"
#include "objects/EndingScreen.h"
#include "objects/FrypanObj.h"
#include "support/GameHarness.h"
#include "support/RobotChild.h"

namespace {

using engine::Point;
using Pattern = RobotChild::Pattern;

constexpr double kChildSeconds = 20;
constexpr double kRouteSeconds = 90;

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

struct SceneCase {
    const char* name;
    int kind;
    int scene;
    int taste;  // the soup's, for scenes 12 to 14
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

int nextOf(const SceneCase& c) {
    if (c.scene == screens::InGame::ENDING_SCENE) return 0;
    return c.scene == screens::InGame::LAST_SCENE[c.kind] ? screens::InGame::ENDING_SCENE : c.scene + 1;
}

std::string panelOf(int scene) {
    return scene == screens::InGame::ENDING_SCENE ? "endingScreen" : "menuObj" + std::to_string(scene);
}

// The scene as a player finds it, with only its panel running.
void start(GameHarness& h, const SceneCase& c) {
    h.enterGame();
    auto& in = h.inGame();
    in.select(c.kind);
    in.setTaste(c.taste);
    const int first = screens::InGame::FIRST_SCENE[c.kind];
    const int to = c.scene == screens::InGame::ENDING_SCENE ? screens::InGame::LAST_SCENE[c.kind] : c.scene;
    if (to != first) {
        if (to != first + 1) in.endScene(first);
        in.moveScene(to);
    }
    if (c.scene == screens::InGame::ENDING_SCENE) in.moveScene(c.scene);
    h.frames(1);
}

Point centreOf(const engine::DisplayObject& o) {
    const engine::Rect b = o.getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

// Back and forth across the middle of `target`, `a` units each way.
Pattern wiggleOver(GameHarness& h, std::string target, float a, int moves = 60) {
    return [&h, target, a, moves](Point) {
        const Point c = centreOf(h.find(target));
        std::vector<Point> out{c};
        for (int i = 0; i < moves; ++i) out.push_back({c.x + (i % 2 ? -a : a), c.y});
        return out;
    };
}

// The butter over every cell of the pan, row by row.
Pattern overTheCells() {
    using objects::FrypanObj;
    return [](Point) {
        std::vector<Point> out;
        for (int r = 0; r < FrypanObj::CELLS_Y; ++r)
            for (int i = 0; i < FrypanObj::CELLS_X; ++i) {
                const int col = r % 2 ? FrypanObj::CELLS_X - 1 - i : i;
                out.push_back({FrypanObj::CELL_LEFT + FrypanObj::CELL_WIDTH * (float(col) + 0.5f),
                               FrypanObj::CELL_TOP + FrypanObj::CELL_HEIGHT * (float(r) + 0.5f)});
            }
        return out;
    };
}

// The knife down through the cut line, from above it.
Pattern throughTheLine(GameHarness& h) {
    return [&h](Point) {
        const engine::Rect b = h.find("menuObj11/line").getBounds(nullptr, true);
        const float x = b.x + b.width / 2;
        std::vector<Point> out{{x, b.y - 30}};
        for (float y = b.y - 10; y <= b.bottom() + 10; y += 20) out.push_back({x, y});
        return out;
    };
}

// The peeler down the potato's skin, column by column.
Pattern downTheSkin(GameHarness& h) {
    return [&h](Point) {
        const engine::Rect b = h.find("menuObj11/skin").getBounds(nullptr, true);
        std::vector<Point> out;
        for (int col = 0; col < 6; ++col) {
            const float x = b.x + b.width * (float(col) + 0.5f) / 6;
            out.push_back({x, b.y - 10});
            for (float y = b.y; y <= b.bottom() + 10; y += 15) out.push_back({x, y});
        }
        return out;
    };
}

std::map<std::string, Pattern> toolsOf(GameHarness& h, int scene) {
    switch (scene) {
    case 1:
        return {{"butter", overTheCells()}};
    case 3:
        return {{"paddle", wiggleOver(h, "menuObj3/bowlObj", 6)}};
    case 4:
        return {{"hotdog", wiggleOver(h, "menuObj4/bowlObj", 15)}};
    case 5:
        return {{"hotdog", wiggleOver(h, "menuObj5/tray", 15)}};
    case 6:
        return {{"hotdog", [](Point wp) { return std::vector<Point>{{wp.x, wp.y + 30}}; }}};
    case 8:
        return {{"whisk", wiggleOver(h, "menuObj8/bowlObj", 6)}};
    case 9:
        return {{"paddle", wiggleOver(h, "menuObj9/frypanObj", 6)}};
    case 11:
        return {{"knife", throughTheLine(h)}, {"peeler", downTheSkin(h)}};
    case 12:
        return {{"paddle", wiggleOver(h, "menuObj12/frypanObj", 6)}};
    case 13:
        return {{"ladle", wiggleOver(h, "menuObj13/potObj", 6)}};
    default:
        return {};
    }
}

// Index of the first play of the scene that began at trace event `sceneEvent`: every play is traced.
std::size_t playsBefore(GameHarness& h, std::size_t sceneEvent) {
    std::size_t n = 0;
    const auto& all = h.rt().trace();
    for (std::size_t i = 0; i < sceneEvent && i < all.size(); ++i)
        if (all[i]["ev"] == "sound" || all[i]["ev"] == "music") ++n;
    return n;
}

// The trace index of the "scene" event that started scene `n` after `from`, or the trace's size.
std::size_t sceneEventAfter(GameHarness& h, int n, std::size_t from) {
    const auto& all = h.rt().trace();
    for (std::size_t i = from; i < all.size(); ++i)
        if (all[i]["ev"] == "scene" && all[i]["n"] == n) return i;
    return all.size();
}

// The plain way out of a decoration scene or the ending: close what is open, then next or replay.
bool finishByButton(GameHarness& h, RobotChild& child, const SceneCase& c, const std::function<bool()>& done) {
    const double end = h.now() + kRouteSeconds;
    while (!done()) {
        if (h.now() > end) return false;
        if (child.closeAdPage()) continue;
        if (child.celebrating()) {
            child.tapAround();
            continue;
        }
        auto& pop = h.find<objects::DisplayObj>("displayObj");
        if (pop.visible()) {
            child.press(h.find("displayObj/backBtn"));
        } else if (c.scene == screens::InGame::ENDING_SCENE) {
            auto& colours = h.find("endingScreen/colorObj");
            if (colours.visible())
                child.press(h.find("endingScreen/colorObj/backBtn"));
            else
                child.press(h.find("endingScreen/replayBtn"));
        } else if (h.find("nextBtn").visible()) {
            child.press(h.find("nextBtn"));
        }
        h.frames(30);
    }
    return true;
}

// One seed's play: empty when every property held, else what went wrong and everything the child did.
std::string playOnce(const SceneCase& c, int seed) {
    GameHarness h(GameHarness::offline());
    start(h, c);
    const std::size_t startEvent = h.rt().trace().size();
    const int next = nextOf(c);
    auto nextStarted = [&] { return sceneEventAfter(h, next, startEvent) < h.rt().trace().size(); };
    RobotChild child(h, std::uint32_t(seed * 7919 + c.scene));
    child.setPanel(&h.find(panelOf(c.scene)));

    child.play(envInt("ROBOT_CHILD_SECONDS", int(kChildSeconds)), nextStarted);
    h.advance(1);
    child.checkReach("after the random play");
    bool done = nextStarted();
    if (!done) {
        const bool byButton =
            c.scene == screens::InGame::ENDING_SCENE || c.scene == screens::InGame::LAST_SCENE[c.kind];
        done = byButton ? finishByButton(h, child, c, nextStarted)
                        : child.finish(toolsOf(h, c.scene), nextStarted, kRouteSeconds);
    }
    std::string wrong;
    if (!done) wrong += "scene " + std::to_string(next) + " never started (" + child.state() + ")\n";
    for (const auto& p : child.problems()) wrong += "out of reach " + p + "\n";
    if (done) {
        const std::size_t boundary = playsBefore(h, sceneEventAfter(h, next, startEvent));
        h.advance(1);
        for (const auto& l : child.loopsLeft(boundary)) wrong += "still looping after the scene: " + l + "\n";
    }
    if (wrong.empty()) return {};
    return wrong + "the child did:\n" + child.history();
}

class RobotChildTest : public ::testing::TestWithParam<SceneCase> {};

TEST_P(RobotChildTest, TheSceneStillCompletesWithEveryPropInReach) {
    const SceneCase c = GetParam();
    const int seeds = envInt("ROBOT_SEEDS", 3);
    const int first = envInt("ROBOT_FIRST_SEED", 1);
    std::vector<int> failing;
    std::string firstFailure;
    for (int seed = first; seed < first + seeds; ++seed) {
        std::string wrong = playOnce(c, seed);
        if (wrong.empty()) continue;
        failing.push_back(seed);
        if (firstFailure.empty()) firstFailure = "seed " + std::to_string(seed) + ": " + wrong;
    }
    std::cout << "[ robot    ] " << c.name << ": " << seeds << " seeds from " << first << ", " << failing.size()
              << " failing\n";
    EXPECT_TRUE(failing.empty()) << c.name << ": failing seeds " << ::testing::PrintToString(failing) << "\nfirst, "
                                 << firstFailure;
}

INSTANTIATE_TEST_SUITE_P(Scenes, RobotChildTest,
                         ::testing::Values(SceneCase{"Popcorn", 0, 1, 0}, SceneCase{"PopcornDecoration", 0, 2, 0},
                                           SceneCase{"Batter", 1, 3, 0}, SceneCase{"Dipping", 1, 4, 0},
                                           SceneCase{"Crumbs", 1, 5, 0}, SceneCase{"DeepFrying", 1, 6, 0},
                                           SceneCase{"HotdogDecoration", 1, 7, 0}, SceneCase{"EggMixing", 2, 8, 0},
                                           SceneCase{"EggFrying", 2, 9, 0}, SceneCase{"EggDecoration", 2, 10, 0},
                                           SceneCase{"VegetableCutting", 3, 11, 0},
                                           SceneCase{"VegetableFrying", 3, 12, 1}, SceneCase{"Soup", 3, 13, 2},
                                           SceneCase{"SoupDecoration", 3, 14, 1}, SceneCase{"PopcornEnding", 0, 15, 0},
                                           SceneCase{"SoupEnding", 3, 15, 2}),
                         [](const ::testing::TestParamInfo<SceneCase>& i) { return std::string(i.param.name); });

}  // namespace
