#include <gtest/gtest.h>

#include "engine/display/TextureAtlas.h"
#include "support/RecordingPainter.h"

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
    EXPECT_EQ(namesOf(atlas.getTextures("deco1")), (std::vector<std::string>{"deco10000", "deco100000", "deco10001"}))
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

TEST(TextureAtlas, OversizedDeepOrNonNumericDescriptionsAreRefused) {
    auto tex = displaytest::makeTexture(64, 64);
    const std::string entry = "<SubTexture name=\"ok\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>";
    auto wrapped = [&](int depth) {  // the entry at `depth`, the root at 1
        std::string xml = "<TextureAtlas>";
        for (int i = 2; i < depth; ++i) xml += "<g>";
        xml += entry;
        for (int i = 2; i < depth; ++i) xml += "</g>";
        return xml + "</TextureAtlas>";
    };
    const struct {
        std::string xml;
        const char* error;
    } cases[] = {
        {wrapped(TextureAtlas::kMaxXmlDepth + 1), "nested deeper than 32"},
        {wrapped(200000), "nested deeper than 32"},
        {"<TextureAtlas>" + std::string(TextureAtlas::kMaxXmlBytes, ' ') + entry + "</TextureAtlas>", "bytes refused"},
        {"<TextureAtlas><SubTexture name=\"n\" x=\"nan\" y=\"0\" width=\"1\" height=\"1\"/></TextureAtlas>",
         "not a number"},
        {"<TextureAtlas><SubTexture name=\"i\" x=\"0\" y=\"0\" width=\"inf\" height=\"1\"/></TextureAtlas>",
         "not a number"},
        {"<TextureAtlas><SubTexture name=\"f\" x=\"0\" y=\"0\" width=\"1\" height=\"1\" frameX=\"1e999\" frameY=\"0\""
         " frameWidth=\"1\" frameHeight=\"1\"/></TextureAtlas>",
         "frame that is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml.substr(0, 60));
        TextureAtlas atlas(tex, c.xml);
        EXPECT_EQ(atlas.numFrames(), 0);
        ASSERT_EQ(atlas.errors().size(), 1u);
        EXPECT_NE(atlas.errors()[0].find(c.error), std::string::npos) << atlas.errors()[0];
    }
    // The deepest an entry may sit (it is only read as a child of the root, so it is not a frame).
    TextureAtlas deepest(tex, wrapped(TextureAtlas::kMaxXmlDepth));
    EXPECT_TRUE(deepest.errors().empty());
    EXPECT_EQ(TextureAtlas(tex, wrapped(2)).numFrames(), 1);
}
