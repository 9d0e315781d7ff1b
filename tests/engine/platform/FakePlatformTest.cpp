/*
 * Checks the controls that let other tests decide when and how the fake platform answers. Requests
 * for an id, an alert or a photo are held or queued, and their callbacks run in deliverPending(),
 * which stands for the start of a frame. Actions such as opening a link or showing a toast take
 * effect at once and are found both in the list of recorded calls and, for links and toasts, in
 * the trace.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/FakePlatform.h"
#include "engine/platform/PlatformFixture.h"

using engine::AlertSpec;
using engine::FakePlatform;

struct FakePlatformTest : PlatformFixture, ::testing::Test {
    FakePlatform platform{dir.path(), log, trace};
};

// A delay of 3 means three deliveries without an answer, and the fourth brings it. One more
// delivery makes sure that it is not repeated.
TEST_F(FakePlatformTest, AdvertisingIdAnswersOnTheFrameTheTestChose) {
    platform.setAdvertisingId("late-id", 3);
    std::vector<std::string> got;
    platform.requestAdvertisingId([&](const std::string& id) { got.push_back(id); });
    for (int frame = 1; frame <= 3; ++frame) {
        platform.deliverPending();
        EXPECT_TRUE(got.empty()) << "answered early, frame " << frame;
    }
    platform.deliverPending();
    EXPECT_EQ(got, std::vector<std::string>{"late-id"});
    platform.deliverPending();
    EXPECT_EQ(got.size(), 1u);
}

// Without a delay the request stays pending however many frames pass. answerAdvertisingId() only
// queues the answer, so one more delivery is needed, and it returns false once no request is left.
TEST_F(FakePlatformTest, HeldAdvertisingIdWaitsForTheTest) {
    platform.setAdvertisingId("held-id", std::nullopt);
    std::optional<std::string> got;
    platform.requestAdvertisingId([&](const std::string& id) { got = id; });
    for (int i = 0; i < 100; ++i) platform.deliverPending();
    EXPECT_FALSE(got);
    EXPECT_EQ(platform.pendingAdvertisingIdRequests(), 1u);
    ASSERT_TRUE(platform.answerAdvertisingId());
    EXPECT_FALSE(got) << "answers never arrive inside the call";
    platform.deliverPending();
    EXPECT_EQ(got, "held-id");
    EXPECT_FALSE(platform.answerAdvertisingId());
}

TEST_F(FakePlatformTest, AlertsWaitForAnAnswerAndAreTraced) {
    std::vector<int> answers;
    platform.showAlert({"Rate & review", "Did you have fun games? Rate please~", "NO", "YES"},
                       [&](int b) { answers.push_back(b); });
    // The 10 tells the two callbacks apart. Alerts are answered oldest first, so the 1 goes to the
    // first and kDismissed, which is -1, arrives here as 10 - 1 = 9.
    platform.showAlert({"Second", "m", "OK", ""}, [&](int b) { answers.push_back(10 + b); });
    platform.deliverPending();
    EXPECT_TRUE(answers.empty());
    ASSERT_EQ(platform.pendingAlerts().size(), 2u);
    EXPECT_EQ(platform.pendingAlerts()[0].secondButton, "YES");

    ASSERT_TRUE(platform.answerAlert(1));
    ASSERT_TRUE(platform.answerAlert(FakePlatform::kDismissed));
    EXPECT_FALSE(platform.answerAlert(0));
    platform.deliverPending();
    EXPECT_EQ(answers, (std::vector<int>{1, 9}));

    auto alerts = trace.events("alert");
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0]["title"], "Rate & review");
    // The empty second button is left out of the record instead of being listed as a blank one.
    EXPECT_EQ(platform.calls("showAlert")[1].args["buttons"], nlohmann::json::array({"OK"}));
}

TEST_F(FakePlatformTest, ActionsAreRecordedAndTraced) {
    std::vector<std::string> drawn;
    platform.setToastHandler([&](const std::string& t) { drawn.push_back(t); });
    platform.openUrl("market://details?id=air.com.oru.PomiKitchen");
    platform.toast("File saved! /sdcard/ROZIVEDID/1.png");
    platform.setKeepAwake(true);
    platform.requestExit();

    EXPECT_EQ(trace.events("url").at(0)["url"], "market://details?id=air.com.oru.PomiKitchen");
    EXPECT_EQ(trace.events("toast").at(0)["text"], "File saved! /sdcard/ROZIVEDID/1.png");
    EXPECT_EQ(drawn, std::vector<std::string>{"File saved! /sdcard/ROZIVEDID/1.png"});
    std::vector<std::string> names;
    // Compares the full list of names, so it also checks the order and that setting the toast
    // handler is not recorded as a call.
    for (const auto& c : platform.calls()) names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"openUrl", "toast", "setKeepAwake", "requestExit"}));
    EXPECT_TRUE(platform.keepAwake());
    EXPECT_TRUE(platform.exitRequested());
}

// Links come from a server's answers: only web and market links reach the system.
TEST_F(FakePlatformTest, OnlyHttpHttpsAndMarketLinksAreOpened) {
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"market://details?id=air.com.oru.PomiBakery", true},
        {"https://m.orugames.example/stargarden?LANG=en", true},
        {"HTTP://m.orugames.example/", true},
        {"javascript:alert(document.cookie)", false},
        {"file:///etc/passwd", false},
        {"data:text/html,<script>x</script>", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"m.orugames.example/stargarden", false},
        {"", false},
        {"https://", false},
        {"https://a.example/ --new-window", false},
        {"https://a.example/\nfile:///etc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The recorded calls can be cleared for each case, but the trace and the warnings keep
        // growing, so those are compared with their sizes from before the call.
        platform.clearCalls();
        const std::size_t traced = trace.events("url").size(), warned = warnings.size();
        EXPECT_EQ(platform.openUrl(c.url), c.opened);
        EXPECT_EQ(platform.calls("openUrl").size(), c.opened ? 1u : 0u);
        EXPECT_EQ(trace.events("url").size(), traced + (c.opened ? 1 : 0));
        EXPECT_EQ(warnings.size(), warned + (c.opened ? 0 : 1)) << "a dropped link is logged once";
    }
}

TEST_F(FakePlatformTest, PickerAnswersLaterWithThePathOrACancel) {
    std::vector<std::optional<std::string>> got;
    auto pick = [&] { platform.pickPhoto([&](std::optional<std::string> p) { got.push_back(p); }); };
    platform.setPhotoPicker(true, "/photos/cat.jpg");
    pick();
    EXPECT_TRUE(got.empty());
    platform.deliverPending();
    // The path given here must not be used, because the picker is switched off. The request still
    // gets its answer, an empty one, so a caller that waits for it is not left hanging.
    platform.setPhotoPicker(false, "/photos/ignored.jpg");
    EXPECT_FALSE(platform.canBrowsePhotos());
    pick();
    platform.deliverPending();
    EXPECT_EQ(got, (std::vector<std::optional<std::string>>{"/photos/cat.jpg", std::nullopt}));
}
