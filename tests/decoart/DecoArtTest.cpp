// Checks the built decoration art against where the dishes, the strips and the pop-up put it: slots
// the pictures must fit, plates and bowls centred under the food with their fronts on their rims, and
// sauces that take the dish's tint.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/image/Bitmap.h"

namespace {

const std::string kAssets = POMI_TEST_ASSET_DIR;

struct Frame {
    int x = 0, y = 0, w = 0, h = 0;  // region in the sheet
    int offX = 0, offY = 0;          // region's place in the logical frame
    int frameW = 0, frameH = 0;      // logical size
};

std::map<std::string, Frame> readAtlas(const std::string& xmlName) {
    std::map<std::string, Frame> out;
    pugi::xml_document doc;
    if (!doc.load_file((kAssets + "/" + xmlName + ".xml").c_str())) {
        ADD_FAILURE() << xmlName << ".xml is missing or does not parse";
        return out;
    }
    for (auto st : doc.child("TextureAtlas").children("SubTexture")) {
        Frame f{st.attribute("x").as_int(), st.attribute("y").as_int(), st.attribute("width").as_int(),
                st.attribute("height").as_int()};
        f.frameW = f.w;
        f.frameH = f.h;
        if (!st.attribute("frameWidth").empty()) {
            f.offX = -st.attribute("frameX").as_int();
            f.offY = -st.attribute("frameY").as_int();
            f.frameW = st.attribute("frameWidth").as_int();
            f.frameH = st.attribute("frameHeight").as_int();
        }
        out[st.attribute("name").as_string()] = f;
    }
    return out;
}

std::string name(const char* prefix, int n, const char* suffix = "0000") {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%d%s", prefix, n, suffix);
    return buf;
}

struct Atlases : testing::Test {
    static void SetUpTestSuite() {
        deco = new std::map<std::string, Frame>(readAtlas("AtlasXmlDeco"));
        a3 = new std::map<std::string, Frame>(readAtlas("AtlasTextureGameXml3"));
        a4 = new std::map<std::string, Frame>(readAtlas("AtlasTextureGameXml4"));
    }
    static void TearDownTestSuite() {
        delete deco;
        delete a3;
        delete a4;
    }
    static const Frame& at(const std::map<std::string, Frame>& atlas, const std::string& n) {
        static const Frame none;
        auto it = atlas.find(n);
        if (it == atlas.end()) {
            ADD_FAILURE() << n << " is missing";
            return none;
        }
        return it->second;
    }
    static std::map<std::string, Frame>* deco;
    static std::map<std::string, Frame>* a3;
    static std::map<std::string, Frame>* a4;
};
std::map<std::string, Frame>* Atlases::deco = nullptr;
std::map<std::string, Frame>* Atlases::a3 = nullptr;
std::map<std::string, Frame>* Atlases::a4 = nullptr;

// Category buttons stand 125 apart in a 150-high strip, taste pictures 135 apart; pop-up icons turn
// about their centre, so each must be exactly twice its pivot.
TEST_F(Atlases, StripPicturesFitTheirSlotsAndIconsAreCentredOnTheirPivot) {
    for (int c = 0; c <= 8; ++c) {
        const Frame& b = at(*a3, name("deco", c));
        EXPECT_LE(b.frameW, 125) << "category button " << c;
        EXPECT_LE(b.frameH, 150) << "category button " << c;
    }
    for (const char* t : {"deco90000", "deco100000", "deco110000"}) {
        EXPECT_LE(at(*a3, t).frameW, 135) << t;
        EXPECT_LE(at(*a3, t).frameH, 150) << t;
    }
    const int counts[] = {13, 10, 19, 24, 11, 8, 6, 44, 15};
    for (int c = 0; c <= 8; ++c) {
        const int side = c == 7 ? 78 : 98;
        for (int i = 0; i < counts[c]; ++i) {
            char n[32];
            std::snprintf(n, sizeof n, "icon%d%04d", c, i);
            const Frame& f = at(*a3, n);
            EXPECT_TRUE(f.frameW == side && f.frameH == side) << n << " is " << f.frameW << "x" << f.frameH;
        }
    }
}

TEST_F(Atlases, SideFoodsStayOnTheStageWhereTheDishPutsThem) {
    const int pos[24][2] = {{320, 510}, {320, 510}, {320, 510}, {290, 490}, {340, 480}, {350, 450},
                            {360, 435}, {310, 490}, {310, 490}, {330, 490}, {280, 450}, {310, 430},
                            {290, 400}, {290, 480}, {240, 450}, {250, 510}, {250, 510}, {250, 460},
                            {260, 500}, {260, 500}, {280, 510}, {260, 475}, {270, 500}, {280, 490}};
    for (int i = 0; i < 24; ++i) {
        const Frame& f = at(*deco, name("deco3_", i));
        // the drawn part, not the empty margin, must stay on the 480 x 800 stage
        EXPECT_LE(pos[i][0] + f.offX + f.w, 480) << "side food " << i;
        EXPECT_LE(pos[i][1] + f.offY + f.h, 800) << "side food " << i;
    }
}

// Egg dish and soup place plate i's back and front at these corners; both dishes' food is centred on
// x = 240, so every plate must be too, and a bowl's front must begin inside its back, on the rim.
TEST_F(Atlases, PlatesAreCentredUnderTheFoodAndBowlFrontsStartOnTheirBack) {
    struct Place {
        int bx, by, fx, fy;  // fx < 0: no front
    };
    const Place egg[15] = {{10, 210, -1, 0},   {-30, 200, -1, 0},  {4, 210, -1, 0},    {15, 210, -1, 0},
                           {8, 227, -1, 0},    {20, 130, -1, 0},   {10, 161, 10, 315}, {5, 180, 5, 315},
                           {50, 257, 4, 335},  {50, 255, 40, 335}, {50, 255, 42, 335}, {20, 295, 20, 370},
                           {30, 272, 30, 350}, {5, 191, 5, 330},   {30, 252, 29, 334}};
    const Place soup[15] = {{10, 220, -1, 0},   {-30, 220, -1, 0},  {4, 230, -1, 0},    {15, 230, -1, 0},
                            {8, 247, -1, 0},    {20, 150, -1, 0},   {10, 181, 10, 335}, {5, 200, 5, 335},
                            {50, 257, 4, 335},  {50, 255, 40, 335}, {50, 255, 42, 335}, {20, 255, 20, 330},
                            {30, 257, 30, 335}, {5, 201, 5, 340},   {30, 252, 29, 334}};
    for (const Place* dish : {egg, soup})
        for (int i = 0; i < 15; ++i) {
            const Place& p = dish[i];
            const Frame& b = at(*a4, name("containerB", i));
            EXPECT_NEAR(p.bx + b.frameW / 2.0, 240, 4) << "plate back " << i;
            EXPECT_EQ(a4->count(name("containerF", i)), p.fx >= 0 ? 1u : 0u) << "plate front " << i;
            if (p.fx < 0) continue;
            const Frame& f = at(*a4, name("containerF", i));
            EXPECT_NEAR(p.fx + f.frameW / 2.0, 240, 4) << "plate front " << i;
            EXPECT_GT(p.fy, p.by + b.offY) << "front of bowl " << i << " begins above its back";
            EXPECT_LT(p.fy, p.by + b.offY + b.h) << "front of bowl " << i << " begins below its back";
        }
}

TEST_F(Atlases, FoodPartsLieOnTheFoodTheyBelongTo) {
    struct Part {
        const char* part;
        int px, py;
        const char* food;
        int fx, fy;
    };
    const Part parts[] = {
        {"sauce0000", 190, 200, "hotdog0000", 149, 155},  // the hotdog's sauce zigzag
        {"sauce20000", 120, 215, "egg0000", 65, 200},     // the omelet's sauce
        {"vegetable0000", 150, 295, "soup0000", 57, 280}, {"vegetable0001", 150, 295, "soup0000", 57, 280},
        {"vegetable0002", 150, 295, "soup0000", 57, 280},
    };
    for (const Part& p : parts) {
        const Frame& a = at(*deco, p.part);
        const Frame& f = at(*deco, p.food);
        const int ax = p.px + a.offX, ay = p.py + a.offY, fx = p.fx + f.offX, fy = p.fy + f.offY;
        EXPECT_TRUE(ax >= fx && ay >= fy && ax + a.w <= fx + f.w && ay + a.h <= fy + f.h)
            << p.part << " spills off " << p.food;
    }
    // The stick pokes out under the middle of the hotdog, its top hidden by it.
    const Frame& hot = at(*deco, "hotdog0000");
    const Frame& stick = at(*deco, "stick0000");
    EXPECT_NEAR(227 + stick.offX + stick.w / 2.0, 149 + hot.offX + hot.w / 2.0, 3);
    EXPECT_GT(300 + stick.offY, 155 + hot.offY);
    EXPECT_LT(300 + stick.offY, 155 + hot.offY + hot.h);
    EXPECT_GT(300 + stick.offY + stick.h, 155 + hot.offY + hot.h + 40);
}

// All 13 bucket fronts hang in front of the one bucket back: same width, and the front's top edge
// inside the back so the popcorn sits in the bucket.
TEST_F(Atlases, PopcornBucketFrontsFitTheBack) {
    const Frame& back = at(*deco, "deco0_10000");
    for (int i = 0; i < 13; ++i) {
        char n[32];
        std::snprintf(n, sizeof n, "deco0_0%04d", i);
        const Frame& f = at(*deco, n);
        EXPECT_EQ(f.frameW, back.frameW) << n;
        EXPECT_GT(320 + f.offY, 294 + back.offY) << n;
        EXPECT_LT(320 + f.offY, 294 + back.offY + back.h) << n;
    }
}

// The dish multiplies its sauce by the chosen colour, so the sauce must be drawn in light greys:
// any hue of its own would shift every sauce colour.
TEST_F(Atlases, TintedSaucesAreLightGrey) {
    std::string error;
    auto sheet = engine::Bitmap::load(kAssets + "/AtlasTextureDeco.png", &error);
    ASSERT_TRUE(sheet) << error;
    for (const char* n : {"sauce0000", "sauce20000"}) {
        const Frame& f = at(*deco, n);
        long sum = 0, opaque = 0, coloured = 0;
        for (int y = f.y; y < f.y + f.h; ++y)
            for (int x = f.x; x < f.x + f.w; ++x) {
                const std::uint8_t* p = sheet->data() + (std::size_t(y) * sheet->width() + x) * 4;
                if (p[3] < 200) continue;
                ++opaque;
                sum += p[0];
                if (std::abs(p[0] - p[1]) > 4 || std::abs(p[1] - p[2]) > 4) ++coloured;
            }
        ASSERT_GT(opaque, 500) << n << " is nearly empty";
        EXPECT_EQ(coloured, 0) << n << " has coloured pixels";
        EXPECT_GT(sum / opaque, 170) << n << " is too dark to show its tint";
    }
}

}  // namespace
