/*
 * Checks the cook, who is put together from four clips for body, face, eyes and hair. `init(kind)`
 * shows her and picks the costume by setting body and hair to the frame of that number;
 * `setEyes(mode)` then changes the face and shows or hides the blinking eyes. Each check sets up a
 * game of its own, so no expression carries over from one case to the next.
 */
#include <gtest/gtest.h>

#include "engine/display/MovieClip.h"
#include "objects/PomiObj.h"
#include "support/GameHarness.h"

namespace {

struct Chef {
    // The game is entered first, because `pomi()` and `part()` look up objects by label in the
    // running game.
    Chef() : h(GameHarness::offline()) { h.enterGame(); }
    objects::PomiObj& pomi() { return h.find<objects::PomiObj>("pomiObj"); }
    engine::MovieClip& part(const char* label) { return h.find<engine::MovieClip>(std::string("pomiObj/") + label); }
    GameHarness h;
};

}  // namespace

TEST(PomiObjTest, PartsInTheirPlacesAndHiddenUntilASnackIsChosen) {
    Chef c;
    struct Part {
        const char* label;
        float x, y;
        int frames;
    };
    for (auto p :
         {Part{"body", 0, 0, 4}, Part{"face", 59, 130, 3}, Part{"eyes", 53, 146, 2}, Part{"hair", -33, 5, 4}}) {
        auto& m = c.part(p.label);
        EXPECT_FLOAT_EQ(m.x(), p.x) << p.label;
        EXPECT_FLOAT_EQ(m.y(), p.y) << p.label;
        // At least this many frames are needed, as the kinds 0 to 3 index body and hair and the
        // faces run from 0 to 2. Extra frames do no harm.
        EXPECT_GE(m.numFrames(), p.frames) << p.label;
    }
    EXPECT_EQ(c.pomi().getChildIndex(&c.part("body")), 0);
    EXPECT_EQ(c.pomi().getChildIndex(&c.part("hair")), 3);
    EXPECT_FLOAT_EQ(c.part("eyes").fps(), 24);
    EXPECT_TRUE(c.part("eyes").loop());
    EXPECT_FALSE(c.part("eyes").isPlaying());
    EXPECT_FALSE(c.pomi().visible());
}

TEST(PomiObjTest, EachSnackHasItsCostume) {
    for (int kind = 0; kind < 4; ++kind) {
        Chef c;
        // Changes the face and hides the eyes beforehand, so the checks below prove that `init`
        // restores both.
        c.pomi().setEyes("g0");
        c.pomi().init(kind);
        EXPECT_TRUE(c.pomi().visible());
        EXPECT_EQ(c.pomi().type(), kind);
        EXPECT_EQ(c.part("body").currentFrame(), kind);
        EXPECT_EQ(c.part("hair").currentFrame(), kind);
        EXPECT_EQ(c.part("face").currentFrame(), 0);
        EXPECT_TRUE(c.part("eyes").visible());
        EXPECT_TRUE(c.part("eyes").isPlaying());
    }
}

TEST(PomiObjTest, FacesByMode) {
    struct Case {
        const char* mode;
        int face;
        bool eyes;
    };
    // From a happy face, so that a mode that leaves the face alone shows it.
    for (auto m : {Case{"d", 0, true}, Case{"g0", 1, false}, Case{"g1", 2, false}, Case{"smile", 2, false}}) {
        SCOPED_TRACE(m.mode);
        Chef c;
        c.pomi().init(1);
        // Lets the eyes blink for half a second, 12 frames at 24 a second, so the frame 0 expected
        // below comes from a reset and not from a clip that never ran.
        c.h.advance(0.5);
        c.pomi().setEyes("g1");
        c.pomi().setEyes(m.mode);
        EXPECT_EQ(c.part("face").currentFrame(), m.face);
        EXPECT_EQ(c.part("eyes").visible(), m.eyes);
        EXPECT_EQ(c.part("eyes").isPlaying(), m.eyes);
        EXPECT_EQ(c.part("eyes").currentFrame(), 0);  // blinking starts from the open eyes
    }
}

TEST(PomiObjTest, BlinkingLoopsAtTwentyFourFramesASecond) {
    Chef c;
    c.pomi().init(3);
    auto& eyes = c.part("eyes");
    const int n = eyes.numFrames();
    // Half a frame beyond a full round lands in the middle of frame 0, where rounding cannot tip
    // the result to a neighbour. With two frames that would be 2.5 / 24, about 0.104 s.
    c.h.advance(double(n) / 24 + 0.5 / 24);  // past the last frame's time: round again
    EXPECT_EQ(eyes.currentFrame(), 0);
    EXPECT_TRUE(eyes.isPlaying());
}
