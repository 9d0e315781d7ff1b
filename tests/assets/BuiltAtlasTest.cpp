// Checks the built atlases against the frame list the game relies on: every frame exists, sequences are
// long enough, and every region lies inside its sheet.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

namespace {

// Set by the build; the sheets, their XML files and the single pictures are all looked up here.
const std::string kAssets = POMI_TEST_ASSET_DIR;

// `image` and `xml` are file names without extension; `getter` is the key of this atlas in
// frames.json.
struct AtlasFiles {
    const char* getter;
    const char* image;
    const char* xml;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AtlasFiles. Without it a failure would show the struct's raw bytes.
void PrintTo(const AtlasFiles& a, std::ostream* os) { *os << a.image; }

const AtlasFiles kAtlases[] = {
    {"getBg", "AtlasTextureBg", "AtlasXmlBg"},
    {"getPomi", "AtlasTexturePomi", "AtlasXmlPomi"},
    {"getCommons", "AtlasTextureCommons", "AtlasXmlCommons"},
    {"getAtlas", "AtlasTextureGame1", "AtlasTextureGameXml1"},
    {"getAtlas2", "AtlasTextureGame2", "AtlasTextureGameXml2"},
    {"getAtlas3", "AtlasTextureGame3", "AtlasTextureGameXml3"},
    {"getAtlas4", "AtlasTextureGame4", "AtlasTextureGameXml4"},
    {"getDeco", "AtlasTextureDeco", "AtlasXmlDeco"},
    {"getAdfree", "AdfreeTexture", "AdfreeXml"},
};

// Reads the width and height from a PNG header.
bool pngSize(const std::string& path, int& w, int& h) {
    std::ifstream f(path, std::ios::binary);
    unsigned char b[24];
    // 24 bytes reach just past the height: an 8-byte signature, the 4-byte length and 4-byte type
    // of the first chunk, then width and height. A shorter or missing file returns false with `w`
    // and `h` untouched.
    if (!f.read(reinterpret_cast<char*>(b), 24)) return false;
    // PNG stores numbers with the highest byte first: bytes 0, 0, 8, 0 give 8 << 8 = 2048.
    w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
    h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
    return b[1] == 'P' && b[2] == 'N' && b[3] == 'G';
}

// A rectangle in pixels on the sheet that holds it.
struct Frame {
    int x, y, w, h;
};

// Frames may lie on another atlas's sheet (drawn together with its frames): such a SubTexture names that
// sheet's image, and must lie inside it.
std::map<std::string, Frame> readAtlas(const std::string& xmlPath, const std::string& image, int sheetW, int sheetH) {
    // Problems are recorded as non-fatal failures, so one run reports every bad region of an atlas
    // instead of stopping at the first.
    pugi::xml_document doc;
    std::map<std::string, Frame> frames;
    if (!doc.load_file(xmlPath.c_str())) {
        ADD_FAILURE() << xmlPath << " does not parse";
        // The empty map makes the caller go on and report the frames it wanted as absent.
        return frames;
    }
    const auto root = doc.child("TextureAtlas");
    EXPECT_EQ(std::string(root.attribute("imagePath").as_string()), image + ".png") << xmlPath;
    // The white region is optional; when it is there it must lie inside the atlas's own sheet.
    if (root.attribute("whiteWidth")) {
        const int x = root.attribute("whiteX").as_int(), y = root.attribute("whiteY").as_int();
        const int w = root.attribute("whiteWidth").as_int(), h = root.attribute("whiteHeight").as_int();
        EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= sheetW && y + h <= sheetH) << xmlPath;
    }
    for (auto st : root.children("SubTexture")) {
        // A missing attribute reads as 0, so a SubTexture without width or height fails the size
        // check below.
        Frame f{st.attribute("x").as_int(), st.attribute("y").as_int(), st.attribute("width").as_int(),
                st.attribute("height").as_int()};
        const std::string name = st.attribute("name").as_string();
        std::string page = image + ".png";
        // Starts as the atlas's own sheet and is replaced by the size of the other page when the
        // SubTexture names one.
        int w = sheetW, h = sheetH;
        if (st.attribute("imagePath")) {
            page = st.attribute("imagePath").as_string();
            EXPECT_TRUE(pngSize(kAssets + "/" + page, w, h)) << name << " lies on " << page << ", which is no PNG";
        }
        // The far edge may touch the border: on a 2048 wide sheet, x 2040 with width 8 passes and
        // width 9 fails.
        EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.w > 0 && f.h > 0 && f.x + f.w <= w && f.y + f.h <= h)
            << name << " lies outside the " << w << "x" << h << " sheet of " << page;
        // emplace keeps the first frame and returns false for a repeated name, which is how
        // duplicates are noticed.
        EXPECT_TRUE(frames.emplace(name, f).second) << name << " twice in " << xmlPath;
    }
    return frames;
}

