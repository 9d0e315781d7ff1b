#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/DisplayObject.h"
#include "objects/Props.h"
#include "support/GameHarness.h"

namespace {

// Every prop a finger drags, reached by tapping the scene's props in turn as a child would.
struct Dragged {
    int kind, scene;
    std::string prop;               // label path of the dragged prop
    std::vector<std::string> taps;  // props tapped, each when it takes touches, until the dragged one does
};

const std::vector<Dragged> kDragged = {
    {0, 1, "menuObj1/frypanObj/butter", {"menuObj1/power", "menuObj1/butter"}},
    {1,
     3,
     "menuObj3/paddle",
     {"menuObj3/milk", "menuObj3/wheat", "menuObj3/corn", "menuObj3/sugar", "menuObj3/pepper", "menuObj3/egg"}},
    {1, 4, "menuObj4/hotdog", {}},
    {1, 5, "menuObj5/hotdog", {}},
    {1, 6, "menuObj6/hotdog", {"menuObj6/power", "menuObj6/oil"}},
    {2, 8, "menuObj8/whisk", {"menuObj8/egg", "menuObj8/salt"}},
    {2, 9, "menuObj9/paddle", {"menuObj9/power", "menuObj9/oil", "menuObj9/bowlObj"}},
    {3, 11, "menuObj11/knife", {}},
    {3, 12, "menuObj12/paddle", {"menuObj12/power", "menuObj12/oil", "menuObj12/dish"}},
    {3, 13, "menuObj13/ladle", {"menuObj13/power", "menuObj13/butter", "menuObj13/water", "menuObj13/cream"}},
};

void PrintTo(const Dragged& d, std::ostream* os) { *os << d.prop; }

/// Plays the scene up to the dragged prop taking touches; false when it never does.
bool bringIn(GameHarness& h, const Dragged& d) {
    h.startScene(d.kind, d.scene);
    h.advance(0.5);
    auto& prop = h.find(d.prop);
    return h.runUntil(
        [&] {
            if (prop.touchable() && prop.visible()) return true;
            for (const auto& t : d.taps) {
                auto& o = h.find(t);
                if (o.touchable() && o.visible()) h.tapOn(t);
            }
            h.advance(0.1);
            return false;
        },
        30);
}

/// What a finger can take again: 60 units of the picture (all of a smaller one) across and down on the
/// stage above the banner strip, which covers the lowest 64 units.
void expectWithinReach(engine::DisplayObject& prop, const std::string& how) {
    const auto b = prop.getBounds(nullptr);
    const float across = std::min(b.right(), 480.f) - std::max(b.x, 0.f);
    const float down = std::min(b.bottom(), 736.f) - std::max(b.y, 0.f);
    EXPECT_GE(across, std::min(60.f, b.width) - 1e-3f) << how << ": " << b.x << ".." << b.right();
    EXPECT_GE(down, std::min(60.f, b.height) - 1e-3f) << how << ": " << b.y << ".." << b.bottom();
    // ... and some of the picture itself there, not only an empty corner of its box.
    bool picture = false;
    for (int i = 0; i <= 24 && !picture; ++i)
        for (int j = 0; j <= 24 && !picture; ++j) {
            const engine::Point p{std::clamp(b.x + b.width * i / 24, 0.f, 479.f),
                                  std::clamp(b.y + b.height * j / 24, 0.f, 735.f)};
            picture = prop.hitTest(prop.globalToLocal(p)) != nullptr;
        }
    EXPECT_TRUE(picture) << how << ": no point of the picture in reach";
}

class PropsTest : public ::testing::TestWithParam<Dragged> {
protected:
    void SetUp() override { ASSERT_TRUE(bringIn(h, GetParam())) << "the prop never took touches"; }
    engine::DisplayObject& prop() { return h.find(GetParam().prop); }
    engine::Point middle() {
        const auto b = prop().getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    GameHarness h{GameHarness::offline()};
};

// Taken by its far end and dragged to each edge and under the banner, the prop keeps a finger's width of its
// picture where a finger can take it again.
TEST_P(PropsTest, DraggedPropStaysOnTheStageAboveTheBanner) {
    enum Edge { Left, Right, Top, Bottom };
    const std::pair<Edge, const char*> edges[] = {
        {Left, "to the left edge"}, {Right, "to the right edge"}, {Top, "to the top"}, {Bottom, "under the banner"}};
    for (const auto& [edge, name] : edges) {
        if (!prop().touchable()) break;  // the moves on the way finished the step
        const auto b = prop().getBounds(nullptr);
        const float cx = std::clamp(b.x + b.width / 2, 10.f, 470.f), cy = std::clamp(b.y + b.height / 2, 10.f, 700.f);
        engine::Point from{cx, cy}, to{cx, cy};
        switch (edge) {
        case Left:
            from.x = std::min(b.right(), 480.f) - 5, to.x = 0;
            break;
        case Right:
            from.x = std::max(b.x, 0.f) + 5, to.x = 479;
            break;
        case Top:
            from.y = std::min(b.bottom(), 730.f) - 5, to.y = 0;
            break;
        case Bottom:
            from.y = std::max(b.y, 0.f) + 5, to.y = 799;
            break;
        }
        h.drag(from.x, from.y, to.x, to.y, 0.2);
        h.advance(0.1);
        if (prop().touchable()) expectWithinReach(prop(), name);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, PropsTest, ::testing::ValuesIn(kDragged),
                         [](const auto& info) { return "scene" + std::to_string(info.param.scene); });

// The drags that lost a prop for good.
TEST(PropsReach, TheDragsThatLostAProp) {
    const struct {
        Dragged scene;
        float x1, y1, x2, y2;
    } cases[] = {
        {kDragged[0], 312, 260, 0, 260},
        {kDragged[0], 264, 260, 240, 790},
        {kDragged[5], 310, 140, 310, 799},
        {kDragged[6], 240, 50, 240, 799},
    };
    for (const auto& c : cases) {
        GameHarness h(GameHarness::offline());
        ASSERT_TRUE(bringIn(h, c.scene));
        auto& prop = h.find(c.scene.prop);
        h.advance(0.5);  // the butter lands, the tool has arrived
        h.drag(c.x1, c.y1, c.x2, c.y2, 0.5);
        h.advance(0.1);
        const std::string how =
            c.scene.prop + " dragged to " + std::to_string(int(c.x2)) + "," + std::to_string(int(c.y2));
        expectWithinReach(prop, how);
        EXPECT_TRUE(prop.touchable()) << how;
    }
}

}  // namespace
