#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "com/oru/ContactMgr.h"
#include "com/oru/util/OruUtil.h"
#include "engine/core/Random.h"
#include "engine/display/Quad.h"
#include "engine/image/Bitmap.h"
#include "engine/platform/NativeExtension.h"
#include "support/GameHarness.h"

using com::oru::ContactMgr;
using com::oru::util::OruUtil;

TEST(OruUtilShuffle, SwapsPairsOfIndependentlyDrawnIndices) {
    engine::Random random;
    std::vector<int> one = {7};
    random.feed({0.9, 0.1});
    OruUtil::shuffle(one, random);
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_EQ(random.queued(), 2u) << "a list of one draws nothing";

    // n = 4: four swaps of (floor(r1 * 4), floor(r2 * 4)).
    std::vector<char> list = {'a', 'b', 'c', 'd'};
    // Seeding has to empty the queue too: the two values left over from the list of one would
    // otherwise be drawn first and shift every pair.
    random.seed(1);
    // Traced from a b c d: swapping 0 and 3 gives d b c a, 2 with 2 changes nothing, 1 with 2
    // gives d c b a, and 3 with 0 gives a c b d. An index comes from rounding down, so 0.99 * 4 =
    // 3.96 picks 3.
    random.feed({0.0, 0.99, /*swap 0,3*/ 0.5, 0.5, /*no-op*/ 0.3, 0.6, /*swap 1,2*/ 0.75, 0.0 /*swap 3,0*/});
    OruUtil::shuffle(list, random);
    EXPECT_EQ(list, (std::vector<char>{'a', 'c', 'b', 'd'}));
    EXPECT_EQ(random.queued(), 0u);
}

TEST(OruUtilCapture, BeyondTheViewportStaysWhite) {
    GameHarness::Options o;
    o.gpu = true;
    GameHarness h(o);
    h.advance(0.2);
    auto& stage = h.context().stage;
    auto* red = stage.make<engine::Quad>(480.f, 800.f, 0xFF0000);
    h.frames(1);
    // The 200 × 200 area starts at (400, 700), so only its first 80 columns and 100 rows lie on
    // the 480 × 800 stage. Pixel (10, 10) is stage point (410, 710) and red; pixel (150, 150)
    // would be (550, 850), outside, and stays white.
    auto shot = OruUtil::captureStage(h.context().renderer, stage, 400, 700, 200, 200);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 200);
    EXPECT_EQ(shot->height(), 200);
    EXPECT_EQ(shot->getPixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(shot->getPixel(150, 150), 0xFFFFFFFFu);
    red->removeFromParent();
    // Without a renderer there is nothing to read from, and the answer is null instead of a white
    // picture.
    EXPECT_EQ(OruUtil::captureStage(nullptr, stage, 0, 0, 10, 10), nullptr);
}

TEST(ContactMgrTest, AnswersComeFromTheNativeSide) {
    GameHarness h;  // Main binds the manager
    auto& contact = ContactMgr::getInstance();
    ASSERT_TRUE(contact.hasContext());
    EXPECT_EQ(contact.getDp(), 480) << "a 480 × 800 window at 160 dpi";
    contact.toastMsg("저장되었습니다");
    EXPECT_EQ(h.trace("toast").back()["text"], "저장되었습니다");
    EXPECT_FALSE(contact.isInstalledApp("air.com.oru.NotThere"));
    h.platform().apps().setApps({{"air.com.oru.PomiBakery", true, false}});
    EXPECT_TRUE(contact.isInstalledApp("air.com.oru.PomiBakery"));
    EXPECT_FALSE(contact.isRunningApp("air.com.oru.PomiBakery"));
}

TEST(ContactMgrTest, SecondConstructionIsRefused) {
    ContactMgr::getInstance();
    EXPECT_THROW(ContactMgr second, std::runtime_error);
}

TEST(ContactMgrTest, AnswersOfTheWrongTypeCountAsFailures) {
    // A native side that answers every call with a text.
    struct TextOnly : engine::NativeExtension {
        TextOnly() : NativeExtension(ContactMgr::EXTENSION_ID) {}
        // The text "1" looks like a usable number or truth value, so the test also shows that the
        // manager does not convert it: the density becomes 0, not 1, and the app queries become
        // false.
        engine::NativeValue handle(const std::string&, const Args&) override { return "1"; }
    };
    GameHarness::Options o;
    o.setUp = [](engine::FakePlatform& p) { p.registerExtension(std::make_unique<TextOnly>()); };
    GameHarness h(o);
    h.advance(0.2);
    auto& contact = ContactMgr::getInstance();
    EXPECT_EQ(contact.getDp(), 0);
    EXPECT_EQ(h.game()->adMaskY(), 64) << "a density of 0 takes the 64-unit strip";
    EXPECT_FALSE(contact.isInstalledApp("air.com.oru.PomiBakery"));
    EXPECT_FALSE(contact.isRunningApp("air.com.oru.PomiBakery"));
    EXPECT_FALSE(contact.startApp("air.com.oru.PomiBakery"));
}
