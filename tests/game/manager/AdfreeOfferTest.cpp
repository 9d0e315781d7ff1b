/*
 * Plays the offer that rewards installing or starting another app with a run free of
 * interstitials, in the full game against a real server process with its own database. A test
 * describes the player's device and the server's answer in an Offers value; start() turns it into
 * a config file, a server and a game that has reached the kitchen. Taps and a simulated return to
 * the game then move the offer from button to picture to reward. The outcome is read from the ad
 * manager's flags, the two picture panels, the harness trace and the rows the server stored in
 * ad_logs. Those rows arrive some time after the action, so tests wait for a row count before
 * reading them.
 */
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Ease.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/AppList.h"
#include "engine/storage/FileStore.h"
#include "events/NavigationEvent.h"
#include "manager/AdMgr.h"
#include "manager/AdOruImage.h"
#include "manager/SoundMgr.h"
#include "server/ServerTestSupport.h"
#include "support/GameHarness.h"

using manager::AdMgr;
using manager::AdOruImage;

namespace {

constexpr const char* BAKERY = "air.com.oru.PomiBakery";
constexpr const char* DINO = "air.com.oru.DinoBath";

// The conditions of one start. The setters return the object itself so that a whole setup fits in
// one expression. They are often called on a temporary, so the result has to be used or copied
// within that expression, as the case table does by storing a copy.
struct Offers {
    std::string locale = "en-US";
    std::vector<engine::AppEntry> apps;
    /// Merged into the shipped version-check result.
    nlohmann::json result = nlohmann::json::object();
    bool softwareGpu = false;
    std::filesystem::path dataDir;  ///< empty: a fresh one

    Offers& in(std::string name) {
        locale = std::move(name);
        return *this;
    }
    Offers& with(std::vector<engine::AppEntry> installed) {
        apps = std::move(installed);
        return *this;
    }
    // Replaces the patch and does not add to an earlier one. A member set to null removes that
    // setting from the shipped configuration.
    Offers& answering(nlohmann::json patch) {
        result = std::move(patch);
        return *this;
    }
    Offers& onSoftware() {
        softwareGpu = true;
        return *this;
    }
    Offers& keptIn(std::filesystem::path dir) {
        dataDir = std::move(dir);
        return *this;
    }
};

// The game in its kitchen (scene 0) against the bundled server with the shipped offers (Pomi Bakery:
// install and run rewards, offered in English; Dino Bath: install reward, Korean only, no English picture).
class AdfreeOfferTest : public ::testing::Test {
protected:
    // May be called repeatedly in a test. The old game goes before its server, and the new server
    // has to be up before the game, which asks it for the version at start-up.
    void start(const Offers& s = {}) {
        h.reset();
        server.reset();
        auto config =
            nlohmann::json::parse(std::ifstream(std::string(POMI_SOURCE_DIR) + "/server/config/default.json"));
        // A merge patch replaces arrays as a whole, so a test that gives install_applist gets
        // exactly its own rows and none of the shipped ones.
        config["result"].merge_patch(s.result);
        // The process id keeps test processes running at the same time from overwriting each
        // other's file.
        configFile = std::filesystem::temp_directory_path() / ("adfree-config-" + std::to_string(::getpid()) + ".json");
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the server reads it.
        std::ofstream(configFile) << config.dump();
        server = std::make_unique<ServerProcess>(configFile.string());
        ASSERT_FALSE(server->base().empty());

        GameHarness::Options o;
        o.args = {"--server", server->base(), "--locale", s.locale};
        o.dataDir = s.dataDir;
        // The setup is copied into the hook, which is stored in the options. Installed apps and
        // the driver's name have to be known before the game starts, because they decide which
        // offer is chosen and whether there are particles.
        o.setUp = [s](engine::FakePlatform& p) {
            p.apps().setApps(s.apps);
            if (s.softwareGpu) p.setGpuDriverDescription("llvmpipe (LLVM 15.0.6, 256 bits), software rasterizer");
        };
        h = std::make_unique<GameHarness>(o);
        ASSERT_TRUE(h->runUntil([&] { return ads().initialised() && !h->main().logoShown(); }));
        h->enterGame();
        h->advance(0.5);  // the scene change's cover has gone
    }
    // The config file is removed last, when neither the game nor the server is left.
    void TearDown() override {
        h.reset();
        server.reset();
        std::filesystem::remove(configFile);
    }

