// How the publisher's own promotions look on the GPU: the house banner over the title, the exit pop-up with
// its banner and icons, the ad-free button and its promoted-app picture, in Korean and English.
// POMI_HOUSEADS_SHOTS=DIR keeps the screenshots for a person to look at.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/image/Bitmap.h"
#include "manager/AdMgr.h"
#include "manager/AdOruImage.h"
#include "manager/HouseAdMgr.h"
#include "server/ServerProcess.h"
#include "support/GameHarness.h"
#include "ui/PopExit.h"

namespace {

struct Rgb {
    int r, g, b;
};
Rgb at(const engine::Bitmap& b, int x, int y) {
    const auto p = b.getPixel(x, y);
    return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
}
bool differs(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30; }

std::unique_ptr<engine::Bitmap> shot(GameHarness& h, const std::string& name) {
    auto b = h.rt().screenshot();
    if (const char* dir = std::getenv("POMI_HOUSEADS_SHOTS"); b && dir)
        b->savePNG(std::string(dir) + "/" + name + ".png");
    return b;
}

}  // namespace

TEST(HouseAdsLook, BannerExitPopUpAndAdFreeOfferInBothLanguages) {
    ServerProcess server;
    for (const char* locale : {"ko-KR", "en-US"}) {
        SCOPED_TRACE(locale);
        const std::string lang = std::string(locale).substr(0, 2);
        GameHarness::Options o;
        o.gpu = true;
        o.args = {"--server", server.base(), "--locale", locale};
        // The banner of Pomi Bakery, the first row of the list after the shuffles.
        GameHarness h(o);
        ASSERT_TRUE(h.runUntil([&] { return manager::AdMgr::getInstance().initialised() && !h.main().logoShown(); }));
        auto& house = manager::HouseAdMgr::getInstance();
        ASSERT_TRUE(h.runUntil([&] { return house.bannerImage() != nullptr; }));
        h.advance(1.6);  // the title has bounced in
        auto title = shot(h, "title-house-banner-" + lang);
        ASSERT_NE(title, nullptr);
        // The banner covers the top 80 units; the title's own picture lies below it.
        EXPECT_TRUE(differs(at(*title, 20, 40), at(*title, 20, 120))) << "a banner at the top";

        auto& pop = ui::PopExit::getInstance();
        ASSERT_TRUE(h.runUntil([&] {
            int n = 0;
            for (const auto& slot : pop.icons()) n += slot->loader->numChildren();
            return n == 5;
        }));
        h.rt().backKey();
        h.frames(1);
        auto exit = shot(h, "exit-popup-" + lang);
        ASSERT_NE(exit, nullptr);
        // The dimmed title around the pop-up, the ad stand-in's banner in the middle, an icon at its slot.
        EXPECT_LT(at(*exit, 2, 400).r + at(*exit, 2, 400).g + at(*exit, 2, 400).b, 3 * 110) << "dimmed";
        EXPECT_TRUE(differs(at(*exit, 240, 480), Rgb{255, 244, 230})) << "the exit banner over the frame's middle";
        EXPECT_TRUE(differs(at(*exit, 81, 132), Rgb{255, 244, 230})) << "an icon in its slot";
        h.rt().backKey();

        h.enterGame();
        h.advance(0.6);
        auto& ads = manager::AdMgr::getInstance();
        ASSERT_EQ(ads.installRewardType(), 1);
        auto& panel = h.find<manager::AdOruImage>("installImage");
        ASSERT_TRUE(h.runUntil([&] { return panel.pictureImage() != nullptr; }));
        auto button = shot(h, "adfree-button-" + lang);
        ASSERT_NE(button, nullptr);
        h.tapOn("adfreeBtn/adfreeBtn");
        h.advance(0.4);
        auto offer = shot(h, "adfree-offer-" + lang);
        ASSERT_NE(offer, nullptr);
        EXPECT_TRUE(differs(at(*offer, 240, 400), at(*button, 240, 400))) << "the picture over the game";
        EXPECT_LT(at(*offer, 10, 720).r + at(*offer, 10, 720).g, 2 * 110) << "dimmed around it";
    }
}
