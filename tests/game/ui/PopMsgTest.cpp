#include <gtest/gtest.h>

#include "engine/display/Button.h"
#include "engine/display/TextField.h"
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
        ASSERT_TRUE(h->runUntil([&] { return !h->trace("popup").empty(); }));
        h->advance(1.0);
    }
    ui::PopMsg& pop() { return h->main().popMsg(); }
    void open(const std::string& code, const nlohmann::json& data = {}) {
        h->main().showPopup(code, data);
        h->advance(0.3);
    }
    // A real tap in the middle of a button (overlay pixels equal stage units on a 480 × 800 screen).
    void press(engine::Button* b) {
        auto r = b->getBounds(nullptr);
        h->tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    int lastSound() {
        auto s = h->trace("sound");
        return s.empty() ? -1 : s.back()["index"].get<int>();
    }
    std::unique_ptr<GameHarness> h;
};

}  // namespace

TEST_F(PopMsgTest, NetworkErrorInEnglishHasOneButtonAndClosesOnOk) {
    start({"--locale", "en-US"});
    open("conn_err");
    EXPECT_EQ(pop().messageText()->text(), "Network connection error.");
    EXPECT_EQ(lastSound(), manager::SoundMgr::C_WARN);
    EXPECT_FLOAT_EQ(pop().okButton()->x(), -90);
    EXPECT_FLOAT_EQ(pop().okButton()->y(), 90);
    EXPECT_FALSE(pop().cancelButton()->visible());
    EXPECT_FALSE(h->game()->touchable());
    press(pop().okButton());
    EXPECT_FALSE(pop().isOpen());
    EXPECT_EQ(lastSound(), manager::SoundMgr::C_CLICK);
    EXPECT_TRUE(h->game()->touchable());
}

TEST_F(PopMsgTest, TextAppearsOnceThePopUpHasGrown) {
    start();
    h->main().showPopup("conn_err");
    EXPECT_FLOAT_EQ(pop().scaleX(), 0.5f);
    EXPECT_FALSE(pop().messageText()->visible());
    h->advance(0.1);
    EXPECT_FALSE(pop().messageText()->visible());
    h->advance(0.15);
    EXPECT_TRUE(pop().messageText()->visible());
    EXPECT_FLOAT_EQ(pop().scaleX(), 1.f);
}

TEST_F(PopMsgTest, VersionCheckErrorQuitsAndUpdateStays) {
    start({"--locale", "ko-KR"});
    EXPECT_EQ(pop().code(), "conn_err2");
    EXPECT_EQ(pop().messageText()->text(), ui::PopMsg::messageFor("conn_err", "ko"));
    press(pop().okButton());
    EXPECT_TRUE(h->rt().core().quitRequested());
}

TEST_F(PopMsgTest, UpdateOpensTheMarketEveryTimeAndStays) {
    start();
    open("ver_err", 1.3);
    press(pop().okButton());
    press(pop().okButton());
    EXPECT_TRUE(pop().isOpen());
    auto urls = h->platform().calls("openUrl");
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[1].args["url"], "market://details?id=air.com.oru.PomiKitchen");
}

TEST_F(PopMsgTest, RankingIdFieldFromTheStoreAndItsLimit) {
    start();
    open("start_rank");
    EXPECT_TRUE(pop().inputField()->visible());
    EXPECT_EQ(pop().inputField()->text(), "");
    EXPECT_TRUE(pop().cancelButton()->visible());
    EXPECT_FLOAT_EQ(pop().okButton()->x(), -180);
    EXPECT_FLOAT_EQ(pop().cancelButton()->x(), 0);
    EXPECT_EQ(lastSound(), manager::SoundMgr::C_POP_OPEN);
    pop().inputField()->insertText("abcdefghijklmnop");
    EXPECT_EQ(pop().inputField()->text(), "abcdefghijkl");
    press(pop().cancelButton());
    EXPECT_FALSE(pop().isOpen());

    auto store = engine::LocalStore::open(h->platform().dataDir(), "oru.minigame");
    store.data()["value"] = {"pomi77"};
    store.flush();
    open("start_rank");
    EXPECT_EQ(pop().inputField()->text(), "pomi77");
}

TEST_F(PopMsgTest, NonEnglishIdWarnsAndOkReopensTheIdEntry) {
    start();
    open("start_rank");
    pop().inputField()->setText("뽀미");
    press(pop().okButton());
    EXPECT_EQ(pop().code(), "non_eng");
    EXPECT_FALSE(pop().cancelButton()->visible());
    h->advance(0.3);
    press(pop().okButton());
    EXPECT_EQ(pop().code(), "start_rank");
    EXPECT_TRUE(pop().cancelButton()->visible());
}

TEST(PopMsgText, RankMessagesCarryTheRank) {
    EXPECT_EQ(ui::PopMsg::messageFor("end_rank", "ko", 3), "랭킹이 등록되었습니다.\n현재 순위는 3 위 입니다.");
    EXPECT_EQ(ui::PopMsg::messageFor("end_rank", "en", 12), "Ranking registration success!\nYour ranking [ 12 ]");
    EXPECT_EQ(ui::PopMsg::messageFor("ver_err", "en"), "New version released.\n Press the OK button to update.");
    EXPECT_EQ(ui::PopMsg::messageFor("conn_err2", "en"), ui::PopMsg::messageFor("conn_err", "en"));
}

TEST(PopMsgText, RankListShowsScoresOfAnySize) {
    // Any player may upload any score, so the list can hold numbers far outside an int's range.
    auto rows = nlohmann::json::parse(R"([{"rank":1,"nick":"a","score":1e300},
        {"rank":2,"nick":"b","score":18446744073709551615},
        {"rank":3,"nick":"c","score":1500.0},
        {"rank":4,"nick":"d","score":2.5},
        {"rank":5,"nick":"e","score":-3}])");
    EXPECT_EQ(ui::PopMsg::messageFor("rank", "en", rows),
              "Ranking\n1. a  1e+300\n2. b  18446744073709551615\n3. c  1500\n4. d  2.5\n5. e  -3");
}