    AdMgr& ads() { return AdMgr::getInstance(); }
    engine::Button& button() { return h->find<engine::Button>("adfreeBtn/adfreeBtn"); }
    AdOruImage& installImage() { return h->find<AdOruImage>("installImage"); }
    AdOruImage& runImage() { return h->find<AdOruImage>("runImage"); }
    // Returns a pointer, not a reference, because under a software driver the particle systems do
    // not exist and the tests check for null.
    engine::ParticleSystem* ps(const char* label) {
        return h->context().stage.findByLabel<engine::ParticleSystem>(std::string("adfreeBtn/") + label);
    }
    bool pictureArrives(AdOruImage& panel) {
        return h->runUntil([&] { return panel.pictureImage() != nullptr; });
    }
    // The picture must have arrived first, since its image pointer is used without a check; tests
    // call pictureArrives() before this.
    void tapPicture(AdOruImage& panel) {
        auto r = panel.pictureImage()->getBounds(nullptr);
        h->tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    // Ordered by rowid, so the rows come back as the server stored them. Requests sent close
    // together may still be stored the other way round.
    std::vector<std::vector<std::string>> logs() {
        return queryRows(server->db(), "SELECT flag, reward_type, reward_code, reward_app FROM ad_logs ORDER BY rowid");
    }
    bool logsReach(std::size_t n) {
        return h->runUntil([&] { return logs().size() >= n; });
    }
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const auto& e : h->trace("toast")) out.push_back(e["text"]);
        return out;
    }
    std::vector<nlohmann::json> buySounds() {
        std::vector<nlohmann::json> out;
        for (const auto& e : h->trace("sound"))
            if (e["bank"] == "embedded") out.push_back(e);
        return out;
    }
    // Counts requests for exactly this picture on the current server. A new start() brings a new
    // harness, so the count begins at 0 again.
    int pictureRequests(const std::string& file) {
        int n = 0;
        for (const auto& e : h->trace("http"))
            n += e["url"] == server->url(std::string(AdOruImage::PICTURE_PATH) + file);
        return n;
    }
    // Leaves the game and returns to it, as when the player visits another app. The manager looks
    // at pending installs and rewards on this return.
    void comeBack() {
        h->rt().deactivate();
        h->rt().activate();
    }
    // Goes back to the intro and into the game again by sending the screens' own events, which
    // makes the game set up the offer anew. The half second lets the scene change finish.
    void reopenGameScreen() {
        events::NavigationEvent back(events::NavigationEvent::CHANGE_SCREEN, {"gameToIntro"}, true);
        h->inGame().dispatchEvent(back);
        events::NavigationEvent go(events::NavigationEvent::CHANGE_SCREEN, {"introToGame"}, true);
        h->intro().dispatchEvent(go);
        h->advance(0.5);
    }

