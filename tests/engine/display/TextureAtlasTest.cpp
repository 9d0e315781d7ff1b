#include <gtest/gtest.h>

#include "support/RecordingPainter.h"
#include "engine/display/TextureAtlas.h"

using namespace engine;

namespace {
std::vector<std::string> namesOf(const std::vector<std::shared_ptr<Texture>>& v) {
    std::vector<std::string> out;
    for (auto& t : v) out.push_back(t->name());
    return out;
}
}  // namespace

TEST(TextureAtlas, PrefixCollectsInNameOrderIgnoringCase) {
    auto tex = displaytest::makeTexture(256, 256, "atlas");
    const char* xml = R"(<TextureAtlas imagePath="a.png">
        <SubTexture name="deco10001" x="10" y="0" width="10" height="10"/>
        <SubTexture name="deco100000" x="20" y="0" width="10" height="10"/>
        <SubTexture name="deco10000" x="0" y="0" width="10" height="10"/>
        <SubTexture name="deco2_0000" x="30" y="0" width="10" height="10"/>
        <SubTexture name="Title0001" x="40" y="0" width="10" height="10"/>
        <SubTexture name="title0000" x="50" y="0" width="10" height="10"/>
        <SubTexture name="bowl0000" x="60" y="0" width="20" height="10" frameX="-3" frameY="-2" frameWidth="30" frameHeight="16"/>
      </TextureAtlas>)";
    TextureAtlas atlas(tex, xml);
    EXPECT_TRUE(atlas.errors().empty());
    EXPECT_EQ(namesOf(atlas.getTextures("deco1")),
              (std::vector<std::string>{"deco10000", "deco100000", "deco10001"}))
        << "deco1 also collects category 10, and deco10000 stays first";
    EXPECT_EQ(atlas.getNames("deco2"), (std::vector<std::string>{"deco2_0000"}));
    EXPECT_EQ(atlas.getNames("title"), (std::vector<std::string>{"title0000"})) << "the prefix itself is exact";
    auto all = atlas.getNames();
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[5], "title0000");
    EXPECT_EQ(all[6], "Title0001") << "case ignored in the order";

    auto bowl = atlas.getTexture("bowl0000");
    ASSERT_TRUE(bowl);
    EXPECT_FLOAT_EQ(bowl->width(), 30);
    EXPECT_FLOAT_EQ(bowl->height(), 16);
    EXPECT_FLOAT_EQ(bowl->region().x, 60);
    EXPECT_FLOAT_EQ(bowl->frame().x, -3);
    EXPECT_EQ(bowl->source(), tex->source());
    EXPECT_EQ(atlas.getTexture("bowl"), nullptr);
}

TEST(TextureAtlas, BadXmlIsReportedNotFatal) {
    auto tex = displaytest::makeTexture(64, 64);
    const struct {
        const char* xml;
        int frames;
    } cases[] = {
        {"<TextureAtlas><SubTexture name=\"a\" x=\"0\"", 0},
        {"<Other/>", 0},
        {"<TextureAtlas><SubTexture x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>"
         "<SubTexture name=\"b\" x=\"0\" y=\"0\" width=\"1\"/>"
         "<SubTexture name=\"ok\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></TextureAtlas>",
         1},
    };
    for (auto& c : cases) {
        TextureAtlas atlas(tex, c.xml);
        EXPECT_EQ(atlas.numFrames(), c.frames) << c.xml;
        EXPECT_FALSE(atlas.errors().empty()) << c.xml;
    }
}
