/*
 * Plays the guide's slide in an offline game, once per locale, through the running game's
 * showGuide and hideGuide. The position is read from the con child, which stands at 0 in view and
 * at 300 when away. Visibility is read from the guide itself, because sliding away leaves it
 * visible. The steps share one harness clock and each starts where the last ended, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "objects/GuideObj.h"
#include "support/GameHarness.h"

TEST(GuideObjTest, SlidesUpWithTheMessageAndAwayAgain) {
    // The second value is the frame the text clip has to show for that locale: 0 for ko-KR, 1 for
    // en-US.
    for (auto [locale, frame] : {std::pair{"ko-KR", 0}, std::pair{"en-US", 1}}) {
        SCOPED_TRACE(locale);
        GameHarness h(GameHarness::offline(GameHarness::Options{.args = {"--locale", locale}}));
        h.startScene(3, 11);
        auto& guide = h.find<objects::GuideObj>("guideObj");
        auto& con = h.find("guideObj/con");
        EXPECT_FALSE(guide.visible());

        struct Part {
            const char* label;
            float x, y;
            bool touchable;
        };
        for (auto p : {Part{"guideObj/pomi", 10, 0, false}, Part{"guideObj/bubble", 190, 40, true},
                       Part{"guideObj/txt", 238, 65, true}}) {
            auto& o = h.find(p.label);
            EXPECT_FLOAT_EQ(o.x(), p.x) << p.label;
            EXPECT_FLOAT_EQ(o.y(), p.y) << p.label;
            EXPECT_EQ(o.touchable(), p.touchable) << p.label;
        }

        h.inGame().showGuide(0);
        EXPECT_TRUE(guide.visible());
        EXPECT_EQ(guide.index(), 0);
        EXPECT_EQ(h.find<engine::MovieClip>("guideObj/txt").currentFrame(), frame);
        EXPECT_FLOAT_EQ(con.y(), 300);
        // Half of the 0.3 s slide, where even speed would stand at 150.
        h.advance(0.15);
        EXPECT_GT(con.y(), 0);
        EXPECT_LT(con.y(), 150);  // eased out: most of the way in half the time
        h.advance(0.15);
        EXPECT_FLOAT_EQ(con.y(), 0);

        h.inGame().hideGuide();
        h.advance(0.3);
        EXPECT_FLOAT_EQ(con.y(), 300);
        EXPECT_TRUE(guide.visible());  // only out of sight

        h.inGame().hideGuide();  // a second hide brings it back into view first
        EXPECT_FLOAT_EQ(con.y(), 0);
        h.advance(0.3);
        EXPECT_FLOAT_EQ(con.y(), 300);
    }
}
