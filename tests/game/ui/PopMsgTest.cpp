/*
 * Tests the message pop-up from three sides: its behaviour in a running game, its wording through
 * messageFor() alone, and the place of its text on real screenshots. In the fixture, start() lets
 * the version check fail and waits for the pop-up this brings. open() then shows the message under
 * test and waits until it has grown, because the text stays hidden until then. press() sends a
 * real tap through the stage, so touch handling is tested along with the buttons.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/display/Button.h"
#include "engine/display/TextField.h"
#include "engine/image/Bitmap.h"
#include "engine/storage/LocalStore.h"
#include "engine/text/TextInput.h"
#include "manager/SoundMgr.h"
#include "support/GameHarness.h"
#include "ui/PopMsg.h"

namespace {

// The pop-up over a started game (no server: the first pop-up is the failed version check's, closed here).
class PopMsgTest : public ::testing::Test {
protected:
    void start(std::vector<std::string> args = {}) {
        GameHarness::Options o;
        o.args = {"--server", "http://127.0.0.1:9"};
        o.args.insert(o.args.end(), args.begin(), args.end());
        h = std::make_unique<GameHarness>(o);
        // The failed version check brings up a pop-up of its own. Waiting for it here keeps it
        // from arriving later, on top of the message a test has just opened.
        ASSERT_TRUE(h->runUntil([&] { return !h->trace("popup").empty(); }));
        h->advance(1.0);
    }
    ui::PopMsg& pop() { return h->main().popMsg(); }
    void open(const std::string& code, const nlohmann::json& data = {}) {
        h->main().showPopup(code, data);
        // Long enough for the pop-up to reach full size and show its text, which has happened by
        // 0.25 s.
        h->advance(0.3);
    }
    // A real tap in the middle of a button (overlay pixels equal stage units on a 480 × 800 screen).
    void press(engine::Button* b) {
        auto r = b->getBounds(nullptr);
        h->tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    int lastSound() {
        auto s = h->trace("sound");
        // Takes the newest entry from any bank, or -1 if nothing has been played.
        return s.empty() ? -1 : s.back()["index"].get<int>();
    }
    std::unique_ptr<GameHarness> h;
};

}  // namespace

TEST_F(PopMsgTest, NetworkErrorInEnglishHasOneButtonAndClosesOnOk) {
    start({"--locale", "en-US"});
    open("conn_err");
    EXPECT_EQ(pop().findByLabel<engine::TextField>("msgTxt")->text(), "Network connection error.");
    EXPECT_EQ(lastSound(), manager::SoundMgr::C_WARN);
    // A single button stands at -90. With a second one beside it, as in the ranking entry, OK
    // moves to -180 and Cancel takes 0.
    EXPECT_FLOAT_EQ(pop().findByLabel<engine::Button>("okBtn")->x(), -90);
    EXPECT_FLOAT_EQ(pop().findByLabel<engine::Button>("okBtn")->y(), 90);
    EXPECT_FALSE(pop().findByLabel<engine::Button>("cancelBtn")->visible());
    EXPECT_FALSE(h->game()->touchable());
    press(pop().findByLabel<engine::Button>("okBtn"));
    EXPECT_FALSE(pop().isOpen());
    EXPECT_EQ(lastSound(), manager::SoundMgr::C_CLICK);
    EXPECT_TRUE(h->game()->touchable());
}

TEST_F(PopMsgTest, TextAppearsOnceThePopUpHasGrown) {
    start();
    // Calls showPopup() directly, because open() would step past the growth that is examined here.
    h->main().showPopup("conn_err");
    EXPECT_FLOAT_EQ(pop().scaleX(), 0.5f);
    EXPECT_FALSE(pop().findByLabel<engine::TextField>("msgTxt")->visible());
    h->advance(0.1);
    EXPECT_FALSE(pop().findByLabel<engine::TextField>("msgTxt")->visible());
    // Makes 0.25 s in all. The text must now be there and the scale exactly 1.
    h->advance(0.15);
    EXPECT_TRUE(pop().findByLabel<engine::TextField>("msgTxt")->visible());
    EXPECT_FLOAT_EQ(pop().scaleX(), 1.f);
}

TEST_F(PopMsgTest, VersionCheckErrorQuitsAndUpdateStays) {
    start({"--locale", "ko-KR"});
    // No open() here: this is the pop-up left by start(). It shares its text with conn_err, but
    // its OK button ends the app instead of just closing.
    EXPECT_EQ(pop().code(), "conn_err2");
    EXPECT_EQ(pop().findByLabel<engine::TextField>("msgTxt")->text(), ui::PopMsg::messageFor("conn_err", "ko"));
    press(pop().findByLabel<engine::Button>("okBtn"));
    EXPECT_TRUE(h->rt().core().quitRequested());
}

TEST_F(PopMsgTest, UpdateOpensTheMarketEveryTimeAndStays) {
    start();
    open("ver_err", 1.3);
    press(pop().findByLabel<engine::Button>("okBtn"));
    press(pop().findByLabel<engine::Button>("okBtn"));
    EXPECT_TRUE(pop().isOpen());
    auto urls = h->platform().calls("openUrl");
    // One call per press. The pop-up stays open after the first, so the second press finds the
    // same button again.
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[1].args["url"], "market://details?id=air.com.oru.PomiKitchen");
}

TEST_F(PopMsgTest, RankingIdFieldFromTheStoreAndItsLimit) {
    start();
    open("start_rank");
    EXPECT_TRUE(pop().findByLabel<engine::TextInput>("inputTxt")->visible());
    EXPECT_EQ(pop().findByLabel<engine::TextInput>("inputTxt")->text(), "");
    EXPECT_TRUE(pop().findByLabel<engine::Button>("cancelBtn")->visible());
    EXPECT_FLOAT_EQ(pop().findByLabel<engine::Button>("okBtn")->x(), -180);
    EXPECT_FLOAT_EQ(pop().findByLabel<engine::Button>("cancelBtn")->x(), 0);
    EXPECT_EQ(lastSound(), manager::SoundMgr::C_POP_OPEN);
    // Sixteen letters go in and the first twelve stay.
    pop().findByLabel<engine::TextInput>("inputTxt")->insertText("abcdefghijklmnop");
    EXPECT_EQ(pop().findByLabel<engine::TextInput>("inputTxt")->text(), "abcdefghijkl");
    press(pop().findByLabel<engine::Button>("cancelBtn"));
    EXPECT_FALSE(pop().isOpen());

    auto store = engine::LocalStore::open(h->platform().dataDir(), "oru.minigame");
    store.data()["value"] = {"pomi77"};
    // The file has to be written before the pop-up is opened again, since the id entry is expected
    // to show the stored name. The value is a list with the id as its first element.
    store.flush();
    open("start_rank");
    EXPECT_EQ(pop().findByLabel<engine::TextInput>("inputTxt")->text(), "pomi77");
}

TEST_F(PopMsgTest, NonEnglishIdWarnsAndOkReopensTheIdEntry) {
    start();
    open("start_rank");
    pop().findByLabel<engine::TextInput>("inputTxt")->setText("뽀미");
    press(pop().findByLabel<engine::Button>("okBtn"));
    EXPECT_EQ(pop().code(), "non_eng");
    EXPECT_FALSE(pop().findByLabel<engine::Button>("cancelBtn")->visible());
    // The warning is a newly opened message and has to grow as well, so its button is pressed
    // after the same wait as in open().
    h->advance(0.3);
    press(pop().findByLabel<engine::Button>("okBtn"));
    EXPECT_EQ(pop().code(), "start_rank");
    EXPECT_TRUE(pop().findByLabel<engine::Button>("cancelBtn")->visible());
}

TEST(PopMsgText, RankMessagesCarryTheRank) {
    EXPECT_EQ(ui::PopMsg::messageFor("end_rank", "ko", 3), "랭킹이 등록되었습니다.\n현재 순위는 3 위 입니다.");
    EXPECT_EQ(ui::PopMsg::messageFor("end_rank", "en", 12), "Ranking registration success!\nYour ranking [ 12 ]");
    EXPECT_EQ(ui::PopMsg::messageFor("ver_err", "en"), "New version released.\n Press the OK button to update.");
    // Two codes with one text: they differ in what OK does, not in what the player reads.
    EXPECT_EQ(ui::PopMsg::messageFor("conn_err2", "en"), ui::PopMsg::messageFor("conn_err", "en"));
}

TEST(PopMsgText, RankListShowsScoresOfAnySize) {
    // Any player may upload any score, so the list can hold numbers far outside an int's range.
    auto rows = nlohmann::json::parse(R"([{"rank":1,"nick":"a","score":1e300},
        {"rank":2,"nick":"b","score":18446744073709551615},
        {"rank":3,"nick":"c","score":1500.0},
        {"rank":4,"nick":"d","score":2.5},
        {"rank":5,"nick":"e","score":-3}])");
    // Whole numbers keep all their digits, up to the largest unsigned 64-bit value. A fraction of
    // zero is dropped, so 1500.0 reads 1500, while 2.5 stays as it is.
    EXPECT_EQ(ui::PopMsg::messageFor("rank", "en", rows),
              "Ranking\n1. a  1e+300\n2. b  18446744073709551615\n3. c  1500\n4. d  2.5\n5. e  -3");
}

namespace {

// Rows of the screen where the message's text draws: the difference between the pop-up with and without it.
struct InkRows {
    // Both stay -1 when no row differs. Otherwise they are the first and last differing rows, both
    // included.
    int top = -1, bottom = -1;
};

// Only inside `area`: the title screen animates around the pop-up.
InkRows textRows(const engine::Bitmap& with, const engine::Bitmap& without, const engine::Rect& area) {
    InkRows rows;
    // The edges are cut to whole pixels. The area has to lie inside both bitmaps, as no bounds are
    // checked here.
    for (int y = int(area.y); y < int(area.y + area.height); ++y)
        for (int x = int(area.x); x < int(area.x + area.width); ++x)
            if (with.getPixel(x, y) != without.getPixel(x, y)) {
                // Rows are visited from the top down, so top is set once and bottom moves on with
                // each differing row.
                if (rows.top < 0) rows.top = y;
                rows.bottom = y;
                // Leaves the inner loop alone: one differing pixel is enough to count the row.
                break;
            }
    return rows;
}

}  // namespace

TEST(PopMsgLook, EveryMessageStartsAtTheTopOfItsTextBox) {
    const nlohmann::json rankRows = nlohmann::json::parse(
        R"([{"rank":1,"nick":"pomi","score":120},{"rank":2,"nick":"chef","score":90},{"rank":3,"nick":"kim","score":75},
            {"rank":4,"nick":"lee","score":60},{"rank":5,"nick":"park","score":12}])");
    // Each code comes with the data its text needs: a rank for end_rank, a version for ver_err and
    // the rows for the list.
    const std::vector<std::pair<std::string, nlohmann::json>> codes = {
        {"start_rank", {}}, {"end_rank", 3},  {"non_eng", {}},   {"conn_err", {}},
        {"conn_err2", {}},  {"ver_err", 1.3}, {"rank", rankRows}};
    // Set to a folder to keep the screenshots for a person to look at.
    const char* keep = std::getenv("POMI_POPMSG_SHOTS");
    for (const char* locale : {"ko-KR", "en-US"}) {
        GameHarness::Options o;
        // Screenshots need the picture to be really drawn, unlike the other tests here, which
        // leave this off.
        o.gpu = true;
        o.args = {"--server", "http://127.0.0.1:9", "--locale", locale};
        GameHarness h(o);
        ASSERT_TRUE(h.runUntil([&] { return !h.trace("popup").empty(); }));
        h.advance(1.0);
        auto& pop = h.main().popMsg();
        // The box's top edge on the screen: the pop-up's origin is 100 of its units below it.
        const float boxTop = pop.y() - 100 * pop.dScale();
        for (const auto& [code, data] : codes) {
            SCOPED_TRACE(std::string(locale) + " " + code);
            h.main().showPopup(code, data);
            h.advance(0.3);
            h.frames(1);
            auto with = h.rt().screenshot();
            ASSERT_NE(with, nullptr);
            // Hides the text and nothing else, so that the panel and buttons are equal in both
            // shots and drop out of the comparison.
            pop.findByLabel<engine::TextField>("msgTxt")->setVisible(false);
            h.frames(1);
            auto without = h.rt().screenshot();
            // Shown again, so that the next message does not begin with a hidden field.
            pop.findByLabel<engine::TextField>("msgTxt")->setVisible(true);
            if (keep) with->savePNG(std::string(keep) + "/" + code + "-" + locale + ".png");

            // The text box's width, from above it down to the buttons.
            const float s = pop.dScale();
            // The area runs from 40 units above the box's top to 190 below it. Beginning above the
            // box matters: text drawn too high is then found and fails the check, instead of being
            // cut off unseen.
            InkRows rows = textRows(*with, *without, {pop.x() - 200 * s, boxTop - 40 * s, 400 * s, 230 * s});
            // Without any text top would be -1. Stopping here reports that plainly, before the
            // position checks fail with a puzzling number.
            ASSERT_GE(rows.top, 0) << "no text drawn";
            // The first line's glyphs start just under the box's top (the line's ascent above them).
            EXPECT_GE(rows.top, boxTop);
            EXPECT_LE(rows.top, boxTop + 12);
            EXPECT_LE(rows.bottom, boxTop + 150) << "the text stays inside its box";
        }
    }
}