    std::filesystem::path configFile;
    std::unique_ptr<ServerProcess> server;
    std::unique_ptr<GameHarness> h;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(AdfreeOfferTest, InstallOfferFromTheButtonToTheRewardOnReturn) {
    start();
    // Type 1 is an install offer and type 2 a run offer; the selected app is an index into the
    // server's list, with -1 for none.
    EXPECT_EQ(ads().installRewardType(), 1);
    EXPECT_EQ(ads().installSelectApp(), 0);
    ASSERT_TRUE(button().visible());
    auto centre = button().getBounds(nullptr);
    EXPECT_FLOAT_EQ(centre.x + centre.width / 2, 425);
    EXPECT_FLOAT_EQ(centre.y + centre.height / 2, 55);
    ASSERT_NE(ps("btnPs"), nullptr);
    EXPECT_TRUE(ps("btnPs")->visible() && ps("btnPs")->isEmitting());
    ASSERT_TRUE(pictureArrives(installImage()));
    EXPECT_EQ(installImage().fileName(), "bakery_install_en.png");
    EXPECT_EQ(pictureRequests("bakery_install_en.png"), 1);
    EXPECT_TRUE(engine::FileStore::exists(h->platform().dataDir() / "com.oru.adoru.bakery_install_en.png"));
    EXPECT_FALSE(installImage().visible());

    h->tapOn("adfreeBtn/adfreeBtn");
    EXPECT_FALSE(button().visible());
    EXPECT_FALSE(ps("btnPs")->visible() || ps("btnPs")->isEmitting());
    ASSERT_TRUE(installImage().visible());
    EXPECT_FALSE(runImage().visible());
    // The growth lasts 0.3 s, which is 18 frames at 60 per second. One frame has passed since the
    // tap, so the easing stands at 1/18 of its way from 0.5 to 1.
    EXPECT_NEAR(installImage().scaleX(), 0.5f + 0.5f * engine::Ease::backOut(1.f / 18), 1e-5)
        << "grows from half size, one frame in";
    // One frame of the 0.3 s is already used up, so this lands on the end of the growth.
    h->advance(0.3 - 1.0 / 60);
    EXPECT_FLOAT_EQ(installImage().scaleX(), 1);
    auto picture = installImage().pictureImage()->getBounds(nullptr);
    EXPECT_FLOAT_EQ(picture.x + picture.width / 2, 240);
    EXPECT_FLOAT_EQ(picture.y + picture.height / 2, 400);
    // The close button sits flush in the picture's upper right corner: right edges and top edges
    // coincide.
    auto close = installImage().findByLabel("closeBtn")->getBounds(nullptr);
    EXPECT_FLOAT_EQ(close.right(), picture.right());
    EXPECT_FLOAT_EQ(close.y, picture.y);
    ASSERT_TRUE(logsReach(1));
    EXPECT_EQ(logs()[0], (Log{"adoru_view", "1", "1", BAKERY}));

    // The tap opens the market and raises a flag that an install is awaited. The reward depends on
    // the app being found on a later return, so the flag must survive a return without it.
    tapPicture(installImage());
    EXPECT_EQ(h->trace("url").back()["url"], std::string("market://details?id=") + BAKERY);
    EXPECT_TRUE(ads().adOruChkInstallFlag());
    EXPECT_TRUE(installImage().visible()) << "stays while the player is in the market";
    ASSERT_TRUE(logsReach(2));
    EXPECT_EQ(logs()[1], (Log{"install_click", "1", "1", BAKERY}));

    comeBack();  // not installed yet
    EXPECT_FALSE(ads().adfreeFlag());
    EXPECT_TRUE(ads().adOruChkInstallFlag());

    // The fields are the package, whether it is installed and whether it is running.
    h->platform().apps().setApps({{BAKERY, true, false}});
    comeBack();
    ASSERT_EQ(h->trace("toast").size(), 1u);
    // The time of the toast marks the grant, and the sounds below must carry the same time.
    const double granted = h->trace("toast")[0]["t"];
    EXPECT_TRUE(ads().adfreeFlag());
    EXPECT_FALSE(ads().adOruChkInstallFlag());
    EXPECT_FALSE(installImage().visible());
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Interstitial ads will be removed from now on."}));
    auto sounds = buySounds();
    ASSERT_EQ(sounds.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sounds[std::size_t(i)]["name"], AdMgr::BUY_SOUNDS[i]);
        EXPECT_EQ(sounds[std::size_t(i)]["t"], granted) << "all three at once";
    }
    ASSERT_NE(ps("burstPs"), nullptr);
    EXPECT_TRUE(ps("burstPs")->visible() && ps("burstPs")->isEmitting());
    EXPECT_FLOAT_EQ(ps("burstPs")->x(), 0);
    // The burst emits for one second but stays visible so that its last particles can fade. The
    // checks fall at 1.05, 4.95 and 5.05 s after the grant, on both sides of the 5 s at which it
    // is hidden.
    h->advance(1.05);
    EXPECT_FALSE(ps("burstPs")->isEmitting()) << "a one-second burst";
    EXPECT_TRUE(ps("burstPs")->visible());
    h->advance(3.9);
    EXPECT_TRUE(ps("burstPs")->visible());
    h->advance(0.1);
    EXPECT_FALSE(ps("burstPs")->visible()) << "hidden 5 s after the grant";
    ASSERT_TRUE(logsReach(3));
    EXPECT_EQ(logs()[2], (Log{"install_reward", "1", "1", BAKERY}));

