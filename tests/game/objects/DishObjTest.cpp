#include <gtest/gtest.h>

#include <string>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/image/Bitmap.h"
#include "engine/render/RenderTexture.h"
#include "objects/EggObj.h"
#include "objects/HotdogObj.h"
#include "objects/PopCornObj.h"
#include "objects/SoupObj.h"
#include "support/GameHarness.h"

using objects::DishBase;

namespace {

constexpr int kDecoScene[4] = {2, 7, 10, 14};
const char* kDishLabel[4] = {"popCornObj", "hotdogObj", "eggObj", "soupObj"};

// A game at the decoration scene of `kind`, past the scene change's cover.
struct Deco {
    GameHarness h;
    explicit Deco(int kind, GameHarness::Options o = GameHarness::offline()) : h(std::move(o)) {
        h.startScene(kind, kDecoScene[kind]);
        h.advance(0.5);
    }
    DishBase& dish(int kind) { return h.find<DishBase>(kDishLabel[kind]); }
    template <class T = engine::DisplayObject>
    T& at(const std::string& path) {
        return h.find<T>(path);
    }
    int decoSounds(double from = 0) const {
        int n = 0;
        for (const auto& e : h.trace("sound"))
            if (e["bank"] == "game" && e["index"] == 4 && e["t"].get<double>() >= from - 1e-9) ++n;
        return n;
    }
    std::string frameOf(const engine::Image& img) const { return img.texture() ? img.texture()->name() : ""; }
};

GameHarness::Options withGpu() {
    GameHarness::Options o;
    o.gpu = true;
    return GameHarness::offline(o);
}

engine::Point centre(const engine::DisplayObject& o) {
    auto r = o.getBounds(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

TEST(DishObj, EachDishStacksItsLayersAsDrawn) {
    struct Case {
        int kind;
        std::vector<std::string> layers;  // the dish's children, bottom to top
        std::vector<std::string> deco;    // the decoration layer's
    };
    for (const Case& c : {Case{0, {"containerB", "renderImg", "decoObj", "containerF", "food"}, {"corn"}},
                          Case{1, {"stick", "renderImg", "decoObj", "food"}, {"hotdog", "sauce"}},
                          Case{2, {"containerB", "renderImg", "decoObj", "containerF", "food", "spoon"}, {"egg", "sauce"}},
                          Case{3, {"containerB", "renderImg", "decoObj", "containerF", "food", "spoon"},
                               {"soup", "vegetable"}}}) {
        Deco d(c.kind);
        auto& dish = d.dish(c.kind);
        ASSERT_TRUE(dish.visible());
        ASSERT_EQ(dish.numChildren(), int(c.layers.size())) << c.kind;
        for (int i = 0; i < dish.numChildren(); ++i) {
            auto* child = dish.getChildAt(i);
            EXPECT_EQ(child->label(), c.layers[size_t(i)]) << c.kind;
            bool touchable = child->label() == "renderImg" || child->label() == "decoObj";
            EXPECT_EQ(child->touchable(), touchable) << c.kind << " " << child->label();
        }
        auto& deco = dish.decoLayer();
        ASSERT_EQ(deco.numChildren(), int(c.deco.size()));
        for (int i = 0; i < deco.numChildren(); ++i) {
            EXPECT_EQ(deco.getChildAt(i)->label(), c.deco[size_t(i)]);
            EXPECT_FALSE(deco.getChildAt(i)->touchable());
        }
        auto& render = dish.renderImage();
        EXPECT_EQ(render.x(), 0);
        EXPECT_EQ(render.width(), 480);
        EXPECT_EQ(render.height(), 800);
        EXPECT_FALSE(dish.sideFood().visible());
        EXPECT_EQ(dish.sideFood().x(), 320);
        EXPECT_EQ(dish.sideFood().y(), 470);
        EXPECT_EQ(d.frameOf(dish.sideFood()), "deco3_00000");
    }
}
