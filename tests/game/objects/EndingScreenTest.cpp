/*
 * Drives the ending screen through button presses, taps and simulated time, then checks what it
 * shows, plays, saves and asks of the platform. Nearly all tests build an EndingFixture, whose
 * open() stands in for the sequencer and hands the screen a recording dish; the last one runs the
 * real sequencer instead. Presses go by field name, and results are read back as display state,
 * traces, platform calls, files or pixels. Tests that read the baked drawing or save a photo ask
 * for the GPU through withGpu(), while the live overlay is read from its own bitmap without it.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <span>

#include <gtest/gtest.h>

#include "EndingFixture.h"
#include "com/oru/util/OruUtil.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "engine/display/Texture.h"
#include "engine/render/RenderTexture.h"
#include "engine/storage/FileStore.h"
#include "objects/ColorObj.h"
#include "objects/PomiObj.h"

using objects::EndingScreen;

namespace {

GameHarness::Options withGpu() {
    GameHarness::Options o;
    o.gpu = true;
    return o;
}

// Adds to the arguments already in the options instead of replacing them, so it can wrap another
// set: the share test passes inKorean(withGpu()) and gets both.
GameHarness::Options inKorean(GameHarness::Options o = {}) {
    o.args.insert(o.args.end(), {"--locale", "ko-KR"});
    return o;
}

// The row shown outside drawing mode. replayBtn also stays up in drawing mode, at another place,
// so a check that this row is hidden there has to leave it out.
const char* kMainRow[] = {"replayBtn", "decoBtn", "loadBgBtn", "mailBtn", "photoBtn"};
const char* kToolRow[] = {"penBtn", "drawBtn", "stickerBtn", "eraserBtn", "eraseAllBtn"};

// Drops the alpha byte, so a transparent pixel and a black one can both come out as 0. Checks that
// a pixel is empty therefore look at getPixel() >> 24 instead.
std::uint32_t rgbAt(const engine::Bitmap& b, int x, int y) { return b.getPixel(x, y) & 0xFFFFFF; }

// Leaves room for blended edges: 0xFF0000 passes, white fails on its green and blue, and an empty
// pixel fails on its red.
bool reddish(std::uint32_t rgb) { return (rgb >> 16) > 0xC0 && ((rgb >> 8) & 0xFF) < 0x40 && (rgb & 0xFF) < 0x40; }

}  // namespace

// --- Opening -----------------------------------------------------------------------------------------

TEST(EndingScreen, ButtonsAndPicturesInEachLanguage) {
    // field is the label the button is found by and picture the start of its texture name. The two
    // differ for loadBgBtn, whose textures start with bgBtn.
    struct Button {
        const char* field;
        const char* picture;
        float x, y;
        bool pressedPicture;
    };
    const Button buttons[] = {
        {"replayBtn", "replayBtn", 1, 620, false},  {"decoBtn", "decoBtn", 97, 620, false},
        {"loadBgBtn", "bgBtn", 193, 620, false},    {"mailBtn", "mailBtn", 289, 620, false},
        {"photoBtn", "photoBtn", 385, 620, false},  {"penBtn", "penBtn", 5, 640, true},
        {"drawBtn", "drawBtn", 80, 640, true},      {"stickerBtn", "stickerBtn", 155, 640, true},
        {"eraserBtn", "eraserBtn", 230, 640, true}, {"eraseAllBtn", "eraseAllBtn", 305, 640, true},
    };
    for (bool ko : {true, false}) {
        SCOPED_TRACE(ko ? "ko" : "en");
        EndingFixture f(ko ? inKorean() : GameHarness::Options{});
        f.open();
        const std::string lang = ko ? "0000" : "0001";
        for (const Button& b : buttons) {
            auto& btn = f.button(b.field);
            EXPECT_EQ(btn.x(), b.x) << b.field;
            EXPECT_EQ(btn.y(), b.y) << b.field;
            if (b.pressedPicture) {
                // The number after the picture name means two things. For tool buttons 0000 is the
                // up state and 0001 the down state, in both languages. For the main row it picks
                // the language, so replayBtn0000 is Korean and replayBtn0001 English, and there is
                // no down picture.
                EXPECT_EQ(btn.upState()->name(), std::string(b.picture) + "0000") << b.field;
                EXPECT_EQ(btn.downState()->name(), std::string(b.picture) + "0001") << b.field;
            } else {
                EXPECT_EQ(btn.upState()->name(), b.picture + lang) << b.field;
                EXPECT_FALSE(btn.downState()) << b.field;
            }
        }
        EXPECT_EQ(f.h.find<engine::Image>("endingScreen/talkBox").texture()->name(), "talkBox" + lang);
        EXPECT_EQ(f.h.find<engine::Image>("endingScreen/eatTxt").texture()->name(), "eatTxt" + lang);
    }
}

TEST(EndingScreen, LayersFromTalkBoxToTheWhiteCover) {
    EndingFixture f;
    auto& e = *f.ending;
    std::vector<std::string> order;
    for (int i = 0; i < e.numChildren(); ++i) order.push_back(e.getChildAt(i)->label());
    // The order of children is the order of layers, so this list is a rule and not just an
    // inventory: the baked canvas lies under the live drawTest overlay, the buttons lie over both,
    // and the white cover qd comes last, over everything else in the ending.
    EXPECT_EQ(order, (std::vector<std::string>{"talkBox", "eatTxt", "canvas", "drawTest", "replayBtn", "decoBtn",
                                               "loadBgBtn", "mailBtn", "photoBtn", "penBtn", "drawBtn", "stickerBtn",
                                               "eraserBtn", "eraseAllBtn", "colorObj", "qd"}));
    EXPECT_FALSE(e.visible());
    auto& talk = f.h.find<engine::Image>("endingScreen/talkBox");
    EXPECT_EQ(talk.x(), 240);
    EXPECT_EQ(talk.y(), 110);
    // The pivot is the middle of the bubble's bottom edge, and it sits at (240, 110). When the
    // bubble scales, that point stays put and the rest shrinks towards it or grows out of it.
    EXPECT_EQ(talk.pivotX(), std::floor(talk.texture()->width() / 2));
    EXPECT_EQ(talk.pivotY(), talk.texture()->height());
    auto& eat = f.h.find<engine::Image>("endingScreen/eatTxt");
    EXPECT_EQ(eat.x(), 80);
    EXPECT_EQ(eat.y(), 380);
    // These pictures lie over things that must take touches. The cover qd is above every button,
    // and the canvas is above the dish, so a touchable one would swallow presses or bites.
    for (const char* untouchable : {"talkBox", "eatTxt", "canvas", "qd"})
        EXPECT_FALSE(f.h.find(std::string("endingScreen/") + untouchable).touchable()) << untouchable;
    // The ending lies above the dishes.
    auto& in = f.h.inGame();
    EXPECT_GT(in.getChildIndex(f.ending), in.getChildIndex(f.dish));
}

TEST(EndingScreen, OpeningFadesFromWhiteWithItsSoundsBubbleAndHint) {
    EndingFixture f;
    // Taken before open(), which itself runs a frame. The sounds below must carry exactly this
    // time, so they have to start inside init() and not a frame later.
    const double t0 = f.h.now();
    f.open();
    // Only "rendering" comes from the ending's own init(); the fixture's open() makes the other
    // two calls afterwards, as the sequencer would.
    EXPECT_EQ(f.dish->calls, (std::vector<std::string>{"rendering", "destroy", "setMoveEvent"}));
    EXPECT_NEAR(f.h.timeOf("sound", {{"bank", "game"}, {"index", 2}}, t0), t0, 1e-9);
    EXPECT_NEAR(f.h.timeOf("music", {{"index", 1}}, t0), t0, 1e-9);
    auto& qd = f.h.find("endingScreen/qd");
    auto& talk = f.h.find("endingScreen/talkBox");
    auto& eat = f.h.find("endingScreen/eatTxt");
    EXPECT_TRUE(qd.visible());
    EXPECT_GT(qd.alpha(), 0.5f);
    EXPECT_EQ(talk.scaleX(), 1);  // already at 1 the first time
    EXPECT_TRUE(eat.visible());
    for (const char* b : kMainRow) EXPECT_TRUE(f.button(b).visible()) << b;
    for (const char* b : kToolRow) EXPECT_FALSE(f.button(b).visible()) << b;
    EXPECT_FALSE(f.ending->drawingMode());
    EXPECT_FALSE(f.drawTest().touchable());

    // Waits only for what is left of the half second, since open() has already used up some of it.
    // The waits below count from t0 in the same way, so frames spent earlier do not shift the
    // moment that is checked.
    f.h.advance(0.5 - (f.h.now() - t0));
    EXPECT_EQ(qd.alpha(), 0);
    // Stops one frame short of 1.5 s, where the hint must still be up; the single frame that
    // follows must take it away. This pins the moment to one frame.
    f.h.advance(1.5 - (f.h.now() - t0) - 1.0 / 60);
    EXPECT_TRUE(eat.visible());
    f.h.frames(1);
    EXPECT_FALSE(eat.visible());
    f.h.advance(0.3);
    // Part of the way through closing, the bubble must still have some size, which tells a shrink
    // from a sudden disappearance. Another 0.3 s brings it to 0.
    EXPECT_GT(talk.scaleX(), 0.f);
    f.h.advance(0.3);
    EXPECT_EQ(talk.scaleX(), 0);

    // A later opening grows the bubble back from 0 with a back-out ease (it overshoots on the way).
    f.press("replayBtn");
    f.open();
    // The first ending left the bubble at scale 0, so one frame into the second opening it is
    // still small. The loop then follows it for 36 frames, 0.6 s, and keeps the largest scale
    // seen, because the overshoot above 1 is gone again by the end.
    EXPECT_LT(talk.scaleX(), 0.2f);
    float peak = 0;
    for (int i = 0; i < 36; ++i) {
        f.h.frames(1);
        peak = std::max(peak, talk.scaleX());
    }
    EXPECT_GT(peak, 1.f);
    EXPECT_EQ(talk.scaleX(), 1);
    EXPECT_TRUE(eat.visible());
}

// The bubble and hint are put away 1.5 s after opening even when the player replayed before then.
TEST(EndingScreen, HideTalkRunsAfterAnEarlyReplay) {
    EndingFixture f;
    f.open();
    f.press("replayBtn");
    EXPECT_FALSE(f.ending->visible());
    EXPECT_EQ(f.h.trace("scene").back()["n"], 0);
    // The replay has hidden the screen, but its timers must go on: 1.6 s passes the 1.5 s mark for
    // the hint, and 0.6 s more lets the bubble finish shrinking. Otherwise the next ending would
    // start with leftovers.
    f.h.advance(1.6);
    EXPECT_FALSE(f.h.find("endingScreen/eatTxt").visible());
    f.h.advance(0.6);
    EXPECT_EQ(f.h.find("endingScreen/talkBox").scaleX(), 0);
}

// --- Drawing mode ------------------------------------------------------------------------------------

TEST(EndingScreen, DrawingModeInAndOutAndTheSecondReplayPressReplays) {
    EndingFixture f(withGpu());
    f.open();
    f.press("decoBtn");
    EXPECT_TRUE(f.ending->drawingMode());
    // In drawing mode the replay button moves from x 1 to x 385, the place of the hidden photoBtn,
    // which leaves the left of the row to the tools.
    EXPECT_EQ(f.button("replayBtn").x(), 385);
    for (const char* b : {"decoBtn", "loadBgBtn", "mailBtn", "photoBtn"}) EXPECT_FALSE(f.button(b).visible()) << b;
    for (const char* b : kToolRow) EXPECT_TRUE(f.button(b).visible()) << b;
    auto& d = f.drawTest();
    EXPECT_TRUE(d.touchable());
    EXPECT_TRUE(d.canvasShown());
    EXPECT_EQ(d.type(), objects::DrawTest::BRUSH);

    f.h.drag(100, 200, 300, 200, 0.2);
    EXPECT_GT(EndingFixture::inked(d.canvas()), 0);

    f.press("replayBtn");  // leaves drawing mode only
    EXPECT_TRUE(f.ending->visible());
    EXPECT_FALSE(f.ending->drawingMode());
    EXPECT_EQ(f.button("replayBtn").x(), 1);
    for (const char* b : kMainRow) EXPECT_TRUE(f.button(b).visible()) << b;
    EXPECT_FALSE(d.canvasShown());
    EXPECT_FALSE(d.touchable());
    // The stroke ran from x 100 to 300 at y 200, so (200, 200) is its middle. Leaving drawing mode
    // has to move it from the overlay, now hidden, into the baked copy at the same place.
    auto baked = f.ending->bakedDrawing().toBitmap();
    EXPECT_TRUE(reddish(rgbAt(*baked, 200, 200))) << std::hex << baked->getPixel(200, 200);
    // Counted after the first press, so the check below shows that the second press alone changes
    // the scene, and does so once.
    const auto scenesBefore = f.h.trace("scene").size();

    f.press("replayBtn");
    EXPECT_FALSE(f.ending->visible());
    EXPECT_EQ(f.h.trace("scene").size(), scenesBefore + 1);
    EXPECT_EQ(f.h.trace("scene").back()["n"], 0);
}

TEST(EndingScreen, DrawingModeTouchesDrawAndNeverBite) {
    EndingFixture f;
    f.open();
    // In main mode the touch reaches the dish, which records one bite. The count must stay at 1
    // for as long as drawing mode is on, though the same point is tapped again.
    f.h.tap(240, 300);
    EXPECT_EQ(f.dish->bites.size(), 1u);

    f.press("decoBtn");
    f.h.tap(240, 300);
    f.h.drag(100, 400, 300, 450, 0.2);
    EXPECT_EQ(f.dish->bites.size(), 1u);
    EXPECT_GT(EndingFixture::inked(f.drawTest().canvas()), 0);

    // The photo and share buttons are hidden: where they were, the replay and tool buttons or the
    // drawing take the touch.
    for (const char* hidden : {"mailBtn", "photoBtn", "loadBgBtn"}) {
        // A hidden button keeps its position, so its centre can still be worked out and tapped.
        // What lies there now may open the chooser, or be the replay button and leave drawing
        // mode, so the lines below undo either one and the next round starts in drawing mode
        // again.
        const auto at = f.h.centreOf(std::string("endingScreen/") + hidden);
        f.h.tap(at.x, at.y);
        f.h.advance(0.2);
        if (f.h.find("colorObj").visible()) f.press("colorObj/backBtn");
        f.h.advance(0.2);
        if (!f.ending->drawingMode()) f.press("decoBtn");
    }
    EXPECT_TRUE(f.toasts().empty());
    EXPECT_TRUE(f.h.trace("file").empty());
    EXPECT_TRUE(f.h.platform().calls("pickPhoto").empty());
    EXPECT_EQ(f.dish->bites.size(), 1u);

    f.press("replayBtn");
    f.h.tap(240, 300);
    EXPECT_EQ(f.dish->bites.size(), 2u);
}

// The eraser and the chooser's closing take the baked copy away 0.1 s after the overlay comes back.
TEST(EndingScreen, UnbakingClearsTheBakedCopyATenthOfASecondLater) {
    EndingFixture f(withGpu());
    f.open();
    f.press("decoBtn");
    f.h.drag(100, 200, 300, 200, 0.2);
    f.press("drawBtn");  // bakes, hides the overlay, opens the chooser
    auto& d = f.drawTest();
    EXPECT_FALSE(d.canvasShown());
    EXPECT_TRUE(reddish(rgbAt(*f.ending->bakedDrawing().toBitmap(), 200, 200)));
    f.press("colorObj/backBtn");
    f.h.advance(0.1);
    // Both copies of the stroke exist at this moment: the overlay is already back and the baked
    // one has not gone yet. The overlap keeps the stroke from vanishing between the two steps. The
    // next 0.1 s passes the point where the baked copy is cleared.
    EXPECT_TRUE(d.canvasShown());
    EXPECT_TRUE(reddish(rgbAt(*f.ending->bakedDrawing().toBitmap(), 200, 200))) << "cleared too early";
    f.h.advance(0.1);
    EXPECT_EQ(f.ending->bakedDrawing().toBitmap()->getPixel(200, 200) >> 24, 0u);

    // Erase all empties the overlay at once.
    f.press("eraseAllBtn");
    EXPECT_EQ(EndingFixture::inked(d.canvas()), 0);
    // The eraser button erases from then on.
    f.h.drag(100, 300, 300, 300, 0.2);
    f.press("eraserBtn");
    EXPECT_EQ(d.type(), objects::DrawTest::ERASER);
    EXPECT_TRUE(d.canvasShown());
    // Retraces the stroke just drawn along y 300, so the alpha at its middle must fall back to 0.
    // A brush still in use would leave that pixel inked.
    f.h.drag(100, 300, 300, 300, 0.3);
    EXPECT_EQ(d.canvas().getPixel(200, 300) >> 24, 0u);
}

// The eraser, then Replay before its tenth of a second is up: Replay bakes the strokes, and the late clear
// must not wipe them from the screen and the next photo.
TEST(EndingScreen, ABakeAfterTheEraserKeepsTheStrokes) {
    EndingFixture f(withGpu());
    f.open();
    f.press("decoBtn");
    f.h.drag(100, 200, 300, 200, 0.2);
    f.press("eraserBtn");
    f.press("replayBtn");  // leaves drawing mode: bakes
    ASSERT_FALSE(f.ending->drawingMode());
    // Runs well past the tenth of a second after which the eraser's clear was due, so a stroke
    // found in the baked copy here has outlived it.
    f.h.advance(0.3);
    EXPECT_TRUE(f.h.find("endingScreen/canvas").visible());
    EXPECT_TRUE(reddish(rgbAt(*f.ending->bakedDrawing().toBitmap(), 200, 200)));
}

// --- Background photo --------------------------------------------------------------------------------

TEST(EndingScreen, PhotoFitCoversTheBackground) {
    struct Case {
        int w, h;
        double scale;
        int tw, th;
    };
    // The target is 800x480 for wide and square photos and 480x800 for tall ones, and the scale is
    // the larger of the two side ratios, so no strip stays uncovered. For 1600x600 the ratios are
    // 800/1600 = 0.5 and 480/600 = 0.8, giving 0.8; for 300x100 they are 2.67 and 4.8, giving 4.8,
    // so small photos are enlarged.
    for (Case c : {Case{1600, 600, 0.8, 800, 480}, Case{600, 1600, 0.8, 480, 800}, Case{1000, 1000, 0.8, 800, 480},
                   Case{800, 480, 1, 800, 480}, Case{480, 800, 1, 480, 800}, Case{4000, 3000, 0.2, 800, 480},
                   Case{300, 200, 800.0 / 300, 800, 480}, Case{300, 100, 4.8, 800, 480}}) {
        auto fit = EndingScreen::fitPhoto(c.w, c.h);
        EXPECT_DOUBLE_EQ(fit.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(fit.width, c.tw) << c.w << "x" << c.h;
        EXPECT_EQ(fit.height, c.th) << c.w << "x" << c.h;
    }
}

namespace {

// Three bands along the photo's longer side (for a square one, down it): green to 300 (or 500) pixels,
// red, then blue from 1000 on; what lies beyond the background's edge must not show.
std::filesystem::path bandedPhoto(const std::filesystem::path& dir, int w, int h, bool across) {
    engine::Bitmap b(w, h, false, 0xFF0000FF);
    // At the scale of 0.8 used for these photos, green ends at 500 * 0.8 = 400 in the background,
    // or at 300 * 0.8 = 240 for the square one. Red ends at 1000 * 0.8 = 800, exactly the far edge
    // of the long side.
    const int green = w == h ? 300 : 500;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int along = across ? x : y;
            b.setPixel(x, y, along < green ? 0xFF00FF00 : along < 1000 ? 0xFFFF0000 : 0xFF0000FF);
        }
    auto path = dir / ("photo" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    EXPECT_TRUE(b.savePNG(path.string()));
    return path;
}

// Reads the pixels the texture was made from, four bytes each and row by row, so it works without
// a GPU. The fourth byte is left out, and the result compares directly with 0xRRGGBB.
std::uint32_t texel(const engine::Texture& t, int x, int y) {
    const auto& s = *t.source();
    const std::uint8_t* p = &s.pixels[(std::size_t(y) * s.width + x) * 4];
    return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
}

}  // namespace

TEST(EndingScreen, PickedPhotosBecomeTheBackground) {
    struct Case {
        int w, h;
        bool across;
        int tw, th;
        bool turned;
        // Background pixels (in the target) and the band each shows.
        std::vector<std::tuple<int, int, std::uint32_t>> probes;
    };
    // The probes are texture positions, before any turn on the screen. They also show that the
    // photo is cut from its start and not its middle: x 600 in the first case is photo pixel 600 /
    // 0.8 = 750, which is red, while a centred cut would land on pixel 1050, in the blue.
    const Case cases[] = {
        {1600, 600, true, 800, 480, true, {{100, 240, 0x00FF00}, {600, 240, 0xFF0000}, {799, 240, 0xFF0000}}},
        {600, 1600, false, 480, 800, false, {{240, 100, 0x00FF00}, {240, 600, 0xFF0000}, {240, 799, 0xFF0000}}},
        {1000, 1000, false, 800, 480, true, {{400, 100, 0x00FF00}, {400, 400, 0xFF0000}, {799, 479, 0xFF0000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EndingFixture f;
        auto file = bandedPhoto(f.h.platform().dataDir(), c.w, c.h, c.across);
        // The square one by a path relative to the working folder, as --pick-photo may name it.
        f.h.platform().setPhotoPicker(true, (c.w == c.h ? std::filesystem::relative(file) : file).string());
        f.open();
        f.press("loadBgBtn");
        // The photo does not have to arrive in the same frame as the press, so this waits for it.
        // The background is looked up anew on each try, which also works if the image object
        // itself is replaced.
        ASSERT_TRUE(f.h.runUntil([&] { return f.h.find<engine::Image>("inGame/bg").texture()->name() == "photoBg"; }));
        auto& bg = f.h.find<engine::Image>("inGame/bg");
        EXPECT_EQ(f.h.inGame().getChildIndex(&bg), 0);
        EXPECT_EQ(bg.texture()->width(), c.tw);
        EXPECT_EQ(bg.texture()->height(), c.th);
        EXPECT_EQ(bg.x(), 240);
        EXPECT_EQ(bg.y(), 400);
        // A wide background is turned a quarter about its centre, so its 800 pixels run down the
        // 480x800 stage. A tall one already fits and stays upright.
        EXPECT_FLOAT_EQ(bg.rotation(), c.turned ? float(std::numbers::pi / 2) : 0.f);
        for (auto [x, y, rgb] : c.probes) EXPECT_EQ(texel(*bg.texture(), x, y), rgb) << x << "," << y;
        EXPECT_FALSE(f.h.find("inGame/pomiObj").visible());
        EXPECT_FALSE(f.h.find("inGame/table").visible());

        // Replay takes the photo away; the game starts over on the standard background.
        f.press("replayBtn");
        EXPECT_EQ(f.h.find<engine::Image>("inGame/bg").texture()->name(), "game0000");
        EXPECT_TRUE(f.h.find("inGame/table").visible());
    }
}

TEST(EndingScreen, UnusablePhotosAreRefusedAndChangeNothing) {
    EndingFixture f;
    const auto dir = f.h.platform().dataDir();
    ASSERT_TRUE(engine::FileStore::writeText(dir / "notes.png", "not a picture at all"));
    {
        // A PNG whose header claims 30000 × 30000 pixels.
        std::vector<std::uint8_t> png = {0x89, 'P',  'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0,    0, 0,
                                         13,   'I',  'H', 'D', 'R',  0,    0,    0x75, 0x30, 0, 0,
                                         0x75, 0x30, 8,   6,   0,    0,    0,    0,    0,    0, 0};
        // The bytes stop after the header and hold no picture data, so the expected reason "too
        // large" has to come from the claimed size alone, before any decoding.
        ASSERT_TRUE(engine::FileStore::write(dir / "huge.png", png));
    }
    {
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk when the next line stretches it to one byte over the limit, the smallest size that
        // must be refused.
        std::ofstream(dir / "big.jpg").put('\xFF');
        std::filesystem::resize_file(dir / "big.jpg", EndingScreen::MAX_PHOTO_BYTES + 1);
    }
    {
        // A photo cut short in its copy: libjpeg would fill the rest with grey.
        const auto whole =
            engine::FileStore::read(std::string(POMI_SOURCE_DIR) + "/fuzz/corpus/fuzz_picture/baseline-420-16x16.jpg");
        ASSERT_TRUE(whole);
        ASSERT_TRUE(engine::FileStore::write(dir / "cut.jpg", std::span(whole->data(), whole->size() * 3 / 4)));
    }
    struct Case {
        std::string file;
        std::string why;
    };
    for (const Case& c :
         {Case{"notes.png", "not a PNG or JPEG"}, Case{"huge.png", "too large"}, Case{"cut.jpg", "cut short"},
          Case{"big.jpg", "bytes, more than"}, Case{"missing.png", "not a readable file"}, Case{"", ""}}) {
        SCOPED_TRACE(c.file.empty() ? "cancelled" : c.file);
        f.open();
        // Kept as a pointer so that the check below notices a replaced image object, even one that
        // shows the same texture.
        auto* bg = &f.h.find<engine::Image>("inGame/bg");
        // The log grows from case to case. Reading from this mark on keeps an earlier refusal from
        // passing for this one.
        const auto logBefore = f.h.rt().logLines().size();
        f.h.platform().setPhotoPicker(true, c.file.empty() ? std::nullopt : std::optional((dir / c.file).string()));
        f.press("loadBgBtn");
        f.h.advance(0.5);
        EXPECT_EQ(&f.h.find<engine::Image>("inGame/bg"), bg);
        EXPECT_EQ(bg->texture()->name(), "game0000");
        EXPECT_TRUE(f.h.find("inGame/pomiObj").visible());
        EXPECT_TRUE(f.h.find("inGame/table").visible());
        bool logged = false;
        for (auto i = logBefore; i < f.h.rt().logLines().size(); ++i) {
            const auto& line = f.h.rt().logLines()[i];
            if (line.find("refused") != std::string::npos && line.find(c.why) != std::string::npos) logged = true;
        }
        // An empty file name stands for a cancelled picker, which must change nothing and also log
        // no refusal. Every real file must log one with its own reason.
        EXPECT_EQ(logged, !c.file.empty());
        // Goes back through replay and a new selection, so the next case opens its ending from a
        // running game.
        f.press("replayBtn");
        f.h.inGame().select(0);
        f.h.advance(0.5);
    }

    // Without photo browsing the button does nothing at all.
    f.h.platform().setPhotoPicker(false);
    f.open();
    // The cases above have already called the picker, so the record is emptied first; any
    // pickPhoto found afterwards would come from this press.
    f.h.platform().clearCalls();
    f.press("loadBgBtn");
    EXPECT_TRUE(f.h.platform().calls("pickPhoto").empty());
}

// --- Replay and the rating prompt --------------------------------------------------------------------

TEST(EndingScreen, ReplayLeavesNothingOfThisEnding) {
    EndingFixture f;
    f.open();
    f.press("decoBtn");
    f.h.drag(100, 200, 300, 200, 0.2);
    f.press("replayBtn");
    f.press("replayBtn");
    EXPECT_FALSE(f.ending->visible());
    // The last thing the dish hears is to drop its touch listener. Without that, the tap further
    // down, in the new game, would still count as a bite.
    EXPECT_EQ(f.dish->calls.back(), "removeMoveEvent");
    EXPECT_EQ(EndingFixture::inked(f.drawTest().canvas()), 0);
    EXPECT_FALSE(f.drawTest().visible());
    EXPECT_FALSE(f.h.find("canvasHolder").visible());
    EXPECT_TRUE(f.h.inGame().visible());
    EXPECT_EQ(f.h.inGame().currentScene(), 0);
    EXPECT_NEAR(f.h.timeOf("music", {{"index", 0}}, f.h.now() - 0.1), f.h.now() - 1.0 / 60, 0.05);
    // The dish bites no more.
    f.h.inGame().select(0);
    f.h.advance(0.5);
    f.h.tap(240, 300);
    EXPECT_TRUE(f.dish->bites.empty());

    // A second ending opens in main mode.
    f.open();
    EXPECT_FALSE(f.ending->drawingMode());
    EXPECT_EQ(f.button("replayBtn").x(), 1);
    for (const char* b : kMainRow) EXPECT_TRUE(f.button(b).visible()) << b;
}

TEST(EndingScreen, RatingPromptUntilThePlayerSaysYes) {
    for (bool ko : {false, true}) {
        SCOPED_TRACE(ko ? "ko" : "en");
        EndingFixture f(ko ? inKorean() : GameHarness::Options{});
        auto& random = f.h.rt().random();
        // Plays one ending and presses replay while up to 200 random draws in a row all give the
        // same value, so the result does not depend on which of them the prompt uses. The new
        // selection afterwards makes the game ready for the next call.
        auto replay = [&](double draw) {
            f.open();
            random.feed(std::vector<double>(200, draw));
            f.press("replayBtn");
            random.seed(1);
            f.h.inGame().select(0);
            f.h.advance(0.5);
        };
        const auto marker = f.h.platform().dataDir() / EndingScreen::SCORE_BOARD_FILE;

        // The bound is strict: a draw of 0.2 does not ask and 0.19 does.
        replay(0.2);  // not below 0.2
        EXPECT_TRUE(f.h.platform().pendingAlerts().empty());

        replay(0.19);
        auto alerts = f.h.platform().pendingAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        if (ko) {
            EXPECT_EQ(alerts[0].title, "평가하기");
            EXPECT_EQ(alerts[0].message, "게임을 재미있게 하셨으면 좋은 평가 주시고 가세요~");
            EXPECT_EQ(alerts[0].firstButton, "네");
            EXPECT_EQ(alerts[0].secondButton, "아니오");
        } else {
            EXPECT_EQ(alerts[0].title, "Rate & review");
            EXPECT_EQ(alerts[0].message, "Did you have fun games? Rate please~");
            EXPECT_EQ(alerts[0].firstButton, "NO");
            EXPECT_EQ(alerts[0].secondButton, "YES");
        }
        // The languages place the buttons in opposite order: yes is the first one in Korean and
        // the second in English. So 1 - yes is the no button in both.
        const int yes = ko ? 0 : 1;
        f.h.platform().answerAlert(1 - yes);  // no
        f.h.frames(1);
        // A no leaves no marker file behind, and so the next low draw asks again. Yes writes the
        // marker, after which even a draw of 0.0 stays silent.
        EXPECT_FALSE(engine::FileStore::exists(marker));
        EXPECT_TRUE(f.h.platform().calls("openUrl").empty());

        replay(0.0);
        ASSERT_EQ(f.h.platform().pendingAlerts().size(), 1u) << "asked again after no";
        f.h.platform().answerAlert(yes);
        f.h.frames(1);
        EXPECT_EQ(engine::FileStore::read(marker), (std::optional<engine::FileStore::Bytes>({0x00, 0x01, 0x31})));
        auto urls = f.h.platform().calls("openUrl");
        ASSERT_EQ(urls.size(), 1u);
        EXPECT_EQ(urls[0].args["url"], "market://details?id=air.com.oru.PomiKitchen");

        replay(0.0);
        EXPECT_TRUE(f.h.platform().pendingAlerts().empty()) << "asked again after yes";
    }
}

TEST(EndingScreen, NoRatingPromptInADebugBuild) {
    EndingFixture f;
    // This flag is shared by all tests in the process, so it is set back at the end. The checks in
    // between are EXPECTs, which carry on after a failure; an ASSERT would return early and leave
    // the flag on for later tests.
    Main::debug = true;
    f.open();
    // Draws of 0.0 would bring up the prompt in a normal build, so its absence here is due to the
    // debug flag and not to luck.
    f.h.rt().random().feed(std::vector<double>(200, 0.0));
    f.press("replayBtn");
    EXPECT_TRUE(f.h.platform().pendingAlerts().empty());
    Main::debug = false;
}

// --- Photos and sharing ------------------------------------------------------------------------------

namespace {
std::vector<std::filesystem::path> photosIn(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    // With an error code passed in, a folder that does not exist gives an empty list instead of an
    // exception. Tests that expect no photo at all depend on this.
    for (auto& e : std::filesystem::directory_iterator(root / "ROZIVEDID", ec)) out.push_back(e.path());
    return out;
}
}  // namespace

TEST(EndingScreen, PhotoIsSavedWithoutTheMainRowAndWithBitesAndStrokes) {
    EndingFixture f(withGpu());
    f.open();
    f.h.advance(0.6);   // the white cover has gone
    f.h.tap(240, 300);  // a bite
    f.press("decoBtn");
    f.h.drag(100, 200, 300, 200, 0.2);
    f.press("replayBtn");  // bakes the stroke

    f.h.platform().clearCalls();
    f.press("photoBtn");
    // The name is the harness clock in milliseconds. It is a device path, so externalPath() has to
    // map it to a real file before the photo can be loaded.
    const std::string path = "/sdcard/ROZIVEDID/1700000000000.png";
    EXPECT_EQ(f.toasts(), std::vector<std::string>{"File saved! " + path});
    auto scans = f.h.platform().calls("MediaScan");
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_EQ(scans[0].args["args"][0], path);
    auto file = f.h.platform().externalPath(path);
    ASSERT_TRUE(file);
    auto photo = engine::Bitmap::load(file->string());
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width(), 480);
    EXPECT_EQ(photo->height(), 800);
    for (const char* b : kMainRow) EXPECT_TRUE(f.button(b).visible()) << b << " left hidden";

    EXPECT_EQ(rgbAt(*photo, 240, 300), 0x000000u) << "the bite";
    EXPECT_TRUE(reddish(rgbAt(*photo, 200, 200))) << "the baked stroke " << std::hex << photo->getPixel(200, 200);

    // The photo is the picture with the main row hidden, not the one on the screen.
    auto& stage = f.h.rt().stage();
    auto capture = [&] { return com::oru::util::OruUtil::captureStage(f.h.context().renderer, stage, 0, 0, 480, 800); };
    auto withRow = capture();
    for (const char* b : kMainRow) f.button(b).setVisible(false);
    auto withoutRow = capture();
    for (const char* b : kMainRow) f.button(b).setVisible(true);
    // Gives the smallest box around all pixels that differ, and an empty one when the pictures are
    // equal. It walks over the size of the first picture, so both must be the same size.
    auto differ = [](const engine::Bitmap& a, const engine::Bitmap& b) {
        engine::Rect box;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.getPixel(x, y) != b.getPixel(x, y))
                    box = box.empty() ? engine::Rect{float(x), float(y), 1, 1} : box.united({float(x), float(y), 1, 1});
        return box;
    };
    auto same = differ(*photo, *withoutRow);
    if (const char* dir = std::getenv("ENDING_SHOTS")) {
        photo->savePNG(std::string(dir) + "/photo.png");
        withoutRow->savePNG(std::string(dir) + "/without-row.png");
        withRow->savePNG(std::string(dir) + "/with-row.png");
    }
    EXPECT_TRUE(same.empty()) << same.x << "," << same.y << " " << same.width << "x" << same.height;
    auto row = differ(*photo, *withRow);
    // The main row starts at y 620, so a difference above that line would mean that something else
    // changed too. The check for an empty box makes sure that hiding the row matters to the
    // picture at all.
    EXPECT_GE(row.y, 620) << "only the main row differs";
    EXPECT_FALSE(row.empty());

    // A second save in the same millisecond, and one after the clock stepped back, take the next free
    // number: the photo already saved stays as it was.
    f.h.tap(100, 500);
    // The new bite at (100, 500) makes the second photo differ from the first at that pixel, so an
    // overwritten first file would show up below.
    f.press("photoBtn");
    EXPECT_EQ(photosIn(f.h.platform().externalRoot()).size(), 2u);
    EXPECT_EQ(rgbAt(*engine::Bitmap::load(file->string()), 100, 500), rgbAt(*photo, 100, 500)) << "not replaced";
    auto second = engine::Bitmap::load(f.h.platform().externalPath("/sdcard/ROZIVEDID/1700000000001.png")->string());
    ASSERT_TRUE(second);
    EXPECT_EQ(rgbAt(*second, 100, 500), 0x000000u);
    // The clock goes back to a number still free, which the first save takes. The second save
    // starts from the same number and finds it and the next two in use, so it ends at
    // 1700000000002. That makes four files.
    f.h.platform().setTimeMillis(1699999999999);
    EXPECT_EQ(f.ending->startCapture(), "/sdcard/ROZIVEDID/1699999999999.png");
    EXPECT_EQ(f.ending->startCapture(), "/sdcard/ROZIVEDID/1700000000002.png");
    EXPECT_EQ(photosIn(f.h.platform().externalRoot()).size(), 4u);
    const auto toasts = f.toasts();
    EXPECT_EQ(toasts.back(), "File saved! /sdcard/ROZIVEDID/1700000000002.png");
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "File save failed!"), 0);
}

TEST(EndingScreen, ShareSavesFirstThenOpensTheChooser) {
    for (bool ko : {false, true}) {
        SCOPED_TRACE(ko ? "ko" : "en");
        EndingFixture f(ko ? inKorean(withGpu()) : withGpu());
        f.open();
        f.h.platform().clearCalls();
        f.press("mailBtn");
        std::vector<std::string> order;
        // Calls come back in the order they were made. Keeping just these two names shows that the
        // toast for the saved file comes before the chooser opens.
        for (auto& c : f.h.platform().calls())
            if (c.name == "toast" || c.name == "ShareImage") order.push_back(c.name);
        EXPECT_EQ(order, (std::vector<std::string>{"toast", "ShareImage"}));
        auto share = f.h.platform().calls("ShareImage");
        ASSERT_EQ(share.size(), 1u);
        EXPECT_EQ(share[0].args["args"],
                  (nlohmann::json{"/sdcard/ROZIVEDID/1700000000000.png", ko ? "공유" : "SHARE", "", ""}));
        EXPECT_EQ(photosIn(f.h.platform().externalRoot()).size(), 1u);
    }
}

TEST(EndingScreen, DebugBuildPhotoButtonDoesNothingButShareStillSaves) {
    EndingFixture f(withGpu());
    Main::debug = true;
    f.open();
    f.press("photoBtn");
    EXPECT_TRUE(f.toasts().empty());
    EXPECT_TRUE(photosIn(f.h.platform().externalRoot()).empty());
    // Sharing needs a file to hand over, so this button saves one in a debug build as well, with
    // its toast, while photoBtn leaves no trace.
    f.press("mailBtn");
    EXPECT_EQ(f.toasts().size(), 1u);
    EXPECT_EQ(f.h.platform().calls("ShareImage").size(), 1u);
    EXPECT_EQ(photosIn(f.h.platform().externalRoot()).size(), 1u);
    Main::debug = false;
}

TEST(EndingScreen, AFailedWriteToastsAndSharesNothing) {
    EndingFixture f(withGpu());
    // A file where the photo folder should be: the folder cannot be made.
    ASSERT_TRUE(engine::FileStore::writeText(f.h.platform().externalRoot() / "ROZIVEDID", "in the way"));
    f.open();
    EXPECT_EQ(f.ending->startCapture(), "");
    f.press("mailBtn");
    // An empty path means the save failed. There is one toast for the direct call and one for the
    // press of mailBtn, which must then stop before sharing.
    EXPECT_EQ(f.toasts(), (std::vector<std::string>{"File save failed!", "File save failed!"}));
    EXPECT_TRUE(f.h.platform().calls("ShareImage").empty());
    EXPECT_TRUE(f.h.platform().calls("MediaScan").empty());
    // The row is hidden while the picture is taken, so it has to come back on the failing path
    // too.
    for (const char* b : kMainRow) EXPECT_TRUE(f.button(b).visible()) << b;
}

TEST(EndingScreen, NoFreeNameIsAFailedSave) {
    EndingFixture f(withGpu());
    const auto dir = f.h.platform().externalRoot() / "ROZIVEDID";
    std::filesystem::create_directories(dir);
    // Takes every number the search may try, counting up from the harness clock, so the search has
    // to give up instead of finding a later name.
    for (int i = 0; i < EndingScreen::MAX_PHOTO_NAMES; ++i)
        std::ofstream(dir / (std::to_string(1700000000000 + i) + ".png")) << "someone else's";
    f.open();
    EXPECT_EQ(f.ending->startCapture(), "");
    EXPECT_EQ(f.toasts(), (std::vector<std::string>{"File save failed!"}));
    std::ifstream first(dir / "1700000000000.png");
    // Running out of names must not end in overwriting: the first file still holds what was put
    // there.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), "someone else's");
}

// --- Through the sequencer ---------------------------------------------------------------------------

TEST(EndingScreen, SceneFifteenOpensItOnTheKindsDish) {
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        GameHarness h(GameHarness::offline());
        h.startScene(kind, 15);
        auto& e = h.find<EndingScreen>("endingScreen");
        EXPECT_TRUE(e.visible());
        EXPECT_EQ(e.kind(), kind);
        EXPECT_TRUE(h.find("endingScreen/replayBtn").visible());
    }
}