    EXPECT_FALSE(ads().showFullBanner(1)) << "no interstitial for the rest of the run";
    // Entering the screen again would normally offer the reward once more; with ads already off,
    // the button has to stay hidden.
    reopenGameScreen();
    EXPECT_FALSE(button().visible()) << "no offer once ads are off";
}

TEST_F(AdfreeOfferTest, TheOfferAndItsPictureFollowTheLanguageAndWhatIsInstalled) {
    struct Case {
        const char* name;
        Offers setup;
        int type, row;
        const char* picture;  ///< null: no offer
    };
    // An English picture is named but the row is not active for English, so the same row gives no
    // offer there and a normal one in Korean.
    const nlohmann::json bakeryKoreanOnly = {{"install_applist",
                                              {{{"package_name", BAKERY},
                                                {"install_reward", "Y"},
                                                {"run_reward", "Y"},
                                                {"enActiveYN", "N"},
                                                {"img_portrait", "bakery_install_ko.png"},
                                                {"img_portrait_en", "bakery_install_en.png"},
                                                {"img_run_portrait", "bakery_run_ko.png"},
                                                {"img_run_portrait_en", "bakery_run_en.png"}}}}};
    const nlohmann::json dinoInEnglish = {{"install_applist",
                                           {{{"package_name", DINO},
                                             {"install_reward", "Y"},
                                             {"run_reward", "N"},
                                             {"enActiveYN", "Y"},
                                             {"img_portrait", "dinobath_install_ko.png"},
                                             {"img_portrait_en", ""}}}}};
    // With the bakery installed and running, neither of its rewards is open. A Korean player then
    // gets the second row, while an English one gets nothing because that row is Korean only.
    // Without an English picture the Korean one is used.
    const Case cases[] = {
        {"Korean", Offers().in("ko-KR"), 1, 0, "bakery_install_ko.png"},
        {"Korean, the bakery installed", Offers().in("ko-KR").with({{BAKERY, true, true}}), 1, 1,
         "dinobath_install_ko.png"},
        {"English, the bakery installed and running", Offers().with({{BAKERY, true, true}}), -1, -1, nullptr},
        {"English, a Korean-only row", Offers().answering(bakeryKoreanOnly), -1, -1, nullptr},
        {"Korean, the same row", Offers().in("ko-KR").answering(bakeryKoreanOnly), 1, 0, "bakery_install_ko.png"},
        {"English, no English picture", Offers().answering(dinoInEnglish), 1, 0, "dinobath_install_ko.png"},
        {"no offers at all", Offers().answering({{"install_applist", nullptr}}), -1, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.setup);
        EXPECT_EQ(ads().installRewardType(), c.type);
        EXPECT_EQ(ads().installSelectApp(), c.row);
        // The button appears exactly when there is an offer, and only then is there a picture to
        // wait for.
        EXPECT_EQ(button().visible(), c.picture != nullptr);
        if (c.picture) {
            ASSERT_TRUE(pictureArrives(installImage()));
            EXPECT_EQ(installImage().fileName(), c.picture);
            EXPECT_EQ(installImage().type(), 1);
            EXPECT_EQ(installImage().rewardCode(), 1);
        }
    }
}

