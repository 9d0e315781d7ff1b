// Checks the built cooking art against what the scenes do with it: emitters pour where the props
// pour, tools have their working points on the picture, and the pan and bowl cover their zones.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleSystem.h"

namespace {

const std::string kAssets = POMI_TEST_ASSET_DIR;

struct Size {
    int w = 0, h = 0;
};

// Logical frame sizes (the untrimmed size where the builder trimmed a frame).
std::map<std::string, Size> frameSizes(const std::string& xmlName) {
    std::map<std::string, Size> out;
    pugi::xml_document doc;
    if (!doc.load_file((kAssets + "/" + xmlName + ".xml").c_str())) {
        ADD_FAILURE() << xmlName << ".xml is missing or does not parse";
        return out;
    }
    for (auto st : doc.child("TextureAtlas").children("SubTexture")) {
        Size s{st.attribute("width").as_int(), st.attribute("height").as_int()};
        if (!st.attribute("frameWidth").empty())
            s = {st.attribute("frameWidth").as_int(), st.attribute("frameHeight").as_int()};
        out[st.attribute("name").as_string()] = s;
    }
    return out;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---------------------------------------------------------------------------------------------
// Particle configurations

struct EmitterCase {
    const char* config;
    const char* texture;       // the frame or bitmap the game pairs with it
    const char* textureAtlas;  // atlas description holding the texture, or nullptr for a bitmap
    bool sprinkles;            // falls from a shaker into the pan or bowl below
};

void PrintTo(const EmitterCase& c, std::ostream* os) { *os << c.config; }

const EmitterCase kEmitters[] = {
    {"ParticleConfig0", "ParticleImg0", nullptr, true},
    {"ParticleConfig1", "ParticleImg1", nullptr, true},
    {"ParticleConfig2", "ParticleImg2", nullptr, true},
    {"ParticleConfig3", "ParticleImg3", nullptr, true},
    {"AdfreeeConfig", "adfreeParticle0000", "AdfreeXml", false},
    {"AdfreeeConfig1", "adfreeParticle0000", "AdfreeXml", false},
    {"AdfreeeConfig2", "evtPs0000", "AdfreeXml", false},
};

class Emitter : public testing::TestWithParam<EmitterCase> {};

TEST_P(Emitter, ParsesNamesItsTextureAndEmits) {
    const EmitterCase c = GetParam();
    const std::string path = kAssets + "/" + c.config + ".xml";
    std::string error;
    auto config = engine::ParticleConfig::parse(readFile(path), &error);
    ASSERT_TRUE(config) << path << ": " << error;

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str()));
    EXPECT_EQ(std::string(doc.child("particleEmitterConfig").child("texture").attribute("name").as_string()),
              c.texture);
    if (c.textureAtlas)
        EXPECT_TRUE(frameSizes(c.textureAtlas).count(c.texture)) << c.texture << " in " << c.textureAtlas;
    else
        EXPECT_TRUE(std::filesystem::exists(kAssets + "/" + c.texture + ".png")) << c.texture;

    // A fixed sequence stands in for the game's random service, so the run is the same every time.
    std::uint32_t state = 12345;
    auto random = [&state] {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    };
    engine::ParticleSystem ps(*config, nullptr, random);
    const float ex = 260, ey = 230;  // where a shaker's holes are
    ps.setEmitterPosition(ex, ey);
    ps.start(1.5);
    for (int i = 0; i < 30; ++i) ps.advanceTime(1.0 / 60);  // half a second
    ASSERT_GT(ps.numParticles(), 10) << c.config << " hardly emits";

    if (!c.sprinkles) return;
    double sumX = 0, sumY = 0;
    for (const auto& p : ps.particles()) {
        sumX += p.x;
        sumY += p.y;
    }
    const double n = ps.numParticles();
    // Screen y grows downwards: the grains must fall into the pan or bowl, not fly up or off sideways.
    EXPECT_GT(sumY / n, ey + 30) << c.config << " does not fall";
    EXPECT_LT(std::abs(sumX / n - ex), 60) << c.config << " drifts away from the shaker";
}

INSTANTIATE_TEST_SUITE_P(Configs, Emitter, testing::ValuesIn(kEmitters),
                         [](const auto& info) { return std::string(info.param.config); });

