#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "com/oru/TNKANEEvent.h"
#include "com/oru/TnkANE.h"
#include "engine/platform/NativeExtension.h"
#include "engine/platform/OfferwallStandIn.h"
#include "support/GameHarness.h"

using com::oru::TnkANE;
using com::oru::TNKANEEvent;

namespace {

// A native side that sends whatever status reports the test asks for.
class ScriptedOfferwall final : public engine::NativeExtension {
public:
    // Uses the wrapper's own extension id, so a bind after registration finds this object.
    ScriptedOfferwall() : NativeExtension(TnkANE::EXTENSION_ID) {}
    // Gives the test a public way to raise a status report, which the native side would otherwise
    // send by itself.
    void report(const std::string& code, const std::string& level) { emitStatus(code, level); }

protected:
    engine::NativeValue handle(const std::string&, const Args& args) override {
        // Echoes the first argument, so the returned text proves both that the call arrived here
        // and what it carried.
        return "answer to " + (args.empty() ? std::string() : args[0].asText());
    }
};

}  // namespace

TEST(TnkANETest, SecondConstructionIsRefused) {
    TnkANE::getInstance();
    // A plain try block is used because the message is compared as well as the exception type.
    try {
        TnkANE second;
        FAIL() << "a second instance was made";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "This is a singleton, use getInstance, do not call the constructor directly");
    }
}

TEST(TnkANETest, RequestCodesGoToTheNativeFunctionAndItsTextComesBack) {
    GameHarness h;
    auto& tnk = TnkANE::getInstance();
    ASSERT_TRUE(tnk.hasContext());
    h.platform().offerwall().setFill(1);
    h.platform().offerwall().setLoadDelay(0.2);
    // Nothing has been prepared yet, so there is no ad even with full fill. After PREPARE the 0.3
    // s wait outlasts the 0.2 s load delay and the answer turns to "true".
    EXPECT_EQ(tnk.TnkIncentiveAd(TnkANE::TNK_HAS_AD), "false");
    EXPECT_EQ(tnk.TnkIncentiveAd(TnkANE::TNK_PREPARE), "true");
    h.advance(0.3);
    EXPECT_EQ(tnk.TnkIncentiveAd(TnkANE::TNK_HAS_AD), "true");
    // Drops the three calls made so far, so the list below holds just the next two.
    h.platform().clearCalls();
    tnk.TnkIncentiveAd();
    tnk.TnkIncentiveAd(TnkANE::TNK_SHOW);
    auto calls = h.platform().calls("tnk_incentiveAd");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args["extension"], "com.oru.TnkANE");
    // The call without an argument falls back to PREPARE_SHOW.
    EXPECT_EQ(calls[0].args["args"], nlohmann::json::array({"PREPARE_SHOW"}));
    EXPECT_EQ(calls[1].args["args"], nlohmann::json::array({"SHOW"}));
    EXPECT_STREQ(TnkANE::TNK_PREPARE, "PREPARE");
    EXPECT_STREQ(TnkANE::TNK_SHOW, "SHOW");
    EXPECT_STREQ(TnkANE::TNK_PREPARE_SHOW, "PREPARE_SHOW");
    EXPECT_STREQ(TnkANE::TNK_HAS_AD, "HAS_AD");
}

TEST(TnkANETest, KnownStatusReportsAreDispatchedWithTheirLevelAndOthersDropped) {
    GameHarness h;
    auto& native =
        static_cast<ScriptedOfferwall&>(h.platform().registerExtension(std::make_unique<ScriptedOfferwall>()));
    auto& tnk = TnkANE::getInstance();
    tnk.bind(h.context());
    EXPECT_EQ(tnk.TnkIncentiveAd(TnkANE::TNK_HAS_AD), "answer to HAS_AD");

    const std::vector<std::string> known = {"tnkFailNoAd",       "tnkFailNoImage", "tnkFailTimeout", "tnkFailCanceled",
                                            "tnkFailSystem",     "tnkOnClose",     "tnkFullOnLoad",  "tnkVideoOnLoad",
                                            "tnkVideoCompleted", "tnkVideoOnClose"};
    EXPECT_EQ(std::string(TNKANEEvent::TNK_FAIL_CANCELED), "tnkFailCanceled");
    EXPECT_EQ(std::string(TNKANEEvent::TNK_FULL_ONCLOSE), "tnkOnClose");
    std::vector<std::string> got;
    for (const auto& code : known)
        tnk.addEventListener(code, [&got](engine::Event& e) {
            auto* ev = dynamic_cast<TNKANEEvent*>(&e);
            ASSERT_NE(ev, nullptr);
            got.push_back(ev->type() + "/" + ev->data);
        });
    tnk.addEventListener("tnkSomethingNew", [&got](engine::Event&) { got.push_back("unknown"); });

    for (std::size_t i = 0; i < known.size(); ++i) native.report(known[i], "level" + std::to_string(i));
    native.report("tnkSomethingNew", "x");
    EXPECT_TRUE(got.empty()) << "reports arrive between frames";
    h.frames(1);
    ASSERT_EQ(got.size(), known.size());
    for (std::size_t i = 0; i < known.size(); ++i) EXPECT_EQ(got[i], known[i] + "/level" + std::to_string(i));
    int logged = 0;
    for (const auto& line : h.rt().logLines()) logged += line.find("[TnkANE] status tnk") != std::string::npos;
    EXPECT_EQ(logged, int(known.size()) + 1) << "every report is logged, the unknown one too";
}