TEST_F(AdfreeOfferTest, RunOfferStartsTheAppAndGrantsOnTheNextReturn) {
    // The bakery is installed but not running, so its install reward is gone and its run reward is
    // open.
    start(Offers().with({{BAKERY, true, false}, {DINO, true, false}}));
    ASSERT_EQ(ads().installRewardType(), 2);
    ASSERT_TRUE(button().visible());
    ASSERT_TRUE(pictureArrives(runImage()));
    EXPECT_EQ(runImage().fileName(), "bakery_run_en.png");
    EXPECT_EQ(runImage().rewardCode(), 2);

    h->tapOn("adfreeBtn/adfreeBtn");
    ASSERT_TRUE(runImage().visible());
    EXPECT_FALSE(installImage().visible());
    h->advance(0.3);
    // The tap closes the panel, starts the app and sends the run_reward row at once. The reward
    // itself is only noted as ready and takes effect on the next return.
    tapPicture(runImage());
    EXPECT_FALSE(runImage().visible());
    auto started = h->trace("app");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["package"], BAKERY);
    EXPECT_EQ(started[0]["started"], true);
    EXPECT_TRUE(ads().readyAdFreeFlag());
    EXPECT_FALSE(ads().adfreeFlag()) << "granted when the player comes back";
    ASSERT_TRUE(logsReach(2));
    // Two requests on their own connections: the server may store them in either order.
    auto sent = logs();
    // Sorting puts adoru_view before run_reward whatever order they were stored in.
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent[0], (Log{"adoru_view", "2", "2", BAKERY}));
    EXPECT_EQ(sent[1], (Log{"run_reward", "2", "2", BAKERY}));

    comeBack();
    EXPECT_TRUE(ads().adfreeFlag());
    EXPECT_FALSE(ads().readyAdFreeFlag());
    EXPECT_EQ(toasts().size(), 1u);
    // Gives a wrongly sent third row time to reach the server before the count is read.
    h->advance(0.5);
    EXPECT_EQ(logs().size(), 2u) << "a run reward sends no install_reward";
}

TEST_F(AdfreeOfferTest, ARunOfferWhoseAppCannotStartOrIsAlreadyEarnedGrantsNothingMore) {
    start(Offers().with({{BAKERY, true, false}, {DINO, true, false}}));
    ASSERT_TRUE(pictureArrives(runImage()));
    h->tapOn("adfreeBtn/adfreeBtn");
    h->advance(0.3);
    // The offer was chosen while the bakery was installed. Taking it away now makes the start
    // fail, which is traced but earns no reward and sends no row.
    h->platform().apps().setApps({{DINO, true, false}});  // removed meanwhile
    tapPicture(runImage());
    EXPECT_FALSE(runImage().visible());
    EXPECT_EQ(h->trace("app")[0]["started"], false);
    EXPECT_FALSE(ads().readyAdFreeFlag());
    ASSERT_TRUE(logsReach(1));
    h->advance(0.5);
    EXPECT_EQ(logs().size(), 1u) << "the view only";

    // Earned already (and not yet granted): the picture only closes.
    ads().setReadyAdFreeFlag(true);
    // Opens the panel again without the button. The app trace still holds the one failed start
    // from before, so a count of 1 shows that this tap started nothing.
    runImage().init();
    h->advance(0.3);
    tapPicture(runImage());
    EXPECT_FALSE(runImage().visible());
    EXPECT_EQ(h->trace("app").size(), 1u);
}

// The server remembers the earlier click and the app is found installed, so the grant comes while
// the game opens, with no tap. The panel was never shown, which is why install_reward is the first
// row and no view precedes it.
TEST_F(AdfreeOfferTest, AnInstallClickedAtAnEarlierRunIsRewardedWhenTheGameOpens) {
    start(Offers().with({{BAKERY, true, false}}).answering({{"install_click", "TRUE"}}));
    EXPECT_TRUE(ads().adfreeFlag());
    EXPECT_FALSE(button().visible());
    EXPECT_FALSE(ads().adOruChkClickInstallFlag());
    EXPECT_EQ(ads().installSelectApp(), 0);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Interstitial ads will be removed from now on."}));
    ASSERT_TRUE(logsReach(1));
    EXPECT_EQ(logs()[0], (Log{"install_reward", "1", "1", BAKERY}));
}

