/*
 * Builds a small game stage and overlay, dumps both to JSON and compares the fields a tester would
 * read. The values set on the objects are chosen so that the dump has to convert or combine them:
 * radians to degrees, float to short decimals, and nested transforms to stage bounds. A second
 * test checks the error text for a path that cannot be written.
 */
#include <numbers>

#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/script/DisplayDump.h"

using namespace engine;

namespace {

std::shared_ptr<Texture> texture(const std::string& name, int w, int h) {
    auto source = std::make_shared<TextureSource>();
    source->width = w;
    source->height = h;
    // Four bytes for each pixel, all 255, so the buffer matches the width and height set above.
    source->pixels.assign(std::size_t(w * h * 4), 255);
    return Texture::fromSource(source, name);
}

}  // namespace

TEST(DisplayDump, ShowsWhatATesterNeedsOfEachObject) {
    Stage game(480, 800), overlay(1080, 1920);
    auto* panel = game.make<Sprite>();
    panel->setLabel("menu1");
    panel->setPosition(100, 200);
    panel->setScale(2);
    auto* pan = panel->make<Image>(texture("pan0000", 40, 20));
    pan->setLabel("pan");
    pan->setName("2");
    pan->setPivot(20, 10);
    pan->setRotation(float(std::numbers::pi / 2));
    pan->setVisible(false);
    pan->setTouchable(false);
    // As a double 0.3f is about 0.30000001, so the comparison with 0.3 below holds only if the
    // dump rounds it.
    pan->setAlpha(0.3f);
    auto* corn = panel->make<MovieClip>(
        std::vector<std::shared_ptr<Texture>>{texture("corn0000", 8, 8), texture("corn0001", 8, 8),
                                              texture("corn0002", 8, 8)},
        12.f);
    corn->setLabel("vCorn[12]");
    // Frames count from zero, so 2 is the last of the three and the dump must name the texture
    // corn0002.
    corn->setCurrentFrame(2);
    overlay.make<TextField>(200.f, 40.f, "Loading")->setLabel("msg");

    auto tree = DisplayDump::stages(game, overlay);
    const auto& p = tree["stage"]["children"][0];
    EXPECT_EQ(p["class"], "Sprite");
    EXPECT_EQ(p["label"], "menu1");
    EXPECT_EQ(p["scaleX"], 2.0);

    // Children are listed in the order they were added: the image first, then the clip.
    const auto& img = p["children"][0];
    EXPECT_EQ(img["class"], "Image");
    EXPECT_EQ(img["label"], "pan");
    EXPECT_EQ(img["name"], "2");
    EXPECT_EQ(img["texture"], "pan0000");
    EXPECT_EQ(img["rotation"], 90.0);  // degrees, with float noise rounded away
    EXPECT_EQ(img["alpha"], 0.3);
    EXPECT_EQ(img["visible"], false);
    EXPECT_EQ(img["touchable"], false);
    EXPECT_EQ(img["pivotX"], 20.0);
    // Rotated 90° about its pivot, then doubled by the panel: 40 wide, 80 high, centred on (100, 200).
    EXPECT_EQ(img["bounds"], (nlohmann::ordered_json{{"x", 80.0}, {"y", 160.0}, {"width", 40.0}, {"height", 80.0}}));
    // An object without children leaves the key out altogether instead of writing an empty list.
    EXPECT_FALSE(img.contains("children"));

    const auto& clip = p["children"][1];
    EXPECT_EQ(clip["class"], "MovieClip");
    EXPECT_EQ(clip["label"], "vCorn[12]");
    EXPECT_EQ(clip["currentFrame"], 2);
    EXPECT_EQ(clip["numFrames"], 3);
    EXPECT_EQ(clip["texture"], "corn0002");

    const auto& msg = tree["overlay"]["children"][0];
    EXPECT_EQ(msg["class"], "TextField");
    EXPECT_EQ(msg["text"], "Loading");
    EXPECT_EQ(tree["overlay"]["stageWidth"], 1080.0);
}

TEST(DisplayDump, WriteReportsUnwritablePaths) {
    // The returned text is the error, and it must name the path.
    EXPECT_NE(DisplayDump::write("/nonexistent-dir/d.json", nlohmann::ordered_json::object()).find("/nonexistent-dir"),
              std::string::npos);
}
