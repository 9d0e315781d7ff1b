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

bool overlaps(const PackRect& a, const PackRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::vector<PackRect> mixedSizes() {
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
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(MaxRectsPacker, PlacesEverythingInsideWithoutOverlapAndRepeatably) {
    const auto sizes = mixedSizes();
    const auto result = MaxRectsPacker::packSmallest(sizes, 4096);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->width & (result->width - 1), 0) << "power-of-two width";
    EXPECT_EQ(result->height & (result->height - 1), 0) << "power-of-two height";
    const auto& p = result->places;
    ASSERT_EQ(p.size(), sizes.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p[i].width, sizes[i].width);
        EXPECT_EQ(p[i].height, sizes[i].height);
        EXPECT_GE(p[i].x, 0);
        EXPECT_GE(p[i].y, 0);
        EXPECT_LE(p[i].x + p[i].width, result->width);
        EXPECT_LE(p[i].y + p[i].height, result->height);
        for (std::size_t j = i + 1; j < p.size(); ++j) ASSERT_FALSE(overlaps(p[i], p[j])) << i << " and " << j;
    }
    const auto again = MaxRectsPacker::packSmallest(sizes, 4096);
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(again->places[i].x, p[i].x);
        EXPECT_EQ(again->places[i].y, p[i].y);
    }
}

TEST(MaxRectsPacker, RefusesWhatCannotFit) {
    EXPECT_FALSE(MaxRectsPacker::pack({{0, 0, 65, 10}}, 64, 64));
    EXPECT_FALSE(MaxRectsPacker::pack({{0, 0, 40, 40}, {0, 0, 40, 40}}, 64, 64));
    EXPECT_FALSE(MaxRectsPacker::packSmallest({{0, 0, 3000, 3000}, {0, 0, 3000, 3000}}, 4096));
}

TEST(AtlasBuilder, TrimKeepsLogicalSizeAndPixels) {
    Image pic(100, 60);
    for (int y = 10; y < 50; ++y)
        for (int x = 30; x < 70; ++x) pic.at(x, y) = 0xff000000u | std::uint32_t(x << 8 | y);
    const Atlas a = buildAtlas({{"b0000", solid(8, 8, 0xff00ff00u)}, {"a0000", pic}}, {});
    ASSERT_EQ(a.frames.size(), 2u);
    const PlacedFrame& f = a.frames[0];
    EXPECT_EQ(f.name, "a0000");  // sorted by name
    EXPECT_TRUE(f.trimmed);
    EXPECT_EQ(f.region.width, 40);
    EXPECT_EQ(f.region.height, 40);
    EXPECT_EQ(f.offsetX, 30);
    EXPECT_EQ(f.offsetY, 10);
    EXPECT_EQ(f.frameWidth, 100);
    EXPECT_EQ(f.frameHeight, 60);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(a.sheet.at(f.region.x + x, f.region.y + y), pic.at(30 + x, 10 + y));
    EXPECT_FALSE(a.frames[1].trimmed);

    const std::string xml = atlasXml(a, "X.png");
    EXPECT_NE(xml.find("<TextureAtlas imagePath=\"X.png\">"), std::string::npos);
    EXPECT_NE(xml.find("name=\"a0000\" x=\"" + std::to_string(f.region.x) + "\" y=\"" + std::to_string(f.region.y) +
                       "\" width=\"40\" height=\"40\" frameX=\"-30\" frameY=\"-10\" frameWidth=\"100\" "
                       "frameHeight=\"60\"/>"),
              std::string::npos)
        << xml;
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
    for (int d = 1; d <= 2; ++d) {
        EXPECT_EQ(a.sheet.at(f.region.x - d, f.region.y - d), 0xff112233u);
        EXPECT_EQ(a.sheet.at(f.region.x + 5 + d, f.region.y + 3 + d), 0xff445566u);
        EXPECT_EQ(a.sheet.at(f.region.x - d, f.region.y + 1), pic.at(0, 1));
    }
    const PlacedFrame& g = a.frames[1];
    EXPECT_FALSE(overlaps({f.region.x - 2, f.region.y - 2, 10, 8}, {g.region.x - 2, g.region.y - 2, 7, 7}));
}

TEST(AtlasBuilder, RepeatedPicturesShareOneRegion) {
    Image a = solid(10, 10, 0u), b = solid(10, 10, 0u), c = solid(10, 10, 0u);
    a.at(2, 2) = b.at(7, 7) = c.at(2, 2) = 0xff0000ffu;
    c.at(3, 2) = 0xff0000ffu;  // differs from a by one pixel
    const Atlas at = buildAtlas({{"f0000", a}, {"f0001", b}, {"f0002", c}}, {});
    EXPECT_EQ(at.frames[0].region.x, at.frames[1].region.x);
    EXPECT_EQ(at.frames[0].region.y, at.frames[1].region.y);
    EXPECT_EQ(at.frames[1].offsetX, 7) << "each frame keeps its own placement in the logical frame";
    EXPECT_FALSE(at.frames[2].region.x == at.frames[0].region.x && at.frames[2].region.y == at.frames[0].region.y);
}

TEST(AtlasBuilder, RejectsDuplicateNames) {
    EXPECT_THROW(buildAtlas({{"a", solid(2, 2, ~0u)}, {"a", solid(2, 2, ~0u)}}, {}), std::runtime_error);
}

TEST(SvgRaster, SizeComesFromTheSvgAndErrorsNameTheFile) {
    const auto good = writeFile("good.svg",
                                "<svg xmlns='http://www.w3.org/2000/svg' width='20.5' height='10'>"
                                "<rect x='0' y='0' width='10' height='10' fill='#ff0000'/></svg>");
    const Image img = rasterizeSvg(good);
    EXPECT_EQ(img.width, 21);
    EXPECT_EQ(img.height, 10);
    EXPECT_EQ(img.at(5, 5), 0xffff0000u);
    EXPECT_EQ(img.alpha(15, 5), 0);

    for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"broken.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4'"},
             {"nosize.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect width='3' height='3'/></svg>"},
             {"percent.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='100%' height='50%'/>"}}) {
        const auto path = writeFile(name, text);
        try {
            rasterizeSvg(path);
            ADD_FAILURE() << name << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(path, 0), 0u) << e.what();
        }
    }
}