TEST_F(AdfreeOfferTest, ASoftwareDriverHasNoParticlesAndTheOfferStillWorks) {
    start(Offers().in("ko-KR").onSoftware());
    EXPECT_EQ(ps("btnPs"), nullptr);
    EXPECT_EQ(ps("burstPs"), nullptr);
    ASSERT_TRUE(button().visible());
    ASSERT_TRUE(pictureArrives(installImage()));
    h->tapOn("adfreeBtn/adfreeBtn");
    h->advance(0.3);
    tapPicture(installImage());
    // The grant has to get through without the burst particles: flag, toast in the player's
    // language and all three sounds.
    h->platform().apps().setApps({{BAKERY, true, false}});
    comeBack();
    EXPECT_TRUE(ads().adfreeFlag());
    EXPECT_EQ(toasts(), (std::vector<std::string>{"지금부터 중간 광고가 제거됩니다."}));
    EXPECT_EQ(buySounds().size(), 3u);
}

TEST_F(AdfreeOfferTest, WithSoundOffTheGrantIsSilentButToasts) {
    start(Offers().with({{BAKERY, true, false}, {DINO, true, false}}));
    manager::SoundMgr::getInstance().setVolume(0);
    // Sets the earned state directly, so the next return grants without playing through an offer.
    ads().setReadyAdFreeFlag(true);
    comeBack();
    EXPECT_TRUE(ads().adfreeFlag());
    EXPECT_TRUE(buySounds().empty());
    EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(AdfreeOfferTest, TheSamePictureIsNotLoadedAgainAndTheCloseButtonClosesThePanel) {
    const auto data = std::filesystem::temp_directory_path() / ("adfree-data-" + std::to_string(::getpid()));
    // Begins with an empty data folder, so the first start really has to fetch the picture.
    std::filesystem::remove_all(data);
    start(Offers().keptIn(data));
    ASSERT_TRUE(pictureArrives(installImage()));
    reopenGameScreen();
    EXPECT_TRUE(button().visible());
    h->advance(0.5);
    // The offer was set up twice, but the picture already held is used again, so there is still
    // just one request.
    EXPECT_EQ(pictureRequests("bakery_install_en.png"), 1);

    h->tapOn("adfreeBtn/adfreeBtn");
    h->advance(0.3);
    auto close = installImage().findByLabel("closeBtn")->getBounds(nullptr);
    h->tap(close.x + close.width / 2, close.y + close.height / 2);
    EXPECT_FALSE(installImage().visible());
    EXPECT_FALSE(ads().adOruChkInstallFlag());
    // Closing with the button opens no market page and leaves no install awaited, unlike a tap on
    // the picture.
    EXPECT_TRUE(h->trace("url").empty());

    // The next start finds the picture in its cache.
    ASSERT_TRUE(engine::FileStore::exists(data / "com.oru.adoru.bakery_install_en.png"));
    start(Offers().keptIn(data));
    ASSERT_TRUE(pictureArrives(installImage()));
    EXPECT_EQ(pictureRequests("bakery_install_en.png"), 0);
    const auto files = h->trace("file");
    for (const auto& e : files) EXPECT_EQ(e["op"], "read") << "not written again: " << e.dump();
    // The loop above would also pass with no file access at all, so this makes sure that the
    // cached picture was really read.
    EXPECT_GE(h->timeOf("file", "path", (data / "com.oru.adoru.bakery_install_en.png").string()), 0);
    // The game has to be gone before the folder it keeps its data in is deleted.
    h.reset();
    std::filesystem::remove_all(data);
}