// ---------------------------------------------------------------------------------------------
// Frames against the places the scenes use them

struct PivotCase {
    const char* atlas;
    const char* frame;
    int px, py;  // the pivot a scene sets: a tool's working point, a prop's turning point
};

void PrintTo(const PivotCase& c, std::ostream* os) { *os << c.frame << " (" << c.px << ", " << c.py << ")"; }

const PivotCase kPivots[] = {
    {"AtlasTextureGameXml1", "whisk0000", 40, 225}, {"AtlasTextureGameXml1", "paddle0000", 40, 225},
    {"AtlasTextureGameXml1", "salt0000", 46, 77},   {"AtlasTextureGameXml1", "corns0000", 96, 108},
    {"AtlasTextureGameXml1", "wheat0000", 95, 140}, {"AtlasTextureGameXml1", "pCorn0000", 95, 140},
    {"AtlasTextureGameXml1", "sugar0000", 40, 80},  {"AtlasTextureGameXml1", "pepper0000", 55, 55},
    {"AtlasTextureGameXml1", "milk0000", 125, 60},  {"AtlasTextureGameXml1", "oil0000", 150, 113},
    {"AtlasTextureGameXml1", "corn0000", 13, 14},   {"AtlasTextureGameXml1", "corn10000", 13, 14},
    {"AtlasTextureGameXml1", "mSugar0000", 40, 30}, {"AtlasTextureGameXml2", "paddle0000", 40, 255},
    {"AtlasTextureGameXml2", "ladle0000", 60, 240}, {"AtlasTextureGameXml2", "knife0000", 30, 80},
    {"AtlasTextureGameXml2", "peeler0000", 73, 10}, {"AtlasTextureGameXml2", "oil0000", 20, 115},
    {"AtlasTextureGameXml2", "oil0000", 50, 90},    {"AtlasTextureGameXml2", "water0000", 120, 65},
    {"AtlasTextureGameXml2", "cream0000", 100, 20}, {"AtlasTextureGameXml2", "sausage0000", 30, 300},
    {"AtlasTextureGameXml2", "dough0000", 60, 136}, {"AtlasTextureGameXml2", "crumb0000", 92, 172},
    {"AtlasTextureGameXml2", "sauce0000", 65, 0},
};

class ToolPivot : public testing::TestWithParam<PivotCase> {};

TEST_P(ToolPivot, LiesOnThePicture) {
    const PivotCase c = GetParam();
    const auto sizes = frameSizes(c.atlas);
    auto it = sizes.find(c.frame);
    ASSERT_NE(it, sizes.end()) << c.frame;
    EXPECT_TRUE(c.px >= 0 && c.px <= it->second.w && c.py >= 0 && c.py <= it->second.h)
        << c.frame << " is " << it->second.w << "x" << it->second.h;
}

INSTANTIATE_TEST_SUITE_P(Frames, ToolPivot, testing::ValuesIn(kPivots));

TEST(CookingArt, PanAndBowlCoverTheirZones) {
    const auto g1 = frameSizes("AtlasTextureGameXml1");
    ASSERT_TRUE(g1.count("frypan0000") && g1.count("oil0000") && g1.count("bowlB0000") && g1.count("bowlF0000"));
    // The pan at (64, 170) must reach over the coating grid (x 119..359, y 250..410) and the pieces'
    // walled floor (x 80..400, y 188..440), or butter and food would show outside the pan.
    const Size pan = g1.at("frypan0000");
    EXPECT_GE(64 + pan.w, 400);
    EXPECT_GE(170 + pan.h, 440);
    // The oil film grows from its pivot (150, 113), which must be its middle; its masked copy shows
    // through a 300 x 225 butter texture.
    const Size oil = g1.at("oil0000");
    EXPECT_NEAR(oil.w, 300, 1);
    EXPECT_NEAR(oil.h, 226, 1);
    // The bowl's front half is placed at y 122; the back half must reach it so no gap shows between.
    EXPECT_GE(g1.at("bowlB0000").h, 122);
    EXPECT_EQ(g1.at("bowlB0000").w, g1.at("bowlF0000").w);
}

}  // namespace
