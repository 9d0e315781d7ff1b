/*
 * Covers the path from a picture file to a bitmap fitted to its place on screen. PictureLoader
 * gets the bytes through an HttpClient and answers on a later frame, so the test has to drive both
 * poll() and the Juggler, as a game frame would. The static fitSize and decode are also tested
 * directly, without any frames.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/anim/Juggler.h"
#include "engine/image/Bitmap.h"
#include "engine/net/PictureLoader.h"

using engine::Bitmap;
using engine::PictureLoader;

TEST(PictureLoader, PicturesShrinkToTheirPlaceKeepingTheirShapeAndNeverGrow) {
    struct Case {
        int w, h;
        PictureLoader::Fit fit;
        int outW, outH;
    };
    const Case cases[] = {
        {480, 80, {480, 80}, 480, 80},    // the house banner as drawn
        {4096, 4096, {480, 80}, 80, 80},  // a huge square banner keeps to the banner strip
        {960, 80, {480, 80}, 480, 40},      {100, 100, {100, 100}, 100, 100},  // an exit icon in its cell
        {4096, 4096, {100, 100}, 100, 100}, {40, 20, {100, 100}, 40, 20},      // small pictures are not enlarged
        {420, 640, {480, 800}, 420, 640},                                      // the promoted-app picture
        {8000, 2, {480, 800}, 480, 1},                                         // never below one pixel
        {700, 300, {0, 0}, 700, 300},                                          // no limit
    };
    // One scale serves both sides, the smaller of the two ratios and at most 1. For 960 x 80 in
    // 480 x 80 that is 0.5, giving 480 x 40; for 8000 x 2 in 480 x 800 it is 0.06, whose height of
    // 0.12 is raised to 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        int w = 0, h = 0;
        PictureLoader::fitSize(c.w, c.h, c.fit, w, h);
        EXPECT_EQ(w, c.outW);
        EXPECT_EQ(h, c.outH);
    }
}

TEST(PictureLoader, DecodesOffTheFrameAndKeepsTheSentPictureForTheCache) {
    // Exactly twice the limit on each side, so it shrinks to 480 x 80, and half transparent so
    // that a lost alpha channel would show.
    Bitmap sent(960, 160, true, 0x80FF0000);
    const auto png = sent.encodePNG();
    const auto path = std::filesystem::temp_directory_path() / ("pomi-picture-" + std::to_string(::getpid()) + ".png");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));

    engine::HttpClient http;
    engine::Juggler juggler;
    PictureLoader loader(http, juggler);
    std::optional<PictureLoader::Result> got;
    // The callback receives a non-const reference, which lets it move the result out instead of
    // copying the pixels.
    loader.loadFile(path, {480, 80}, true, [&](PictureLoader::Result& r) { got = std::move(r); });
    EXPECT_FALSE(got) << "the answer comes on a later frame";
    // A generous limit for slow machines; the loop ends as soon as the answer is there.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!got && std::chrono::steady_clock::now() < end) {
        http.poll();
        juggler.advanceTime(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::filesystem::remove(path);
    ASSERT_TRUE(got);
    ASSERT_TRUE(got->ok()) << got->error;
    EXPECT_EQ(got->picture->width(), 480);
    EXPECT_EQ(got->picture->height(), 80);
    // The top byte is alpha, which must survive the scaling unchanged.
    EXPECT_EQ(got->picture->getPixel(240, 40) >> 24, 0x80u);
    EXPECT_EQ(got->sentWidth, 960);
    EXPECT_EQ(got->sentHeight, 160);
    EXPECT_EQ(got->png, png) << "a PNG is cached as sent";
    EXPECT_TRUE(got->fromFile);
    EXPECT_FALSE(loader.busy());

    // A JPEG is cached as a PNG of the picture as sent.
    std::ifstream jpegFile(std::string(POMI_SOURCE_DIR) + "/fuzz/corpus/fuzz_picture/baseline-420-16x16.jpg",
                           std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration, and {} stands
    // for the end-of-stream iterator.
    const std::vector<std::uint8_t> jpeg((std::istreambuf_iterator<char>(jpegFile)), {});
    auto fromJpeg = PictureLoader::decode(jpeg, {8, 8}, true);
    ASSERT_TRUE(fromJpeg.ok()) << fromJpeg.error;
    EXPECT_EQ(fromJpeg.picture->width(), 8);
    auto cached = Bitmap::decode(fromJpeg.png);
    ASSERT_TRUE(cached);
    // Still 16 wide although the displayed picture was reduced to 8: the cached copy is made from
    // the full-size image.
    EXPECT_EQ(cached->width(), 16);

    // Not a picture: a reason, and a cancelled load never answers.
    got.reset();
    auto broken = PictureLoader::decode({0x89, 'P', 'N', 'G', 1, 2}, {480, 80}, true);
    EXPECT_FALSE(broken.ok());
    EXPECT_FALSE(broken.error.empty());
    EXPECT_TRUE(broken.png.empty());
    // This load would fail, as /dev/zero is not a regular file, but it is cancelled before any
    // poll, so not even the error may be delivered. The result was reset above, so an answer here
    // could come only from this load.
    loader.loadFile("/dev/zero", {480, 80}, false, [&](PictureLoader::Result& r) { got = std::move(r); });
    loader.cancel();
    for (int i = 0; i < 5; ++i) {
        http.poll();
        juggler.advanceTime(1.0 / 60);
    }
    EXPECT_FALSE(got);
}
