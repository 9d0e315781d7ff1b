#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Timeline.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60;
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
    s.wait(0.8).then([&] { note("butter"); });
    s.tween(*lid, 0.3).to(TweenProp::Y, 300).onStart([&] { note("lid starts"); }).onComplete([&] { note("lid down"); });
    s.with(*lid, 0.5).to(TweenProp::Alpha, 0.5f);
    s.then([&] { note("pop"); });
    tl.at(0, [&] { note("next frame"); });
    EXPECT_DOUBLE_EQ(s.cursor(), 1.1);

    for (frame = 1; frame <= 120; ++frame) j.advanceTime(kFrame);
    // Within one frame the tweens step before the delayed calls run.
    const std::vector<std::pair<std::string, int>> expected{{"next frame", 1},
                                                            {"lid starts", frameOf(0.8)},
                                                            {"butter", frameOf(0.8)},
                                                            {"lid down", frameOf(1.1)},
                                                            {"pop", frameOf(1.1)}};
    EXPECT_EQ(log, expected);
    EXPECT_FLOAT_EQ(lid->y(), 300);
    EXPECT_FLOAT_EQ(lid->alpha(), 0.5f);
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
    EXPECT_EQ(root.findByLabel("menuObj1/bg"), deep);
    EXPECT_EQ(root.findByLabel<Sprite>("pan"), pan);
    EXPECT_EQ(root.findByLabel<Sprite>("bg"), nullptr);
    EXPECT_EQ(root.findByLabel("menuObj1/nothing"), nullptr);
    EXPECT_EQ(root.findByLabel("vCorn[12]/bg"), nullptr);
}
