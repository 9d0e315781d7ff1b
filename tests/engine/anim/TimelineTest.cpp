#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Ease.h"
#include "engine/anim/Timeline.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60;
// Rounds to the nearest frame, because a quotient such as 0.8 / kFrame may land just under 48 and
// plain truncation would give 47.
int frameOf(double seconds) { return int(seconds / kFrame + 0.5); }
}  // namespace

TEST(Timeline, StepsHappenAtTheirTimesInOrder) {
    Juggler j;
    Sprite scene;
    auto* lid = scene.make<Quad>(10, 10);
    Timeline tl(j, scene);
    std::vector<std::pair<std::string, int>> log;
    int frame = 0;
    auto note = [&](const char* what) { log.push_back({what, frame}); };

    auto s = tl.sequence();
    s.wait(0.8).then([&] {
        note("butter");
        lid->setY(100);  // the tween of this step starts from here
    });
    s.tween(*lid, 0.3, [&](Tween& t) {
        t.to(TweenProp::Y, 300).onStart([&] { note("lid starts"); }).onComplete([&] { note("lid down"); });
    });
    s.with(*lid, 0.5, [](Tween& t) { t.to(TweenProp::Alpha, 0.5f); });
    s.then([&] { note("pop"); });
    tl.at(0, [&] { note("next frame"); });
    EXPECT_DOUBLE_EQ(s.cursor(), 1.1);

    float yAtStart = 0;
    for (frame = 1; frame <= 120; ++frame) {
        j.advanceTime(kFrame);
        if (frame == frameOf(0.8) + 1) yAtStart = lid->y();
    }
    // A step's tween is started by the step's delayed call and moves from the next frame on; within one
    // frame the tweens step before the delayed calls run, so the step after the tween sees it ended.
    const std::vector<std::pair<std::string, int>> expected{{"next frame", 1},
                                                            {"butter", frameOf(0.8)},
                                                            {"lid starts", frameOf(0.8) + 1},
                                                            {"lid down", frameOf(1.1)},
                                                            {"pop", frameOf(1.1)}};
    EXPECT_EQ(log, expected);
    EXPECT_FLOAT_EQ(yAtStart, 100 + 200 * Ease::quadOut(1.f / 18));
    EXPECT_FLOAT_EQ(lid->y(), 300);
    EXPECT_FLOAT_EQ(lid->alpha(), 0.5f);
}

TEST(Timeline, SequenceStepForATargetGoneStartsNothing) {
    Juggler j;
    Sprite scene;
    Timeline tl(j, scene);
    auto quad = std::make_unique<Quad>(10, 10);
    bool shaped = false;
    tl.sequence().wait(0.2).tween(*quad, 0.3, [&](Tween&) { shaped = true; });
    quad.reset();
    for (int f = 0; f < 60; ++f) j.advanceTime(kFrame);
    EXPECT_FALSE(shaped);
    EXPECT_EQ(j.numTweens(), 0);
}

TEST(Timeline, OwnerDestroyedDropsEverythingHiddenDropsNothing) {
    Juggler j;
    Quad outsider(10, 10);  // animated by the scene but not its child
    int calls = 0;
    {
        Sprite scene;
        Timeline tl(j, scene);
        tl.at(0.5, [&] { ++calls; });
        tl.tween(outsider, 1.0).to(TweenProp::X, 100).onComplete([&] { ++calls; });
        scene.setVisible(false);  // a scene that merely ends keeps its schedule
        j.advanceTime(0.6);
        EXPECT_EQ(calls, 1);
    }
    // Read after the scene is gone. A surviving tween would finish in the next full second and
    // carry x to 100.
    const float x = outsider.x();
    j.advanceTime(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(outsider.x(), x);
}

TEST(Labels, MakeLabelsAndFindByLabelTakesTheNearestAlongAPath) {
    Sprite root;
    auto* pan = root.make<Sprite>(Label("pan"));
    auto* corn = pan->make<Quad>(Label("vCorn", 12), 5, 5);
    auto* menu = root.make<Sprite>(Label("menuObj1"));
    auto* deep = menu->make<Sprite>(Label("box"))->make<Quad>(Label("bg"), 1, 1);
    auto* shallow = root.make<Quad>(Label("bg"), 2, 2);
    EXPECT_EQ(corn->label(), "vCorn[12]");
    EXPECT_EQ(root.findByLabel("vCorn[12]"), corn);
    EXPECT_EQ(root.findByLabel("pan/vCorn[12]"), corn);
    EXPECT_EQ(root.findByLabel("bg"), shallow);
    // Each path part is searched for at any depth below the previous match, so "bg" is found
    // although "box" lies between. Plain "bg" gives the shallow one even though the deep one was
    // added first.
    EXPECT_EQ(root.findByLabel("menuObj1/bg"), deep);
    EXPECT_EQ(root.findByLabel<Sprite>("pan"), pan);
    EXPECT_EQ(root.findByLabel<Sprite>("bg"), nullptr);
    EXPECT_EQ(root.findByLabel("menuObj1/nothing"), nullptr);
    EXPECT_EQ(root.findByLabel("vCorn[12]/bg"), nullptr);
}