std::string lower(std::string s) {
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

class BuiltAtlas : public testing::TestWithParam<AtlasFiles> {};

TEST_P(BuiltAtlas, HoldsEveryFrameTheGameNames) {
    const AtlasFiles a = GetParam();
    std::ifstream listFile(std::string(POMI_SOURCE_DIR) + "/tests/assets/frames.json");
    // Parsing throws when the list is missing or malformed, and `at` below throws for an unknown
    // getter; either one fails the test.
    const auto list = nlohmann::json::parse(listFile);
    const std::string png = kAssets + "/" + a.image + ".png", xml = kAssets + "/" + a.xml + ".xml";
    int w = 0, h = 0;
    // Fatal, because the region checks mean nothing without the sheet's real size.
    ASSERT_TRUE(pngSize(png, w, h)) << png << " is missing or not a PNG";
    EXPECT_LE(std::max(w, h), 2048) << png << " is larger than GLES2 phones and WebGL 1 are sure to take";
    const auto frames = readAtlas(xml, a.image, w, h);

    const auto& want = list.at(a.getter);
    for (const auto& name : want.at("singles"))
        EXPECT_TRUE(frames.count(name.get<std::string>())) << name << " in " << a.xml;
    for (const auto& [prefix, count] : want.at("sequences").items()) {
        // A sequence is every frame whose name starts with the prefix (ignoring case), numbered from 0000.
        int n = 0;
        for (const auto& [name, f] : frames)
            if (lower(name).rfind(lower(prefix), 0) == 0) ++n;
        // The listed count is a minimum, so extra frames in the atlas are fine.
        EXPECT_GE(n, count.get<int>()) << "sequence " << prefix << " in " << a.xml;
        // Unlike the count, this lookup is case-sensitive: the first frame must be spelled exactly
        // as the list spells the prefix.
        EXPECT_TRUE(frames.count(prefix + "0000")) << prefix << "0000 in " << a.xml;
    }
}

// Names each case after its image, so a failing atlas can be told from the test name. GoogleTest
// needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Atlases, BuiltAtlas, testing::ValuesIn(kAtlases),
                         [](const auto& info) { return std::string(info.param.image); });

TEST(BuiltAssets, StickerSheetHasEveryBrushAndStickerAtDrawnSize) {
    int w = 0, h = 0;
    ASSERT_TRUE(pngSize(kAssets + "/StickerSheetImage.png", w, h));
    const auto frames = readAtlas(kAssets + "/StickerSheetXml.xml", "StickerSheetImage", w, h);
    for (const char* prefix : {"penObj", "stickerObj"})
        for (int i = 0; i < 20; ++i) {
            char name[32];
            // Numbers are padded to four digits, so each prefix runs from "penObj0000" style names
            // up to 0019.
            std::snprintf(name, sizeof name, "%s%04d", prefix, i);
            EXPECT_TRUE(frames.count(name)) << name;
        }
    // Regions are read as they are, so the sheet must not be trimmed.
    pugi::xml_document doc;
    // Loaded a second time because readAtlas returns only the rectangles and drops the other
    // attributes.
    ASSERT_TRUE(doc.load_file((kAssets + "/StickerSheetXml.xml").c_str()));
    for (auto st : doc.child("TextureAtlas").children("SubTexture"))
        EXPECT_TRUE(st.attribute("frameWidth").empty()) << st.attribute("name").as_string();
}

TEST(BuiltAssets, ClassicArtAndBitmapsExist) {
    int w = 0, h = 0;
    ASSERT_TRUE(pngSize(kAssets + "/AtlasTextureClassic.png", w, h));
    const auto frames = readAtlas(kAssets + "/AtlasXmlClassic.xml", "AtlasTextureClassic", w, h);
    for (const char* name :
         {"LoadingImg0000", "exitBg0005", "exitBg0006", "exitOk0001", "exitOk0002", "exitCancel0001", "exitCancel0002"})
        EXPECT_TRUE(frames.count(name)) << name;

    // A size of {0, 0} means that any size will do: the file must only read as a PNG.
    const std::map<std::string, std::pair<int, int>> bitmaps = {
        {"logo", {480, 800}},   {"Bgmask_H", {480, 64}}, {"PopBg", {0, 0}},   {"OkBtn0", {0, 0}}, {"OkBtn1", {0, 0}},
        {"CancelBtn0", {0, 0}}, {"CancelBtn1", {0, 0}},  {"logo169", {0, 0}}, {"logo43", {0, 0}}, {"logo32", {0, 0}}};
    for (const auto& [name, size] : bitmaps) {
        // Also refreshes `w` and `h` for this picture before they are compared.
        ASSERT_TRUE(pngSize(kAssets + "/" + name + ".png", w, h)) << name;
        if (size.first) {
            EXPECT_EQ(w, size.first) << name;
            EXPECT_EQ(h, size.second) << name;
        }
    }
    // Only its presence is checked; the font is not opened.
    EXPECT_TRUE(std::filesystem::exists(kAssets + "/GodoB.ttf"));
}

}  // namespace
