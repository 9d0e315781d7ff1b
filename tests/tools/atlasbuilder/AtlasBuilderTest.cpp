/*
 * Checks the atlas tool bottom-up on small made-up inputs: rectangle packing, building a sheet
 * from pictures and describing it as XML, the list of lent frame names, and reading SVG pictures.
 * Pictures are mostly plain colours, so a frame can be recognised in the finished sheet by reading
 * pixels at the region the builder reports. Frames carry an owner number: 0 is the sheet's own, 1
 * a guest whose description is written separately and merged into another atlas. The tests share
 * no objects, but those that need files write them under one folder in the system's temporary
 * directory, so file names there must stay distinct.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

#include "AtlasBuilder.h"
#include "MaxRectsPacker.h"
#include "SvgRaster.h"

using namespace atlas;

namespace {

// Strict comparisons let rectangles touch: one at x 0 with width 10 and one at x 10 do not
// overlap, so tightly packed neighbours pass.
bool overlaps(const PackRect& a, const PackRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::vector<PackRect> mixedSizes() {
    // The fixed seed and the plain modulo give the same sizes on every run and platform, since the
    // standard fixes the output of mt19937 but not that of its distributions. Widths run from 4 to
    // 183, heights from 4 to 143.
    std::mt19937 rng(7);
    std::vector<PackRect> sizes;
    for (int i = 0; i < 120; ++i) sizes.push_back({0, 0, int(4 + rng() % 180), int(4 + rng() % 140)});
    sizes.push_back({0, 0, 484, 804});  // a full-stage picture with its padding
    return sizes;
}

Image solid(int w, int h, std::uint32_t argb) {
    Image img(w, h);
    std::fill(img.pixels.begin(), img.pixels.end(), argb);
    return img;
}

std::string writeFile(const std::string& name, const std::string& text) {
    const auto dir = std::filesystem::temp_directory_path() / "atlasbuilder_test";
    std::filesystem::create_directories(dir);
    const auto path = (dir / name).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a caller opens the path. A file left by an earlier run is overwritten.
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(MaxRectsPacker, PlacesEverythingInsideWithoutOverlapAndRepeatably) {
    const auto sizes = mixedSizes();
    const auto result = MaxRectsPacker::packSmallest(sizes, 4096);
    ASSERT_TRUE(result);
    // Clearing the lowest set bit leaves zero only for a power of two: 512 & 511 is 0, while 768 &
    // 767 is 512.
    EXPECT_EQ(result->width & (result->width - 1), 0) << "power-of-two width";
    EXPECT_EQ(result->height & (result->height - 1), 0) << "power-of-two height";
    const auto& p = result->places;
    ASSERT_EQ(p.size(), sizes.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Comparing index by index also demands that places come back in the order of the input,
        // whatever order the packer worked in.
        EXPECT_EQ(p[i].width, sizes[i].width);
        EXPECT_EQ(p[i].height, sizes[i].height);
        EXPECT_GE(p[i].x, 0);
        EXPECT_GE(p[i].y, 0);
        EXPECT_LE(p[i].x + p[i].width, result->width);
        EXPECT_LE(p[i].y + p[i].height, result->height);
        // An assertion that stops the test here keeps one bad layout from reporting thousands of
        // the 7260 pairs.
        for (std::size_t j = i + 1; j < p.size(); ++j) ASSERT_FALSE(overlaps(p[i], p[j])) << i << " and " << j;
    }
    const auto again = MaxRectsPacker::packSmallest(sizes, 4096);
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(again->places[i].x, p[i].x);
        EXPECT_EQ(again->places[i].y, p[i].y);
    }
}

TEST(MaxRectsPacker, RefusesWhatCannotFit) {
    // One unit too wide is refused, so this also shows that the packer does not turn or shrink a
    // rectangle to fit.
    EXPECT_FALSE(MaxRectsPacker::pack({{0, 0, 65, 10}}, 64, 64));
    // Area alone would allow this pair, 3200 of 4096, but 40 + 40 is more than 64 along either
    // axis.
    EXPECT_FALSE(MaxRectsPacker::pack({{0, 0, 40, 40}, {0, 0, 40, 40}}, 64, 64));
    EXPECT_FALSE(MaxRectsPacker::packSmallest({{0, 0, 3000, 3000}, {0, 0, 3000, 3000}}, 4096));
}

TEST(AtlasBuilder, TrimKeepsLogicalSizeAndPixels) {
    Image pic(100, 60);
    // Each pixel of the opaque block encodes its own position, x in the green byte and y in the
    // blue, so a copy shifted by a single pixel is noticed. The first, at (30, 10), is 0xff001e0a.
    for (int y = 10; y < 50; ++y)
        for (int x = 30; x < 70; ++x) pic.at(x, y) = 0xff000000u | std::uint32_t(x << 8 | y);
    const Atlas a = buildAtlas({{"b0000", solid(8, 8, 0xff00ff00u)}, {"a0000", pic}}, {});
    ASSERT_EQ(a.frames.size(), 2u);
    const PlacedFrame& f = a.frames[0];
    EXPECT_EQ(f.name, "a0000");  // sorted by name
    EXPECT_TRUE(f.trimmed);
    EXPECT_EQ(f.region.width, 40);
    EXPECT_EQ(f.region.height, 40);
    // The offsets are the empty columns and rows cut off at the left and top, so region plus
    // offset gives back the place in the 100 x 60 picture.
    EXPECT_EQ(f.offsetX, 30);
    EXPECT_EQ(f.offsetY, 10);
    EXPECT_EQ(f.frameWidth, 100);
    EXPECT_EQ(f.frameHeight, 60);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(a.sheet.at(f.region.x + x, f.region.y + y), pic.at(30 + x, 10 + y));
    EXPECT_FALSE(a.frames[1].trimmed);

    const std::string xml = atlasXml(a, "X.png");
    EXPECT_NE(xml.find("<TextureAtlas imagePath=\"X.png\">"), std::string::npos);
    // In the XML the offsets change sign: 30 columns cut off at the left are written as frameX
    // -30.
    EXPECT_NE(xml.find("name=\"a0000\" x=\"" + std::to_string(f.region.x) + "\" y=\"" + std::to_string(f.region.y) +
                       "\" width=\"40\" height=\"40\" frameX=\"-30\" frameY=\"-10\" frameWidth=\"100\" "
                       "frameHeight=\"60\"/>"),
              std::string::npos)
        << xml;
    // The search starts at the second and last entry, so the frameX of the first cannot be found
    // by mistake.
    EXPECT_EQ(xml.find("frameX", xml.find("b0000")), std::string::npos) << "untrimmed frames carry no frame";
}

TEST(AtlasBuilder, NoTrimKeepsTheWholePictureAndBordersRepeatEdges) {
    Image pic = solid(6, 4, 0u);
    pic.at(0, 0) = 0xff112233u;  // top-left corner colour must spread into the corner padding
    pic.at(5, 3) = 0xff445566u;
    const Atlas a = buildAtlas({{"p", pic}, {"q", solid(3, 3, 0xffffffffu)}}, {.trim = false, .padding = 2});
    const PlacedFrame& f = a.frames[0];
    EXPECT_FALSE(f.trimmed);
    EXPECT_EQ(f.region.width, 6);
    EXPECT_EQ(f.region.height, 4);
    // Steps diagonally out of two opposite corners through both padding pixels. The last column is
    // 5 and the last row 3, hence 5 + d and 3 + d.
    for (int d = 1; d <= 2; ++d) {
        EXPECT_EQ(a.sheet.at(f.region.x - d, f.region.y - d), 0xff112233u);
        EXPECT_EQ(a.sheet.at(f.region.x + 5 + d, f.region.y + 3 + d), 0xff445566u);
        EXPECT_EQ(a.sheet.at(f.region.x - d, f.region.y + 1), pic.at(0, 1));
    }
    const PlacedFrame& g = a.frames[1];
    // Each region is grown by its padding on both sides, 6 x 4 to 10 x 8 and 3 x 3 to 7 x 7:
    // neighbours must not share border pixels, or one would overwrite the other's repeated edge.
    EXPECT_FALSE(overlaps({f.region.x - 2, f.region.y - 2, 10, 8}, {g.region.x - 2, g.region.y - 2, 7, 7}));
}

TEST(AtlasBuilder, RepeatedPicturesShareOneRegion) {
    Image a = solid(10, 10, 0u), b = solid(10, 10, 0u), c = solid(10, 10, 0u);
    // Trimmed, a and b are the same single blue pixel although it lay at (2, 2) and (7, 7), so one
    // region serves both. The extra pixel makes c a 2 x 1 picture that needs its own.
    a.at(2, 2) = b.at(7, 7) = c.at(2, 2) = 0xff0000ffu;
    c.at(3, 2) = 0xff0000ffu;  // differs from a by one pixel
    const Atlas at = buildAtlas({{"f0000", a}, {"f0001", b}, {"f0002", c}}, {});
    EXPECT_EQ(at.frames[0].region.x, at.frames[1].region.x);
    EXPECT_EQ(at.frames[0].region.y, at.frames[1].region.y);
    EXPECT_EQ(at.frames[1].offsetX, 7) << "each frame keeps its own placement in the logical frame";
    EXPECT_FALSE(at.frames[2].region.x == at.frames[0].region.x && at.frames[2].region.y == at.frames[0].region.y);
}

TEST(AtlasBuilder, RejectsDuplicateNames) {
    // Both frames have the default owner; the same name under different owners is allowed, as the
    // next test shows.
    EXPECT_THROW(buildAtlas({{"a", solid(2, 2, ~0u)}, {"a", solid(2, 2, ~0u)}}, {}), std::runtime_error);
}

TEST(AtlasBuilder, GuestFramesShareTheSheetAndAreDescribedForTheirOwnAtlas) {
    // The guest's "oil0000" is another picture than the sheet's own "oil0000": both are kept.
    const Atlas a = buildAtlas({{"oil0000", solid(6, 6, 0xff0000ffu)},
                                {"pot0000", solid(9, 5, 0xff00ff00u), 1},
                                {"oil0000", solid(7, 3, 0xffff0000u), 1}},
                               {.white = true});
    ASSERT_EQ(a.frames.size(), 3u);
    for (const PlacedFrame& f : a.frames)
        EXPECT_EQ(a.sheet.at(f.region.x, f.region.y), f.owner == 0          ? 0xff0000ffu
                                                      : f.name == "pot0000" ? 0xff00ff00u
                                                                            : 0xffff0000u)
            << f.name << " of " << f.owner;
    ASSERT_EQ(a.white.width, 4);
    // The loop covers the block and two pixels around it, 8 x 8 in all, which must be white
    // throughout.
    for (int y = -2; y < a.white.height + 2; ++y)
        for (int x = -2; x < a.white.width + 2; ++x)
            ASSERT_EQ(a.sheet.at(a.white.x + x, a.white.y + y), 0xffffffffu)
                << "white with its padding, " << x << "," << y;

    const std::string own = atlasXml(a, "Host.png");
    EXPECT_NE(own.find("<TextureAtlas imagePath=\"Host.png\" whiteX=\"" + std::to_string(a.white.x) + "\" whiteY=\"" +
                       std::to_string(a.white.y) + "\" whiteWidth=\"4\" whiteHeight=\"4\">"),
              std::string::npos)
        << own;
    EXPECT_EQ(own.find("pot0000"), std::string::npos) << own;
    // Only the guest's oil is 7 wide; the sheet's own is 6, so the width tells the two equal names
    // apart.
    EXPECT_EQ(own.find("width=\"7\""), std::string::npos) << "the guest's oil is not the sheet's own: " << own;

    // The guest's description: its own sheet's frames and, read back from the host's fragment, the lent ones.
    const std::string fragment = describeAtlas("Host.png", atlasEntries(a, 1, "Host.png"));
    const auto lent = readEntries(fragment, "fragment");
    ASSERT_EQ(lent.size(), 2u);
    EXPECT_EQ(lent[0].element, atlasEntries(a, 1, "Host.png")[0].element) << "read back as written";
    const Atlas guest = buildAtlas({{"ladle0000", solid(4, 4, 0xff123456u)}}, {});
    auto entries = atlasEntries(guest, 0);
    entries.insert(entries.end(), lent.begin(), lent.end());
    const std::string merged = describeAtlas("Guest.png", entries);
    const auto ladle = merged.find("ladle0000"), oil = merged.find("oil0000"), pot = merged.find("pot0000");
    // A failed find gives npos, the largest value, so the strict order together with a found pot
    // proves that all three names are there.
    EXPECT_TRUE(ladle < oil && oil < pot && pot != std::string::npos) << "sorted by name: " << merged;
    EXPECT_NE(merged.find("name=\"pot0000\" imagePath=\"Host.png\" x="), std::string::npos) << merged;
    EXPECT_EQ(merged.find("whiteX"), std::string::npos) << "no white asked for";

    // Repeats the ladle entry, so one name now stands twice in the merged description.
    entries.push_back(entries.front());
    EXPECT_THROW(describeAtlas("Guest.png", entries), std::runtime_error) << "a frame both lent and kept";
    EXPECT_THROW(readEntries("<TextureAtlas><SubTexture", "broken"), std::runtime_error);
}

// Mipmaps depend on where a frame lies, so a sheet's own frames stay where they lie alone: guests and the
// white block go around them, and a frame lent to another sheet leaves its place empty.
TEST(AtlasBuilder, OwnFramesKeepTheirPlacesWhateverElseTheSheetHolds) {
    std::vector<SourceFrame> own;
    std::mt19937 rng(3);
    for (int i = 0; i < 40; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%04d", i);
        // A different colour for each frame keeps two of equal size from being merged into one
        // region, and opaque pixels leave nothing to trim.
        own.push_back({name, solid(int(8 + rng() % 90), int(8 + rng() % 70), 0xff000000u | std::uint32_t(i + 1))});
    }
    const Atlas alone = buildAtlas(own, {});
    std::vector<SourceFrame> mixed = own;
    mixed[5].away = true;
    for (int i = 0; i < 30; ++i)
        mixed.push_back(
            {"g" + std::to_string(1000 + i), solid(int(10 + rng() % 60), int(10 + rng() % 60), 0xff00ff00u), 1});
    const Atlas withGuests = buildAtlas(mixed, {.white = true});
    // 40 own frames and 30 guests: the frame marked away is still counted and keeps a region.
    ASSERT_EQ(withGuests.frames.size(), 70u);
    for (const PlacedFrame& a : alone.frames) {
        const auto b = std::find_if(withGuests.frames.begin(), withGuests.frames.end(),
                                    [&](const PlacedFrame& f) { return f.name == a.name && f.owner == 0; });
        ASSERT_NE(b, withGuests.frames.end()) << a.name;
        EXPECT_EQ(std::pair(b->region.x, b->region.y), std::pair(a.region.x, a.region.y)) << a.name;
    }
    // Index 5 holds after sorting too, because the zero-padded names sort in number order and
    // every guest name begins with g, after f.
    const PlacedFrame& gone = withGuests.frames[5];
    EXPECT_TRUE(gone.away);
    EXPECT_EQ(withGuests.sheet.at(gone.region.x + 1, gone.region.y + 1), 0u) << "a lent frame's place stays empty";
    EXPECT_EQ(atlasXml(withGuests, "Own.png").find("\"f0005\""), std::string::npos) << "nor is it described here";
    EXPECT_GE(std::int64_t(withGuests.sheet.width) * withGuests.sheet.height,
              std::int64_t(alone.sheet.width) * alone.sheet.height);
}

TEST(FrameList, NamesAndPrefixesWithCommentsAndUnmatchedLines) {
    const FrameList list = FrameList::read(writeFile("lent.txt",
                                                     "# the pot's pieces\n"
                                                     "potB0000\n"
                                                     "  soup*   # every soup frame\n"
                                                     "\n"
                                                     "typo0000\n"));
    // A plain entry must match the whole name, so one more digit fails; a starred entry matches
    // its prefix even with nothing after it.
    const struct {
        const char* name;
        bool lent;
    } cases[] = {{"potB0000", true}, {"potB00000", false}, {"soup0002", true},
                 {"soup", true},     {"sou0000", false},   {"# the pot's pieces", false}};
    for (const auto& c : cases) EXPECT_EQ(list.matches(c.name), c.lent) << c.name;
    // The answer holds entries of the list that match no given name, not names the list lacks:
    // ladle0000 is not reported, nor are blank and comment lines.
    EXPECT_EQ(list.unmatched({"potB0000", "soup0000", "ladle0000"}), std::vector<std::string>{"typo0000"});
    EXPECT_THROW(FrameList::read("/nonexistent/lent.txt"), std::runtime_error);
}

TEST(SvgRaster, SizeComesFromTheSvgAndErrorsNameTheFile) {
    const auto good = writeFile("good.svg",
                                "<svg xmlns='http://www.w3.org/2000/svg' width='20.5' height='10'>"
                                "<rect x='0' y='0' width='10' height='10' fill='#ff0000'/></svg>");
    const Image img = rasterizeSvg(good);
    // A fractional size becomes whole pixels, here 20.5 to 21.
    EXPECT_EQ(img.width, 21);
    EXPECT_EQ(img.height, 10);
    EXPECT_EQ(img.at(5, 5), 0xffff0000u);
    // Column 15 lies right of the 10 wide rectangle, where nothing is drawn and the picture stays
    // transparent.
    EXPECT_EQ(img.alpha(15, 5), 0);

    for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"broken.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4'"},
             {"nosize.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect width='3' height='3'/></svg>"},
             {"percent.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='100%' height='50%'/>"}}) {
        const auto path = writeFile(name, text);
        try {
            rasterizeSvg(path);
            // Records the failure without leaving the loop, so the remaining bad files are still
            // tried.
            ADD_FAILURE() << name << " was accepted";
        } catch (const std::runtime_error& e) {
            // Searching backwards from position 0 can match only at the start, so the message must
            // begin with the path.
            EXPECT_EQ(std::string(e.what()).rfind(path, 0), 0u) << e.what();
        }
    }
}
