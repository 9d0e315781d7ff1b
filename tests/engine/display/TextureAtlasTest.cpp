/*
 * Feeds XML descriptions to a texture atlas and checks the frames, their order and the problems
 * reported. In these cases construction does not throw: faulty input is noted in errors(), and the
 * usable frames of a readable document stay available. Frames are views on a source image shared
 * with the page's texture. A lookup function passed by the caller supplies the images of other
 * pages.
 */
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
    // The entries are listed out of name order, so the results show the atlas's sorting and not
    // the order of the document.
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
    // Names sort as text, not by number. deco10000 is the beginning of deco100000 and so precedes
    // it, and both come before deco10001, which has a 1 instead of a 0 as its ninth character.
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
    // The size is the frame's 30 by 16, not the packed 20 by 10, so layout sees the dimensions
    // from before trimming. The region keeps the packed place in the image.
    EXPECT_FLOAT_EQ(bowl->width(), 30);
    EXPECT_FLOAT_EQ(bowl->height(), 16);
    EXPECT_FLOAT_EQ(bowl->region().x, 60);
    EXPECT_FLOAT_EQ(bowl->frame().x, -3);
    // The frame refers to the atlas's image instead of holding a copy.
    EXPECT_EQ(bowl->source(), tex->source());
    // A lookup by name needs the whole name; a mere prefix finds nothing and gives null.
    EXPECT_EQ(atlas.getTexture("bowl"), nullptr);
}

TEST(TextureAtlas, BadXmlIsReportedNotFatal) {
    auto tex = displaytest::makeTexture(64, 64);
    const struct {
        const char* xml;
        // Broken XML and a wrong root element leave no frames. In the last case one entry lacks
        // its name and another its height; these two are skipped and reported, and the third is
        // kept.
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
    // A valid entry, so that finding no frames in an oversized document shows the whole document
    // was refused.
    const std::string entry = "<SubTexture name=\"ok\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>";
    // Each level past 2 puts one more g element around the entry: depth 2 adds none, depth 3 adds
    // one.
    auto wrapped = [&](int depth) {  // the entry at `depth`, the root at 1
        std::string xml = "<TextureAtlas>";
        for (int i = 2; i < depth; ++i) xml += "<g>";
        xml += entry;
        for (int i = 2; i < depth; ++i) xml += "</g>";
        return xml + "</TextureAtlas>";
    };
    // The first document is one level past the limit, and 200000 levels could overflow the stack
    // of a recursive reader that did not check. The spaces alone fill the size limit, so the tags
    // push the text over it. 1e999 is too large for a double, and parsers such as strtod accept
    // nan and inf, so being finite needs a check of its own.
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
        // Cut to 60 characters because some of these texts are huge.
        SCOPED_TRACE(c.xml.substr(0, 60));
        TextureAtlas atlas(tex, c.xml);
        EXPECT_EQ(atlas.numFrames(), 0);
        // A refusal gives a single error, even for 200000 levels.
        ASSERT_EQ(atlas.errors().size(), 1u);
        EXPECT_NE(atlas.errors()[0].find(c.error), std::string::npos) << atlas.errors()[0];
    }
    // The deepest an entry may sit (it is only read as a child of the root, so it is not a frame).
    TextureAtlas deepest(tex, wrapped(TextureAtlas::kMaxXmlDepth));
    EXPECT_TRUE(deepest.errors().empty());
    EXPECT_EQ(TextureAtlas(tex, wrapped(2)).numFrames(), 1);
}

TEST(TextureAtlas, FramesOnAnotherPageAndTheWhiteArea) {
    auto own = displaytest::makeTexture(64, 64, "own");
    auto other = displaytest::makeTexture(128, 128, "other");
    int lookups = 0;
    // Knows one other page and returns null for the rest. The count shows whether answers are
    // reused: Other.png serves two frames but is asked for once, Gone.png is asked for once, and
    // Own.png needs no lookup because it is the atlas's own image.
    auto pages = [&](const std::string& path) -> std::shared_ptr<Texture> {
        ++lookups;
        return path == "Other.png" ? other : nullptr;
    };
    const char* xml = R"(<TextureAtlas imagePath="Own.png" whiteX="40" whiteY="8" whiteWidth="4" whiteHeight="4">
        <SubTexture name="a0000" x="0" y="0" width="8" height="8"/>
        <SubTexture name="b0000" imagePath="Own.png" x="8" y="0" width="8" height="8"/>
        <SubTexture name="c0000" imagePath="Other.png" x="90" y="20" width="10" height="6" frameX="-1" frameY="-2" frameWidth="12" frameHeight="9"/>
        <SubTexture name="c0001" imagePath="Other.png" x="100" y="20" width="10" height="6"/>
        <SubTexture name="d0000" imagePath="Gone.png" x="0" y="0" width="8" height="8"/>
      </TextureAtlas>)";
    TextureAtlas atlas(own, xml, pages);
    EXPECT_EQ(atlas.texture(), own) << "the atlas's texture stays its own image";
    EXPECT_EQ(atlas.getTexture("a0000")->source(), own->source());
    EXPECT_EQ(atlas.getTexture("b0000")->source(), own->source()) << "its own image named on the frame";
    auto c = atlas.getTexture("c0000");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->source(), other->source());
    // Coordinates refer to the frame's own page: 90 fits Other.png at 128 wide but would lie
    // outside the atlas's image, which is 64 wide.
    EXPECT_FLOAT_EQ(c->region().x, 90);
    EXPECT_FLOAT_EQ(c->width(), 12) << "trim kept on the other page";
    EXPECT_EQ(atlas.getNames("c"), (std::vector<std::string>{"c0000", "c0001"})) << "a sequence across pages";
    EXPECT_EQ(lookups, 2) << "each other page looked up once";
    EXPECT_FALSE(atlas.getTexture("d0000"));
    // Only the missing page is reported; the frames around it load as usual.
    ASSERT_EQ(atlas.errors().size(), 1u);
    EXPECT_NE(atlas.errors()[0].find("Gone.png"), std::string::npos) << atlas.errors()[0];

    // The white area is kept on the source image, not on the atlas, so users of that image can
    // find it.
    EXPECT_FLOAT_EQ(own->source()->white.x, 40);
    EXPECT_FLOAT_EQ(own->source()->white.width, 4);
    EXPECT_TRUE(other->source()->white.empty()) << "another page's white is its own atlas's to tell";

    // Without a lookup a frame on another page is skipped; a white area that is no rectangle is ignored.
    auto plain = displaytest::makeTexture(64, 64);
    TextureAtlas alone(plain,
                       R"(<TextureAtlas imagePath="Own.png" whiteX="-4" whiteY="0" whiteWidth="4" whiteHeight="4">
        <SubTexture name="c0000" imagePath="Other.png" x="0" y="0" width="8" height="8"/></TextureAtlas>)");
    EXPECT_EQ(alone.numFrames(), 0);
    // One error is for the frame whose page cannot be looked up, the other for the white area
    // starting at x = -4.
    EXPECT_EQ(alone.errors().size(), 2u);
    EXPECT_TRUE(plain->source()->white.empty());
}
