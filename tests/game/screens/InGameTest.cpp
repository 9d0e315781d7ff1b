/*
 * Plays the in-game screen through the harness without a network or real waiting: scene order,
 * clearing, arrows, guide, background, sauce, replay and ad offers. A test usually enters a scene,
 * calls the screen or taps a button, advances the simulated clock, and then checks the display
 * objects and the trace of scenes, sounds and music. Many checks rest on one rule, that a cleared
 * scene moves on 2.2 s later, so the clock steps are chosen to stop just before or just after that
 * moment. Each game gets a fresh harness, since the trace keeps everything from its start.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "manager/SoundMgr.h"
#include "objects/GuideObj.h"
#include "support/GameHarness.h"

namespace {

constexpr float kQuarterTurn = float(std::numbers::pi / 2);
constexpr double kFrame = 1.0 / 60;

// A call scheduled `seconds` after `from` runs in the frame that reaches that time; the trace stamps
// events with the time at the start of their frame.
void expectAfter(double from, double stamped, double seconds) {
    // For a clear at 10.0 s and a delay of 2.2 s, stamps from about 12.183 to 12.2 pass: one frame
    // early is right, later is not. The 1e-9 absorbs rounding.
    EXPECT_GE(stamped, from + seconds - kFrame - 1e-9) << "from " << from;
    EXPECT_LE(stamped, from + seconds + 1e-9) << "from " << from;
}

// Gives every scene change since the game began, in order and with repeats, so a comparison with
// it also catches a scene entered twice.
std::vector<int> scenesOnTrace(const GameHarness& h) {
    std::vector<int> out;
    for (const auto& e : h.trace("scene")) out.push_back(e["n"].get<int>());
    return out;
}

// Looks for the scene among the last scenes of all kinds, so the caller need not know which kind
// is being played.
bool isDecorationScene(int scene) {
    for (int last : screens::InGame::LAST_SCENE)
        if (scene == last) return true;
    return false;
}

std::shared_ptr<engine::Texture> blankTexture(int w, int h) {
    auto source = std::make_shared<engine::TextureSource>();
    source->width = w;
    source->height = h;
    // Four bytes for each pixel, all 0xFF, make an opaque white picture. The cast comes first so
    // that the product is computed as size_t, not int.
    source->pixels.assign(std::size_t(w) * h * 4, 0xFF);
    return engine::Texture::fromSource(source);
}

}  // namespace

TEST(InGameTest, ChildrenFromBottomToTopInTheirPlaces) {
    GameHarness h(GameHarness::offline());
    h.enterGame();
    auto& g = h.inGame();
    const std::vector<std::string> order = {
        "bg",           "pomiObj",      "table",     "popCornObj", "hotdogObj",  "eggObj",    "soupObj",
        "choiceObj",    "menuObj1",     "menuObj2",  "menuObj3",   "menuObj4",   "menuObj5",  "menuObj6",
        "menuObj7",     "menuObj8",     "menuObj9",  "menuObj10",  "menuObj11",  "menuObj12", "menuObj13",
        "menuObj14",    "nextBtn",      "arrow[0]",  "arrow[1]",   "displayObj", "guideObj",  "effectClear",
        "endingScreen", "effectChange", "adfreeBtn", "clearShield"};
    // Has to stop the test on a mismatch: the loop below indexes the expected list by child number
    // and would run past its end if there were more children.
    ASSERT_EQ(g.numChildren(), int(order.size()));
    for (int i = 0; i < g.numChildren(); ++i) EXPECT_EQ(g.getChildAt(i)->label(), order[size_t(i)]) << i;

    struct Place {
        const char* label;
        float x, y;
    };
    for (auto p :
         {Place{"pomiObj", 115, -80}, Place{"table", 0, 180}, Place{"nextBtn", 350, 640}, Place{"guideObj", 0, 540},
          Place{"effectClear", 245, 300}, Place{"adfreeBtn", 425, 55}, Place{"bg", 240, 400}}) {
        auto* o = g.findByLabel(p.label);
        EXPECT_FLOAT_EQ(o->x(), p.x) << p.label;
        EXPECT_FLOAT_EQ(o->y(), p.y) << p.label;
    }
    EXPECT_FALSE(g.findByLabel("table")->touchable());
    for (const char* a : {"arrow[0]", "arrow[1]"}) {
        auto* arrow = g.findByLabel<engine::MovieClip>(a);
        EXPECT_FALSE(arrow->touchable());
        EXPECT_FALSE(arrow->isPlaying());
        EXPECT_FLOAT_EQ(arrow->fps(), 24);
    }

    // A game has started: scene 0 with the chef, the next button and the dishes hidden.
    EXPECT_EQ(g.currentScene(), 0);
    EXPECT_EQ(scenesOnTrace(h), std::vector<int>{0});
    EXPECT_TRUE(g.visible());
    EXPECT_TRUE(g.findByLabel("table")->visible());
    EXPECT_TRUE(g.findByLabel("choiceObj")->visible());
    for (const char* hidden : {"pomiObj", "nextBtn", "popCornObj", "hotdogObj", "eggObj", "soupObj"})
        EXPECT_FALSE(g.findByLabel(hidden)->visible()) << hidden;
    // timeOf gives a negative number when no entry matches, so this says that music 0 was started.
    EXPECT_GE(h.timeOf("music", {{"index", 0}}), 0);
}

// Each recipe from the snack choice to the ending: panels clear their scenes, the decoration scenes end
// with the next button, each move 2.2 s after its clear, and nothing after the ending.
TEST(InGameTest, EachKindRunsItsSceneChain) {
    // The row is the kind. Every chain opens with the snack choice, 0, and closes with the ending,
    // 15.
    const std::vector<std::vector<int>> chains = {
        {0, 1, 2, 15}, {0, 3, 4, 5, 6, 7, 15}, {0, 8, 9, 10, 15}, {0, 11, 12, 13, 14, 15}};
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        GameHarness h(GameHarness::offline());
        h.enterGame();
        auto& g = h.inGame();
        g.select(kind);
        EXPECT_EQ(g.kind(), kind);
        EXPECT_TRUE(g.findByLabel("pomiObj")->visible());
        while (g.currentScene() != screens::InGame::ENDING_SCENE) {
            const int scene = g.currentScene();
            EXPECT_EQ(g.findByLabel("nextBtn")->visible(), isDecorationScene(scene)) << "scene " << scene;
            // The wait matters for the decoration scenes, where the cover would otherwise take the
            // tap meant for the next button.
            h.advance(0.3);  // the transition cover has gone
            const double cleared = h.now();
            if (isDecorationScene(scene))
                h.tapOn("nextBtn");
            else
                g.clearScene();
            // Just past the 2.2 s delay, so that one scene change, and not two, falls into each
            // round.
            h.advance(2.3);
            // Ends the test instead of only noting the failure, because a scene that stays put
            // would keep this loop running forever.
            ASSERT_NE(g.currentScene(), scene) << "scene " << scene << " did not move on";
            expectAfter(cleared, h.timeOf("scene", {{"n", g.currentScene()}}), 2.2);
        }
        h.advance(5);
        EXPECT_EQ(scenesOnTrace(h), chains[size_t(kind)]);
        EXPECT_TRUE(g.findByLabel("endingScreen")->visible());
    }
}

TEST(InGameTest, NextButtonHidesAtItsFirstTouchAndTheEndingOpensWithTheRankSound) {
    GameHarness h(GameHarness::offline());
    h.startScene(0, 2);
    auto& g = h.inGame();
    h.advance(0.3);
    auto& next = h.find("nextBtn");
    ASSERT_TRUE(next.visible());
    // The position is read while the button is still up, and the touch is split into down and up
    // so that the checks between them show that the button reacts to the press, not to the
    // release.
    const auto at = h.centreOf("nextBtn");
    const double touched = h.now();
    h.down(at.x, at.y);
    EXPECT_FALSE(next.visible());
    EXPECT_TRUE(h.find("effectClear").visible());
    h.up(at.x, at.y);
    h.advance(4);
    EXPECT_EQ(scenesOnTrace(h), (std::vector<int>{0, 1, 2, 15}));
    const double ending = h.timeOf("scene", {{"n", 15}});
    expectAfter(touched, ending, 2.2);
    EXPECT_NEAR(h.timeOf("sound", {{"bank", "common"}, {"index", manager::SoundMgr::C_RANK}}) - ending, 0, 1e-9);
    EXPECT_EQ(g.currentScene(), 15);
}

TEST(InGameTest, NextButtonSwitchedOnTwiceStillClearsOnce) {
    GameHarness h(GameHarness::offline());
    h.startScene(2, 10);
    // Enters the same scene again, which switches the button on a second time. If that made one
    // tap clear twice, the trace would not end with a single 15.
    h.inGame().moveScene(10);
    h.advance(0.3);
    h.tapOn("nextBtn");
    h.advance(5);
    // startScene goes through the first scene of the kind, 8, and then jumps to 10, which is why 9
    // is absent.
    EXPECT_EQ(scenesOnTrace(h), (std::vector<int>{0, 8, 10, 10, 15}));
}

TEST(InGameTest, ClearSceneShowsAHappyFaceForTwoSeconds) {
    struct Case {
        double draw;
        int face;
    };
    // One draw picks between two happy faces: 0.2 gives frame 1, while 0.5 and 0.9 give frame 2.
    // The middle case pins down that exactly one half belongs to the second face.
    for (auto c : {Case{0.2, 1}, Case{0.5, 2}, Case{0.9, 2}}) {
        SCOPED_TRACE(c.draw);
        GameHarness h(GameHarness::offline());
        h.startScene(1, 3);
        h.advance(0.3);
        auto& face = h.find<engine::MovieClip>("pomiObj/face");
        auto& eyes = h.find<engine::MovieClip>("pomiObj/eyes");
        // Queued directly before the clear, after the scene has been set up and run, so that the
        // choice of the face is what takes this draw.
        h.context().random.feed({c.draw});
        h.inGame().clearScene();
        EXPECT_EQ(face.currentFrame(), c.face);
        EXPECT_FALSE(eyes.visible());
        // The steps bracket both delays: at 1.95 s the face is still happy, at 2.05 s it is plain
        // again with the scene unchanged, and at 2.25 s the next scene is there.
        h.advance(1.95);
        EXPECT_EQ(face.currentFrame(), c.face);
        h.advance(0.1);
        EXPECT_EQ(face.currentFrame(), 0);
        EXPECT_TRUE(eyes.visible());
        EXPECT_TRUE(eyes.isPlaying());
        EXPECT_EQ(h.inGame().currentScene(), 3);
        h.advance(0.2);
        EXPECT_EQ(h.inGame().currentScene(), 4);
    }
}

TEST(InGameTest, HintArrowsTurnAboutTheirTopLeftAndPlaySound14) {
    GameHarness h(GameHarness::offline());
    h.startScene(0, 1);
    auto& g = h.inGame();
    auto& a0 = h.find<engine::MovieClip>("arrow[0]");
    auto& a1 = h.find<engine::MovieClip>("arrow[1]");

    const double shown = h.now();
    // The angle is given in degrees and ends up on the clip in radians, 90 becoming pi / 2. The
    // call further down leaves it out and gets no rotation.
    g.showArrow(1, 450, 620, 90);
    EXPECT_TRUE(a1.visible());
    EXPECT_TRUE(a1.isPlaying());
    EXPECT_TRUE(a1.loop());
    EXPECT_EQ(a1.currentFrame(), 0);
    EXPECT_FLOAT_EQ(a1.rotation(), kQuarterTurn);
    EXPECT_FLOAT_EQ(a1.x(), 450);
    EXPECT_FLOAT_EQ(a1.y(), 620);
    // Turned clockwise about its top-left corner, it hangs to the left of (450, 620).
    auto b = a1.getBounds(nullptr);
    // With y pointing down, a quarter turn clockwise sends a point (x, y) of the clip to (-y, x).
    // A clip of w by h therefore covers x from 450 - h to 450 and y from 620 to 620 + w.
    EXPECT_NEAR(b.x + b.width, 450, 1e-3);
    EXPECT_NEAR(b.y, 620, 1e-3);
    EXPECT_FALSE(a0.visible());
    EXPECT_NEAR(h.timeOf("sound", {{"bank", "game"}, {"index", 14}}, shown), shown, 1e-9);

    h.advance(1);
    // A new starting time for the search, so that the sound of the first arrow, a second earlier,
    // cannot stand in for that of the second.
    const double later = h.now();
    g.showArrow(0, 240, 180);
    // Showing one arrow hides, stops and rewinds the other, so at most one of the two is up.
    EXPECT_FALSE(a1.visible());
    EXPECT_FALSE(a1.isPlaying());
    EXPECT_EQ(a1.currentFrame(), 0);
    EXPECT_TRUE(a0.visible());
    EXPECT_TRUE(a0.isPlaying());
    EXPECT_FLOAT_EQ(a0.rotation(), 0);
    EXPECT_FLOAT_EQ(a0.x(), 240);
    EXPECT_FLOAT_EQ(a0.y(), 180);
    EXPECT_NEAR(h.timeOf("sound", {{"bank", "game"}, {"index", 14}}, later), later, 1e-9);

    g.hideArrow();
    EXPECT_FALSE(a0.visible());
    EXPECT_FALSE(a0.isPlaying());
    g.showArrow(1, 10, 10);
    g.moveScene(2);  // a new scene takes the arrows away
    EXPECT_FALSE(a1.visible());
}

TEST(InGameTest, BackgroundIsCentredAndALandscapePictureTurned) {
    struct Case {
        int w, h;
        bool turned;
    };
    GameHarness h(GameHarness::offline());
    h.enterGame();
    auto& g = h.inGame();
    for (auto c : {Case{800, 480, true}, Case{480, 800, false}, Case{640, 640, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto texture = blankTexture(c.w, c.h);
        g.setBg(texture);
        // Each setBg has to put its image at index 0, below all other children, and the label
        // lookup further down must find that same image, not one left from the round before.
        auto* bg = dynamic_cast<engine::Image*>(g.getChildAt(0));
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->texture(), texture);
        EXPECT_EQ(g.findByLabel("bg"), bg);
        EXPECT_FLOAT_EQ(bg->pivotX(), std::floor(c.w / 2.f));
        EXPECT_FLOAT_EQ(bg->pivotY(), std::floor(c.h / 2.f));
        EXPECT_FLOAT_EQ(bg->x(), 240);
        EXPECT_FLOAT_EQ(bg->y(), 400);
        // The turn depends on width being greater than height, so the square 640 x 640 picture
        // stays upright.
        EXPECT_FLOAT_EQ(bg->rotation(), c.turned ? kQuarterTurn : 0.f);
        auto b = bg->getBounds(nullptr);
        EXPECT_NEAR(b.x + b.width / 2, 240, 1e-3);
        EXPECT_NEAR(b.y + b.height / 2, 400, 1e-3);
        if (c.turned) {
            // Turned about its centre (400, 240), which sits at (240, 400) on the stage, the 800 x
            // 480 picture fills the 480 x 800 stage exactly.
            EXPECT_NEAR(b.width, 480, 1e-3);
            EXPECT_NEAR(b.height, 800, 1e-3);
        }
    }
    const int before = g.numChildren();
    auto kept = blankTexture(480, 800);
    g.setBg(kept);
    g.unsetBg();
    EXPECT_EQ(g.numChildren(), before - 1);
    EXPECT_EQ(g.findByLabel("bg"), nullptr);
    EXPECT_EQ(kept.use_count(), 1);  // the image is gone, the texture is the caller's
    g.unsetBg();                     // nothing left to remove
    EXPECT_EQ(g.numChildren(), before - 1);

    g.initialize();  // a new game brings the standard background back, at the bottom
    EXPECT_EQ(g.getChildAt(0)->label(), "bg");
    EXPECT_EQ(g.findByLabel<engine::Image>("bg")->texture()->name(), "game0000");
}

TEST(InGameTest, SauceForwardsToTheDecorationPanelOnlyForHotdogAndEgg) {
    struct Case {
        int kind;
        const char* name;
        bool squeezes;
    };
    // Both the kind and the name decide: kinds 1 and 2 squeeze for deco6, kinds 0 and 3 do not,
    // and the last case shows that another name does nothing even for kind 1.
    for (auto c : {Case{1, "deco6", true}, Case{2, "deco6", true}, Case{0, "deco6", false}, Case{3, "deco6", false},
                   Case{1, "deco3", false}}) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.name);
        GameHarness h(GameHarness::offline());
        h.startScene(c.kind, screens::InGame::LAST_SCENE[c.kind]);
        // Kinds 0 and 3 get menuObj7 here too, which does no harm because the panel is looked up
        // only in the cases that squeeze.
        const std::string panel = c.kind == 2 ? "menuObj10" : "menuObj7";
        const double at = h.now();
        h.inGame().setDeco(c.name, 2);
        h.advance(0.1);
        // The squeeze starts with sound 17 and shows the bottle in the sauce's colour.
        EXPECT_EQ(h.timeOf("sound", {{"bank", "game"}, {"index", 17}}, at) >= 0, c.squeezes);
        if (c.squeezes) {
            EXPECT_EQ(h.find<engine::MovieClip>(panel + "/sauce").currentFrame(), 2);
        }
    }
}

TEST(InGameTest, ReplayAfterSoupStartsAgainWithTasteZero) {
    GameHarness h(GameHarness::offline());
    h.startScene(3, 11);
    auto& g = h.inGame();
    g.setTaste(2);
    // The chosen taste has to survive the scene changes of the same game; the new start further
    // down is what sets it back to 0.
    g.moveScene(12);
    g.moveScene(13);
    EXPECT_EQ(g.taste(), 2);
    // Separates the replay from the first start on the clock. Music 0 and scene 0 are already on
    // the trace from then, and the searches from `replay` on must find new entries.
    h.advance(1);
    const double replay = h.now();
    g.disposeTemporarily();
    EXPECT_FALSE(g.visible());
    g.initialize();
    EXPECT_TRUE(g.visible());
    EXPECT_EQ(g.taste(), 0);
    EXPECT_EQ(g.currentScene(), 0);
    EXPECT_FALSE(h.find("pomiObj").visible());
    EXPECT_FALSE(h.find("soupObj").visible());
    EXPECT_TRUE(h.find("choiceObj").visible());
    EXPECT_GE(h.timeOf("music", {{"index", 0}}, replay), replay);
    EXPECT_GE(h.timeOf("scene", {{"n", 0}}, replay), replay);
}

TEST(InGameTest, ChoosingASnackSendsTheGuideAwayAndDressesTheChef) {
    GameHarness h(GameHarness::offline());
    h.enterGame();
    auto& g = h.inGame();
    g.showGuide(0);
    h.advance(0.5);
    auto& con = h.find("guideObj/con");
    // At 0 the guide has slid in fully. Without this check the test could pass with a guide that
    // was never shown.
    EXPECT_FLOAT_EQ(con.y(), 0);
    g.select(2);
    h.advance(0.5);
    EXPECT_FLOAT_EQ(con.y(), objects::GuideObj::AWAY_Y);
    EXPECT_EQ(h.find<engine::MovieClip>("pomiObj/body").currentFrame(), 2);
    EXPECT_FALSE(h.find("choiceObj").visible());
    EXPECT_EQ(g.currentScene(), 8);

    g.select(7);  // not a snack: logged, nothing moves
    EXPECT_EQ(g.currentScene(), 8);
    // The ending, 15, is the last scene, so 16 is refused and the current scene stays, as with the
    // unknown snack above.
    g.moveScene(16);
    EXPECT_EQ(g.currentScene(), 8);
}

// The cover of a scene change and the celebration's shield keep touches from the scene underneath.
TEST(InGameTest, TouchesDuringTheTransitionAndTheCelebrationReachNothing) {
    GameHarness h(GameHarness::offline());
    h.startScene(1, 7);
    auto& next = h.find("nextBtn");
    EXPECT_TRUE(h.find("effectChange").visible());
    h.tapOn("nextBtn");  // under the cover
    // The button hides at its first touch, so its still being visible shows that the tap did not
    // get through the cover.
    EXPECT_TRUE(next.visible());
    h.advance(0.3);
    EXPECT_FALSE(h.find("effectChange").visible());

    h.inGame().clearScene();  // as a panel would, with the next button still up
    h.advance(0.4);
    // Taps four times, with t at 0.4, 0.8, 1.2 and 1.6, while the celebration is running. Had one
    // of them reached the button, it would be hidden.
    for (double t = 0.4; t < 1.7; t += 0.4) {
        h.tapOn("nextBtn");
        EXPECT_TRUE(next.visible()) << t;
        h.advance(0.3);
    }
    h.advance(1);
    // A single 15 at the end shows that the clear took effect once, whatever was tapped meanwhile.
    EXPECT_EQ(scenesOnTrace(h), (std::vector<int>{0, 3, 7, 15}));
}

// A hotdog game to its end, replay from the ending, then a popcorn game: nothing of the first is left.
TEST(InGameTest, ReplayFromTheEndingThenAnotherSnackLeavesNothingBehind) {
    GameHarness h(GameHarness::offline());
    h.startScene(1, 7);
    auto& g = h.inGame();
    h.advance(0.3);
    // The arrow and the guide are left up on purpose, as leftovers that the replay and the next
    // choice have to take away.
    g.showArrow(0, 100, 100);
    g.showGuide(0);
    h.tapOn("nextBtn");
    h.advance(2.3);
    // Stops here if the ending has not come, since the tap on its replay button would mean nothing
    // in another scene.
    ASSERT_EQ(g.currentScene(), 15);
    h.advance(2.5);
    const double replay = h.now();
    h.tapOn("endingScreen/replayBtn");
    h.advance(0.1);
    ASSERT_GE(h.timeOf("scene", {{"n", 0}}, replay), replay) << "the replay button did not restart the game";
    EXPECT_FALSE(h.find("endingScreen").visible());
    EXPECT_EQ(g.taste(), 0);
    for (const char* hidden :
         {"pomiObj", "nextBtn", "popCornObj", "hotdogObj", "eggObj", "soupObj", "arrow[0]", "arrow[1]", "menuObj7"})
        EXPECT_FALSE(h.find(hidden).visible()) << hidden;
    EXPECT_TRUE(h.find("table").visible());
    EXPECT_EQ(h.find<engine::Image>("bg").texture()->name(), "game0000");

    // Gives the choice cards time to slide in before one is tapped. Card 0 starts the popcorn
    // recipe, whose first scene is 1.
    h.advance(0.6);
    h.tapOn("choiceObj/card[0]");
    h.advance(0.6);
    EXPECT_EQ(g.currentScene(), 1);
    EXPECT_EQ(g.kind(), 0);
    EXPECT_EQ(h.find<engine::MovieClip>("pomiObj/body").currentFrame(), 0);
    EXPECT_EQ(h.find<engine::MovieClip>("pomiObj/hair").currentFrame(), 0);
    h.advance(0.3);  // the guide, shown in the last game, slides away with the choice
    EXPECT_FLOAT_EQ(h.find("guideObj/con").y(), objects::GuideObj::AWAY_Y);
    EXPECT_FALSE(h.find("hotdogObj").visible());
    EXPECT_FALSE(h.find("nextBtn").visible());
}

// An interstitial is offered at a game start and, with the server's probability, 2.2 s after a clear.
TEST(InGameTest, InterstitialOffersAtTheStartAndAfterAClear) {
    GameHarness h(GameHarness::offline());
    // Counts every readiness query since the start, so the expected numbers add up: 1 after the
    // game start, 2 after the clear.
    auto asked = [&] { return h.platform().calls("isInterstitialReady").size(); };
    h.enterGame();
    EXPECT_EQ(asked(), 1u);
    h.inGame().select(2);
    h.advance(1);
    h.context().random.feed({0.2, 0.01, 0.01, 0.01});  // the face, then draws that let the ad through
    h.inGame().clearScene();
    // Stops 0.05 s short of the delay and then steps 0.05 s past it, so the second offer is tied
    // to the scene change and not to the clear itself.
    h.advance(2.15);
    EXPECT_EQ(asked(), 1u);
    h.advance(0.1);
    EXPECT_EQ(asked(), 2u);
    EXPECT_EQ(h.inGame().currentScene(), 9);
}
