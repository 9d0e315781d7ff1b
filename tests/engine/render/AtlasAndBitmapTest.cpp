/*
 * Tests the path from picture files to drawn frames, then the bitmap operations beneath it. The
 * atlas tests write a PNG and its XML into a temporary folder, load them, place the frames on the
 * stage and compare both the rendered pixels and the number of draw calls. The remaining tests
 * need no stage: they feed broken bytes to the loader, send bitmaps through PNG and JPEG, and
 * check filling, copying, scaling and erasing at their edges. Colours are written as 0xAARRGGBB
 * throughout.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "RenderFixture.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextureAtlas.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// A 4 × 1 strip of 8-pixel frames in distinct colours, written as a real PNG plus its atlas XML.
class AtlasFiles : public RenderTest {
protected:
    // The process id keeps test processes running at the same time out of each other's folder,
    // which TearDown deletes whole.
    fs::path dir = fs::temp_directory_path() / ("pomi_atlas_" + std::to_string(::getpid()));
    const std::uint32_t colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};

    void SetUp() override {
        fs::create_directories(dir);
        // Five blocks of 8 pixels: the four coloured frames at x 0, 8, 16 and 24, then a white
        // block at x 32 to 39.
        Bitmap strip(40, 8, true, 0);
        for (int i = 0; i < 4; ++i) strip.fillRect({float(i * 8), 0, 8, 8}, colours[i]);
        strip.fillRect({32, 0, 8, 8}, 0xFFFFFFFF);  // its white area is the middle of this block
        ASSERT_TRUE(strip.savePNG((dir / "AtlasTest.png").string()));
        // Listed out of order; "walkB" sorts after "walka" only when case is ignored; the prefix itself
        // is matched exactly, so "Walk0009" is not part of the sequence.
        std::ofstream((dir / "AtlasTest.xml").string()) << R"(<TextureAtlas imagePath="AtlasTest.png">
  <SubTexture name="walkB0000" x="24" y="0" width="8" height="8"/>
  <SubTexture name="walka0000" x="16" y="0" width="8" height="8"/>
  <SubTexture name="Walk0009" x="16" y="0" width="8" height="8"/>
  <SubTexture name="walk0001" x="8" y="0" width="8" height="8"/>
  <SubTexture name="walk0000" x="0" y="0" width="8" height="8" frameX="-2" frameY="-2" frameWidth="12" frameHeight="12"/>
</TextureAtlas>)";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<TextureAtlas> load() {
        std::ifstream in((dir / "AtlasTest.xml").string());
        return load(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    // Takes the XML as text so that a test can pair the same PNG with another description; gives
    // null when the picture itself does not load.
    std::unique_ptr<TextureAtlas> load(const std::string& xml) {
        auto texture = TextureLoader::fromFile((dir / "AtlasTest.png").string());
        return texture ? std::make_unique<TextureAtlas>(texture, xml) : nullptr;
    }
};

TEST_F(AtlasFiles, LooksUpFramesAndSequencesFromRealFiles) {
    auto atlas = load();
    ASSERT_TRUE(atlas);
    // Digits sort before letters, so the numbered names come first. Compared by case, walkB0000
    // would come before walka0000, since capital letters have the lower codes.
    EXPECT_EQ(atlas->getNames("walk"), (std::vector<std::string>{"walk0000", "walk0001", "walka0000", "walkB0000"}));
    ASSERT_TRUE(atlas->getTexture("Walk0009"));
    EXPECT_FALSE(atlas->getTexture("walk0002"));
    EXPECT_FLOAT_EQ(atlas->getTexture("walk0000")->width(), 12) << "trimmed frame keeps its logical size";

    // Each frame draws its own colour; frames of the atlas share one texture, so one draw call.
    auto frames = atlas->getTextures("walk");
    ASSERT_EQ(frames.size(), 4u);
    // In sorted order the four frames run through the strip from left to right: walka0000 lies at
    // x 16 (blue) and walkB0000 at x 24 (yellow), so frame i has colour i.
    const int expectedColour[4] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i) {
        auto* img = game.make<Image>(frames[std::size_t(i)]);
        img->setPosition(float(i * 40), 0);
        img->setScale(3);
    }
    auto bm = frame();
    EXPECT_EQ(renderer.drawCalls(), 1);
    for (int i = 0; i < 4; ++i) {
        std::uint32_t c = colours[expectedColour[i]];
        // At scale 3 a frame is 24 pixels wide, so 12 is its middle. The trimmed frame's offset of
        // 2 units becomes 6 pixels, which moves its probe to x 18; at y 12 it is still inside, as
        // its picture starts at y 6.
        int x = i * 40 + (i == 0 ? 6 + 12 : 12);  // the trimmed frame is drawn 2 units in
        EXPECT_TRUE(near(rgbaAt(*bm, x, 12), {int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255), 255}))
            << "frame " << i;
    }
    EXPECT_TRUE(near(rgbaAt(*bm, 2, 2), {0, 0, 0, 255})) << "trim margin stays empty";
}

// The game's pages: a frame another atlas serves lies on this one's image, and a dimming veil is drawn
// from the image's white area; both stay in the page's draw call and change no pixel.
TEST_F(AtlasFiles, LentFramesAndVeilsJoinThePageBatchPixelForPixel) {
    const std::string frames = R"(<SubTexture name="red0000" x="0" y="0" width="8" height="8"/></TextureAtlas>)";
    // Draws the same scene with or without a declared white area. The area at 34, 2 measures 4 by
    // 4 and lies inside the white block, 2 pixels from its edges, so neighbouring colours stay out
    // of it.
    auto draw = [&](bool white) {
        auto page = load(std::string("<TextureAtlas imagePath=\"AtlasTest.png\"") +
                         (white ? " whiteX=\"34\" whiteY=\"2\" whiteWidth=\"4\" whiteHeight=\"4\">" : ">") + frames);
        EXPECT_TRUE(page && page->errors().empty());
        // The lender's own texture is plain grey. Its one frame names the page's image instead,
        // and the callback answers that path with the page's texture, so the frame can share the
        // page's batch.
        TextureAtlas lender(
            solidTexture(8, 8, 0xFF808080), R"(<TextureAtlas imagePath="Lender.png">
            <SubTexture name="green0000" imagePath="AtlasTest.png" x="8" y="0" width="8" height="8"/></TextureAtlas>)",
            [&](const std::string& path) { return path == "AtlasTest.png" ? page->texture() : nullptr; });
        EXPECT_TRUE(lender.errors().empty());
        game.removeChildren();
        auto* red = game.make<Image>(page->getTexture("red0000"));
        red->setScale(10);
        auto* veil = game.make<Quad>(120, 200, 0x102030);
        veil->setPosition(40, 40);
        veil->setAlpha(0.5f);
        auto* green = game.make<Image>(lender.getTexture("green0000"));
        green->setPosition(100, 20);
        green->setScale(7.5f);
        auto* glow = game.make<Quad>(60, 60, 0x3366CC);  // another blend: a draw of its own either way
        glow->setPosition(90, 90);
        glow->setBlendMode(BlendMode::Add);
        return frame();
    };
    const auto joined = draw(true);
    // Red image, veil and lent frame go in one draw, and the additive quad in a second.
    EXPECT_EQ(renderer.drawCalls(), 2);
    const auto apart = draw(false);
    // Without a white area the veil needs a draw of its own and splits its neighbours: red, veil,
    // green and glow make four.
    EXPECT_EQ(renderer.drawCalls(), 4);
    // The veil covers red from 40, 40 on and the glow starts at 90, 90, so this point shows just
    // those two: half of 255 plus half of 0x10 gives about 136 for red, and half of 0x20 and 0x30
    // gives 16 and 24.
    EXPECT_TRUE(near(rgbaAt(*joined, 60, 60), {128 + 8, 16, 24, 255})) << "red under the half veil";
    EXPECT_TRUE(near(rgbaAt(*joined, 130, 30), {0, 255, 0, 255})) << "the lent frame";
    int differing = 0;
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 480; ++x) differing += joined->getPixel(x, y) != apart->getPixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST(TextureLoading, BrokenOrMissingPicturesGiveAReasonNotACrash) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> png = Bitmap(4, 4, true, 0xFF112233).encodePNG();
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + long(png.size() / 2));
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated PNG", truncated},
        {"PNG signature only", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}},
    };
    for (const Case& c : cases) {
        std::string error;
        // Failure is reported twice, by a null result and by a filled error text, and both are
        // required for each kind of bad input.
        EXPECT_EQ(TextureLoader::fromBytes(c.bytes, true, c.what, nullptr, &error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string error;
    EXPECT_EQ(TextureLoader::fromFile("/nonexistent/picture.png", true, nullptr, &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/picture.png"), std::string::npos);
}

TEST(BitmapCodec, PngRoundTripKeepsStraightAlphaAndLoadsPremultiplied) {
    Bitmap bm(3, 2, true, 0);
    bm.setPixel(0, 0, 0x80FF0000);
    bm.setPixel(2, 1, 0xFF00FF00);
    auto back = Bitmap::decode(bm.encodePNG());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->getPixel(0, 0), 0x80FF0000u);
    EXPECT_EQ(back->getPixel(2, 1), 0xFF00FF00u);
    EXPECT_EQ(back->getPixel(1, 0), 0u);
    // The decoded bitmap keeps red at 255 beside alpha 128, while the texture source holds bytes
    // in RGBA order with colour multiplied by alpha: 255 × 128 / 255 = 128.
    auto source = TextureLoader::sourceFromBitmap(*back);
    EXPECT_EQ(source->pixels[0], 128) << "red premultiplied by alpha 0x80";
    EXPECT_EQ(source->pixels[3], 128);
}

TEST(BitmapCodec, DecodesJpegAsOpaquePixels) {
    Bitmap bm(16, 16, false, 0xFF2080E0);
    std::vector<std::uint8_t> jpeg;
    stbi_write_jpg_to_func(
        [](void* ctx, void* data, int size) {
            // The encoder may hand over its output in several pieces, so each one is appended
            // rather than assigned.
            auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
            out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &jpeg, 16, 16, 4, bm.data(), 95);
    std::string error;
    auto back = Bitmap::decode(jpeg, &error);
    ASSERT_TRUE(back) << error;
    // JPEG is lossy even at quality 95, hence the tolerance of 6.
    EXPECT_TRUE(near(rgbaAt(*back, 8, 8), {0x20, 0x80, 0xE0, 255}, 6));
}

TEST(BitmapOps, OpaqueBitmapsStartWhiteAndStayOpaque) {
    Bitmap opaque(4, 4, false);
    EXPECT_EQ(opaque.getPixel(1, 1), 0xFFFFFFFFu);
    // The colour is written with alpha 0, yet reads back with alpha 255, because a bitmap made
    // without transparency ignores the alpha it is given.
    opaque.setPixel(1, 1, 0x00123456);
    EXPECT_EQ(opaque.getPixel(1, 1), 0xFF123456u);
    Bitmap clear(4, 4);
    clear.fill(0);
    EXPECT_EQ(clear.getPixel(1, 1), 0u);
    EXPECT_EQ(clear.getPixel(-1, 0), 0u) << "outside reads as transparent";
}

TEST(BitmapOps, CopyPixelsClipsAtBothEdgesAndMergesByAlpha) {
    Bitmap src(4, 4, true, 0xFFFF0000);
    Bitmap dst(6, 6, true, 0);
    // Of the source, rows 2 and 3 land on rows 0 and 1, and columns 0 and 1 land on columns 4 and
    // 5. The target therefore changes in a 2 by 2 block at its top right corner.
    dst.copyPixels(src, {0, 0, 4, 4}, {4, -2});  // reaches past the right and top edges
    EXPECT_EQ(dst.getPixel(4, 0), 0xFFFF0000u);
    EXPECT_EQ(dst.getPixel(5, 1), 0xFFFF0000u);
    EXPECT_EQ(dst.getPixel(4, 2), 0u);
    EXPECT_EQ(dst.getPixel(3, 0), 0u);

    Bitmap half(2, 2, true, 0x800000FF);
    Bitmap base(2, 2, false, 0xFFFF0000);
    // The last argument asks for blending. Blue at alpha 128 over opaque red leaves 255 × 127 /
    // 255 = 127 of red and adds 128 of blue, and the opaque target keeps alpha 255.
    base.copyPixels(half, {0, 0, 2, 2}, {0, 0}, true);
    std::uint32_t p = base.getPixel(0, 0);
    EXPECT_EQ(p >> 24, 255u);
    EXPECT_NEAR(int((p >> 16) & 255), 127, 1);
    EXPECT_NEAR(int(p & 255), 128, 1);
}

TEST(BitmapOps, DrawScalesWithSmoothingAndEraseDiscClearsARadius) {
    Bitmap src(2, 1, true, 0);
    src.setPixel(0, 0, 0xFF000000);
    src.setPixel(1, 0, 0xFFFFFFFF);
    Bitmap dst(8, 4, true, 0);
    // Each source pixel becomes 4 by 4. Target pixel 4 has its centre at 4.5, which maps to 1.125
    // in the source, between the texel centres 0.5 and 1.5, so it gets a mix; pixels 0 and 7 map
    // beyond those centres and keep pure black and white.
    dst.draw(src, Matrix{4, 0, 0, 4, 0, 0}, 1.f, true);
    int left = int(dst.getPixel(0, 1) & 255), middle = int(dst.getPixel(4, 1) & 255),
        right = int(dst.getPixel(7, 1) & 255);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 255);
    EXPECT_GT(middle, 60);
    EXPECT_LT(middle, 200) << "bilinear blend between the two texels";
    EXPECT_EQ(dst.getPixel(4, 1) >> 24, 255u);

    Bitmap canvas(40, 40, true, 0xFF00FF00);
    canvas.eraseDisc(20, 20, 10);
    EXPECT_EQ(canvas.getPixel(20, 20), 0u);
    EXPECT_EQ(canvas.getPixel(27, 20), 0u);
    EXPECT_EQ(canvas.getPixel(31, 20), 0xFF00FF00u) << "outside the radius";
    // This point is 8 away on both axes, about 11.3 from the centre, so it survives a radius of 10
    // although it lies within the square from 10 to 30.
    EXPECT_EQ(canvas.getPixel(28, 28), 0xFF00FF00u) << "the corner of the disc's box";
}

}  // namespace
}  // namespace engine::test
