/*
 * Renders small scenes through the real GL renderer and checks the pixels read back, the number of
 * draw calls and the life of GPU textures. Most tests fill the game stage, and sometimes the
 * overlay, call frame() and probe points chosen just inside or outside an edge. Others draw into
 * render textures, capture a stage, or simulate a lost context and expect the same picture again.
 * The last texture tests follow a source from its file through upload, release of its pixels and
 * reloading, with callbacks wrapped to count the calls.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "RenderFixture.h"
#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/render/RenderTexture.h"

namespace engine::test {
namespace {

TEST_F(RenderTest, TintedHalfTransparentImageBlendsOverBackground) {
    game.setBackgroundColor(0x0000FF);
    auto* img = game.make<Image>(solidTexture(8, 8, 0xFFFFFFFF));
    img->setPosition(100, 100);
    img->setScale(4);  // 32 × 32
    img->setColor(0xFF8000);
    img->setAlpha(0.5f);
    auto bm = frame();
    // Half of the tint 255, 128, 0 plus half of the blue background gives 128, 64, 128.
    EXPECT_TRUE(near(rgbaAt(*bm, 116, 116), {128, 64, 128, 255}));
    EXPECT_TRUE(near(rgbaAt(*bm, 99, 116), {0, 0, 255, 255})) << "outside the image";
    // The image covers x 100 to 131, so 132 is the first pixel past it.
    EXPECT_TRUE(near(rgbaAt(*bm, 132, 116), {0, 0, 255, 255})) << "right edge is exclusive";
}

TEST_F(RenderTest, GameStageStretchesOverDrawableAndShiftsBySafeOffset) {
    // At half the drawable's 480 by 800, this stage is stretched by two. The quad from 10 to 20
    // units covers pixels 20 to 39, and the offset moves it to x 50 to 69.
    Stage small{240, 400, 0x000000};
    auto* q = small.make<Quad>(10, 10, 0x00FF00);
    q->setPosition(10, 10);
    renderer.setViewportOffset(30);
    renderer.renderFrame(small, overlay);
    // The frame is already drawn, so resetting the offset here does not alter what is read back;
    // it keeps the shift out of later frames of this renderer.
    renderer.setViewportOffset(0);
    auto bm = renderer.readFrame();
    // Two pixels a unit, starting 30 pixels in.
    EXPECT_TRUE(near(rgbaAt(*bm, 30 + 21, 21), {0, 255, 0, 255}));
    EXPECT_TRUE(near(rgbaAt(*bm, 30 + 38, 38), {0, 255, 0, 255}));
    EXPECT_TRUE(near(rgbaAt(*bm, 30 + 41, 21), {0, 0, 0, 255}));
    // Inside the quad if the offset were left out, so black here proves the shift.
    EXPECT_TRUE(near(rgbaAt(*bm, 21, 21), {0, 0, 0, 255}));
}

TEST_F(RenderTest, OverlayIsDrawnAboveTheGame) {
    game.make<Quad>(50, 50, 0xFF0000);
    overlay.make<Quad>(20, 20, 0x00FF00);
    auto bm = frame();
    EXPECT_TRUE(near(rgbaAt(*bm, 10, 10), {0, 255, 0, 255}));
    EXPECT_TRUE(near(rgbaAt(*bm, 40, 40), {255, 0, 0, 255}));
}

TEST_F(RenderTest, ClipRectShowsOnlyInside) {
    auto* box = game.make<Sprite>();
    box->setPosition(50, 50);
    // The clip is in the sprite's own coordinates: with the sprite at 50, 50 it leaves x and y
    // from 60 to 79 visible. The probes at 59, 80 and 81 lie just beyond it.
    box->setClipRect(Rect{10, 10, 20, 20});
    box->make<Quad>(100, 100, 0x00FF00);
    game.make<Quad>(5, 5, 0xFF0000)->setPosition(200, 200);  // after the pop: drawn unclipped
    auto bm = frame();
    EXPECT_TRUE(near(rgbaAt(*bm, 65, 65), {0, 255, 0, 255}));
    EXPECT_TRUE(near(rgbaAt(*bm, 59, 65), {0, 0, 0, 255}));
    EXPECT_TRUE(near(rgbaAt(*bm, 80, 65), {0, 0, 0, 255}));
    EXPECT_TRUE(near(rgbaAt(*bm, 65, 81), {0, 0, 0, 255}));
    EXPECT_TRUE(near(rgbaAt(*bm, 202, 202), {255, 0, 0, 255}));
}

TEST_F(RenderTest, StampedRenderTextureMasksExactlyWhereOpaque) {
    // The stamp: opaque on the left 20 pixels, faint (below the mask threshold) on the next 20.
    RenderTexture stamp(60, 40, &renderer);
    Quad solid(20, 40, 0xFFFFFF);
    Quad faint(20, 40, 0xFFFFFF);
    faint.setX(20);
    faint.setAlpha(0.3f);
    stamp.draw(solid);
    // The quad's own x of 20 counts when no matrix is given, so the faint part lands beside the
    // solid one and not over it.
    stamp.draw(faint);

    auto* holder = game.make<Sprite>();
    holder->setPosition(100, 100);
    holder->make<Quad>(60, 40, 0x00FF00);
    // The mask is placed relative to the sprite that wears it, so the stamp's left edge falls on x
    // 100 of the stage.
    holder->setMask(std::make_unique<Image>(stamp.texture()));
    auto bm = frame();
    EXPECT_TRUE(near(rgbaAt(*bm, 110, 120), {0, 255, 0, 255}));
    EXPECT_TRUE(near(rgbaAt(*bm, 130, 120), {0, 0, 0, 255})) << "alpha 0.3 does not count as opaque";
    EXPECT_TRUE(near(rgbaAt(*bm, 150, 120), {0, 0, 0, 255}));

    // A moved mask moves the visible part; content after the masked sprite is unaffected.
    holder->mask()->setX(40);
    game.make<Quad>(10, 10, 0xFF0000)->setPosition(300, 300);
    bm = frame();
    // The stamp's opaque 20 pixels now cover x 140 to 159, so the two probes swap their results.
    EXPECT_TRUE(near(rgbaAt(*bm, 110, 120), {0, 0, 0, 255}));
    EXPECT_TRUE(near(rgbaAt(*bm, 150, 120), {0, 255, 0, 255}));
    EXPECT_TRUE(near(rgbaAt(*bm, 305, 305), {255, 0, 0, 255}));
}

TEST_F(RenderTest, EraseStampRemovesAlphaInProportion) {
    struct Case {
        float stampAlpha;
        int expectedAlpha;
    };
    // What remains is 255 × (1 - stamp alpha): 0.5 leaves about 128 and 0.25 about 191. The two
    // ends check that a full stamp clears everything and an invisible one changes nothing.
    for (Case c : {Case{1.f, 0}, Case{0.5f, 128}, Case{0.25f, 191}, Case{0.f, 255}}) {
        RenderTexture rt(32, 32, &renderer);
        rt.clear(0xFF0000, 1.f);
        // Half as wide as the texture, so the right half shows whether the erasing spills over.
        Quad stamp(16, 32, 0xFFFFFF);
        stamp.setAlpha(c.stampAlpha);
        stamp.setBlendMode(BlendMode::Erase);
        rt.draw(stamp);
        auto bm = rt.toBitmap();
        EXPECT_NEAR(rgbaAt(*bm, 8, 8).a, c.expectedAlpha, 2) << "stamp alpha " << c.stampAlpha;
        EXPECT_TRUE(near(rgbaAt(*bm, 24, 8), {255, 0, 0, 255})) << "outside the stamp";
    }
}

TEST_F(RenderTest, RenderTextureDrawTakesMatrixAlphaAndBlend) {
    RenderTexture rt(32, 32, &renderer);
    Quad q(8, 8, 0x00FF00);
    q.setPosition(100, 100);  // ignored when a matrix is given
    // A plain shift by 4, 4, which puts the quad on pixels 4 to 11. Its own position of 100 would
    // lie outside the 32-pixel texture.
    Matrix at{1, 0, 0, 1, 4, 4};
    rt.draw(q, &at, 0.5f);
    auto bm = rt.toBitmap();
    // The bitmap read back has straight alpha: green stays 255 and the half transparency shows in
    // alpha alone.
    EXPECT_TRUE(near(rgbaAt(*bm, 6, 6), {0, 255, 0, 128}));
    EXPECT_EQ(rgbaAt(*bm, 2, 2).a, 0);

    // Erase given to draw() applies to an object whose own mode is Auto.
    Quad hole(32, 32, 0xFFFFFF);
    rt.draw(hole, nullptr, 1.f, BlendMode::Erase);
    EXPECT_EQ(rgbaAt(*rt.toBitmap(), 6, 6).a, 0);
}

TEST_F(RenderTest, BrightnessOneTurnsPixelsWhiteAndKeepsAlpha) {
    // Both quads hold this same filter object, so a later change of its brightness reaches them
    // without setting it again.
    auto filter = std::make_shared<ColorMatrixFilter>();
    filter->setBrightness(1);
    RenderTexture rt(32, 32, &renderer);
    Quad opaque(16, 32, 0x802010);
    Quad half(16, 32, 0x206080);
    half.setX(16);
    half.setAlpha(0.5f);
    opaque.setFilter(filter);
    half.setFilter(filter);
    rt.draw(opaque);
    rt.draw(half);
    auto bm = rt.toBitmap();
    EXPECT_TRUE(near(rgbaAt(*bm, 8, 8), {255, 255, 255, 255}));
    // The colour turns fully white although alpha stays at 128; brightening must not make a half
    // transparent pixel more opaque.
    EXPECT_TRUE(near(rgbaAt(*bm, 24, 8), {255, 255, 255, 128}));

    // Brightness 0.5 adds half of full intensity, clamped.
    filter->setBrightness(0.5f);
    rt.clear();
    rt.draw(opaque);
    // Adding 128 to 0x80, 0x20 and 0x10 gives 256, 160 and 144, and the first is held at 255.
    EXPECT_TRUE(near(rgbaAt(*rt.toBitmap(), 8, 8), {255, 160, 144, 255}));
}

TEST_F(RenderTest, CaptureBeyondTheViewportStaysWhite) {
    game.setBackgroundColor(0x102030);
    game.make<Quad>(10, 10, 0xFF0000)->setPosition(470, 790);
    // The stage ends at 480, 800, so just the top left 20 by 20 pixels of this 100 by 50 capture
    // have anything to show. The red quad falls on 10 to 19 of the capture on both axes.
    auto bm = renderer.captureStage(game, Rect{460, 780, 100, 50});
    ASSERT_EQ(bm->width(), 100);
    ASSERT_EQ(bm->height(), 50);
    EXPECT_FALSE(bm->transparent());
    EXPECT_TRUE(near(rgbaAt(*bm, 5, 5), {16, 32, 48, 255})) << "stage colour inside the viewport";
    EXPECT_TRUE(near(rgbaAt(*bm, 15, 15), {255, 0, 0, 255}));
    EXPECT_TRUE(near(rgbaAt(*bm, 30, 5), {255, 255, 255, 255})) << "right of the viewport";
    EXPECT_TRUE(near(rgbaAt(*bm, 5, 30), {255, 255, 255, 255})) << "below the viewport";
}

TEST_F(RenderTest, CaptureMapsOneUnitToOnePixelWhateverTheStageSize) {
    Stage small{240, 400, 0x000000};
    small.make<Quad>(10, 10, 0x00FF00)->setPosition(100, 100);
    // Unlike a normal frame, which would stretch this stage by two and put the quad at 200, a
    // capture leaves it at 100. The black probe at 205 rules out the stretching.
    auto bm = renderer.captureStage(small, Rect{0, 0, 480, 800});
    EXPECT_TRUE(near(rgbaAt(*bm, 105, 105), {0, 255, 0, 255}));
    EXPECT_TRUE(near(rgbaAt(*bm, 205, 205), {0, 0, 0, 255}));
}

TEST_F(RenderTest, ContextLossRedrawsTheSamePicture) {
    game.setBackgroundColor(0x204060);
    auto tex = solidTexture(4, 4, 0xFFFFCC00, true);
    auto* img = game.make<Image>(tex);
    img->setPosition(20, 20);
    img->setScale(10);
    img->setRotation(0.3f);
    auto rt = std::make_shared<RenderTexture>(64, 64, &renderer);
    Quad stamp(30, 30, 0x33CC99);
    // Drawn once, before the loss, and not repeated by the test: the renderer has to bring this
    // content back by itself.
    rt->draw(stamp);
    game.make<Image>(rt->texture())->setPosition(200, 300);
    auto before = frame();

    renderer.simulateContextLoss();
    auto after = frame();
    ASSERT_EQ(before->pixels().size(), after->pixels().size());
    // The count grows just for pixels that differ, and the coordinates are stored at the first of
    // them; they stay -1 when the frames match.
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < after->height(); ++y)
        for (int x = 0; x < after->width(); ++x)
            if (before->getPixel(x, y) != after->getPixel(x, y) && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
    // The streamed text is evaluated only on failure, so the pixel lookups do not run with
    // coordinates of -1.
    EXPECT_EQ(differing, 0) << "first at (" << firstX << ", " << firstY << ") " << rgbaAt(*before, firstX, firstY)
                            << " vs " << rgbaAt(*after, firstX, firstY);
    EXPECT_TRUE(near(rgbaAt(*after, 210, 310), {0x33, 0xCC, 0x99, 255})) << "render texture content survived";

    // Render textures keep working for drawing after recovery.
    Quad more(10, 10, 0xFF0000);
    more.setPosition(40, 40);
    rt->draw(more);
    // The new quad at 40, 40 of the render texture appears at 240, 340 on the stage, because the
    // image showing it stands at 200, 300.
    EXPECT_TRUE(near(rgbaAt(*frame(), 245, 345), {255, 0, 0, 255}));
}

TEST_F(RenderTest, BatchBreaksOnlyOnTextureBlendClipMaskOrShader) {
    // Both frames are regions of one source, as in a real atlas. Batches depend on the source, not
    // on the Texture object, so switching between the frames costs no draw.
    auto atlasSource = solidTexture(64, 64, 0xFFFFFFFF)->source();
    auto frameA = std::make_shared<Texture>(atlasSource, Rect{0, 0, 32, 32});
    auto frameB = std::make_shared<Texture>(atlasSource, Rect{32, 32, 32, 32});
    for (int i = 0; i < 500; ++i) {
        auto* img = game.make<Image>(i % 2 ? frameA : frameB);
        img->setPosition(float(i % 40) * 10, float(i / 40) * 10);
        img->setAlpha(0.5f + float(i % 5) * 0.1f);
        img->setColor(0xFF00FF - std::uint32_t(i));
    }
    frame();
    EXPECT_EQ(renderer.drawCalls(), 1) << "N images of one atlas, tints and alphas differing";

    game.make<Image>(solidTexture(2, 2, 0xFFFFFFFF));
    frame();
    EXPECT_EQ(renderer.drawCalls(), 2) << "another texture";

    game.getChildAt(10)->setBlendMode(BlendMode::Add);
    frame();
    // The run becomes children 0 to 9, child 10 alone, and the rest of the atlas images; the image
    // with another texture is the fourth draw.
    EXPECT_EQ(renderer.drawCalls(), 4) << "blend change splits the run around it";

    auto filter = std::make_shared<ColorMatrixFilter>();
    filter->setBrightness(0.2f);
    // The blend is put back before the filter is set, so this count shows the split caused by the
    // shader alone: again before, itself, after, and the other texture.
    game.getChildAt(10)->setBlendMode(BlendMode::Auto);
    game.getChildAt(20)->setFilter(filter);
    frame();
    EXPECT_EQ(renderer.drawCalls(), 4) << "colour-matrix shader";

    // Inside a clip or a mask the content still goes in one batch.
    auto* clipped = game.make<Sprite>();
    clipped->setClipRect(Rect{0, 0, 200, 200});
    for (int i = 0; i < 100; ++i) clipped->make<Image>(i % 2 ? frameA : frameB)->setX(float(i));
    frame();
    EXPECT_EQ(renderer.drawCalls(), 5) << "a clip adds its content's batch only";
    auto* masked = game.make<Sprite>();
    masked->setMask(std::make_unique<Quad>(100, 100));
    for (int i = 0; i < 100; ++i) masked->make<Image>(i % 2 ? frameA : frameB)->setY(float(i));
    frame();
    // Five draws from before, one to set the mask, one for the hundred images and one to clear it
    // again.
    EXPECT_EQ(renderer.drawCalls(), 8) << "a mask adds its content's batch and one draw each to set and clear it";
}

// A CPU rasteriser takes a large run of one batch key in several draws: no quad may be lost, shifted or
// recoloured where one draw ends and the next begins.
TEST_F(RenderTest, RunLongerThanOneDrawKeepsEveryQuad) {
    auto white = solidTexture(4, 4, 0xFFFFFFFF);
    // At a pitch of 6 the grid takes 480 by 540 pixels and so fits on the stage without overlap.
    constexpr int kColumns = 80, kRows = 90;  // 7,200 quads
    // From one quad to the next red moves by 37 and green by 11, both modulo 256, so a quad drawn
    // in its neighbour's place or colour does not pass for the right one.
    auto colourOf = [](int i) { return std::uint32_t((i * 37 % 256) << 16 | (i * 11 % 256) << 8 | (i % 256)); };
    for (int i = 0; i < kColumns * kRows; ++i) {
        auto* img = game.make<Image>(white);
        img->setPosition(float(i % kColumns) * 6, float(i / kColumns) * 6);
        img->setColor(colourOf(i));
    }
    auto bm = frame();
    int wrong = 0;
    for (int i = 0; i < kColumns * kRows; ++i) {
        const std::uint32_t c = colourOf(i);
        const Rgba expected{int(c >> 16), int((c >> 8) & 255), int(c & 255), 255};
        // Each quad is 4 units wide, so 2 from its corner is well inside, clear of the gap to the
        // next.
        const Rgba got = rgbaAt(*bm, i % kColumns * 6 + 2, i / kColumns * 6 + 2);
        // Every mismatch is counted but only the first three are printed, which keeps a broad
        // failure readable.
        if (!near(got, expected) && ++wrong <= 3)
            ADD_FAILURE() << "quad " << i << ": " << got << " expected " << expected;
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(RenderTest, TextureReuploadsWhenItsVersionChanges) {
    auto tex = solidTexture(4, 4, 0xFFFF0000);
    game.make<Image>(tex)->setScale(5);
    // This frame has to come before the edit below: it uploads the red pixels, so that the second
    // frame tests a new upload and not the first.
    EXPECT_TRUE(near(rgbaAt(*frame(), 10, 10), {255, 0, 0, 255}));
    auto& px = tex->source()->pixels;
    // Steps over RGBA bytes, four a pixel, turning red into blue and leaving green and alpha
    // alone.
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = 0;
        px[i + 2] = 255;
    }
    // Changing the bytes alone says nothing to the renderer; the raised version is what makes it
    // upload them again.
    ++tex->source()->version;
    EXPECT_TRUE(near(rgbaAt(*frame(), 10, 10), {0, 0, 255, 255}));
}

TEST_F(RenderTest, TextureOfADeadSourceIsDeletedAtTheNextFrame) {
    auto tex = solidTexture(4, 4, 0xFF00FF00);
    auto* img = game.make<Image>(tex);
    frame();
    // Kept as a plain number, because the source that holds it is gone by the time of the last
    // check.
    const GLuint id = tex->source()->gpuHandle;
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(glIsTexture(id));
    game.removeChild(img);
    tex.reset();  // the last owner of the source
    frame();
    EXPECT_FALSE(glIsTexture(id));
}

// A picture read from a file keeps no CPU copy once on the GPU; a lost context reads the file again.
TEST_F(RenderTest, FilePictureDropsItsPixelsOnceUploadedAndReadsThemAgainAfterAContextLoss) {
    const auto dir = std::filesystem::temp_directory_path() / ("pomi-reload-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string drawn = (dir / "drawn.png").string(), prepared = (dir / "prepared.png").string();
    Bitmap picture(4, 4, true, 0xFFFF0000);
    picture.fillRect({2, 0, 2, 4}, 0x8000FF00);  // right half green at half alpha
    ASSERT_TRUE(picture.savePNG(drawn));
    ASSERT_TRUE(picture.savePNG(prepared));

    auto source = TextureLoader::reloadableSourceFromFile(drawn, false, "drawn");
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->pixels.size(), 64u);
    // The green byte of the third pixel in the first row: full green at alpha 0x80 is stored as
    // 128.
    EXPECT_EQ(source->pixels[2 * 4 + 1], 128) << "premultiplied on decoding";
    int reloads = 0;
    // Counts the calls and passes them on. The original reader is copied into the lambda before
    // the assignment replaces it, so the wrapper does not call itself.
    source->reload = [&reloads, read = source->reload](std::vector<std::uint8_t>& px) { return ++reloads, read(px); };
    game.setBackgroundColor(0x000000);
    game.make<Image>(Texture::fromSource(source))->setScale(10);
    auto before = frame();
    EXPECT_TRUE(near(rgbaAt(*before, 5, 5), {255, 0, 0, 255}));
    // At scale 10 the picture is 40 pixels wide and its right half starts at 20. The premultiplied
    // green of 128 over black stays 128.
    EXPECT_TRUE(near(rgbaAt(*before, 35, 5), {0, 128, 0, 255}));
    EXPECT_TRUE(source->pixels.empty()) << "released after the upload";

    auto early = TextureLoader::reloadableSourceFromFile(prepared, false, "prepared");
    // Uploads outside of a frame, for a picture that should be ready before it is first shown.
    renderer.prepareTexture(*early);
    EXPECT_TRUE(early->pixels.empty()) << "uploaded and released before any frame draws it";
    EXPECT_NE(early->gpuHandle, 0u);

    renderer.simulateContextLoss();
    auto after = frame();
    // Counts the reader of the drawn picture alone; the prepared one has its own and is not on the
    // stage.
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(after->pixels(), before->pixels()) << "the same picture after the loss";
    EXPECT_TRUE(source->pixels.empty());

    // A file gone by the time of the next loss: a log line and a blank texture, the frame still drawn.
    std::filesystem::remove_all(dir);
    renderer.simulateContextLoss();
    testing::internal::CaptureStderr();
    frame();
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("texture 'drawn' cannot be read again"), std::string::npos) << logged;
    // The attempt is counted even though the file is gone: the reader ran, failed, and the frame
    // went on.
    EXPECT_EQ(reloads, 2);
}

// An atlas decoding in the background is sized at once and drawn right whenever its first frame comes; a
// body that does not decode is named through `onError` and drawn blank; no PNG header, no source.
TEST_F(RenderTest, BackgroundDecodedPictureIsSizedAtOnceAndDrawnWhenever) {
    const auto dir = std::filesystem::temp_directory_path() / ("pomi-background-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "good.png").string(), broken = (dir / "broken.png").string(),
                      notPng = (dir / "not.png").string();
    Bitmap picture(4, 4, true, 0xFFFF0000);
    ASSERT_TRUE(picture.savePNG(good));
    auto bytes = picture.encodePNG();
    // A PNG opens with an 8-byte signature and a 25-byte header chunk, so 40 bytes still hold the
    // width and height but end soon after.
    bytes.resize(40);  // the header survives, the pixels do not
    std::ofstream(broken, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    std::ofstream(notPng) << "not a picture";

    std::vector<std::string> errors;
    auto onError = [&errors](const std::string& why) { errors.push_back(why); };
    auto drawnAt = [&](const std::string& path, int x) {
        // The returned object goes out of scope when this lambda ends, before the first frame, so
        // the source held by the texture must be enough to finish the job.
        auto background = TextureLoader::decodeInBackground(path, true, path, onError);
        if (!background) return false;
        EXPECT_EQ(background->source->width, 4);
        EXPECT_EQ(background->source->height, 4);
        EXPECT_TRUE(background->source->pixels.empty()) << "nothing waits on the decoding to make the texture";
        game.make<Image>(Texture::fromSource(background->source))->setPosition(float(x), 0);
        return true;
    };
    EXPECT_FALSE(TextureLoader::decodeInBackground(notPng, true, "not", onError).has_value());
    ASSERT_TRUE(drawnAt(good, 0));
    ASSERT_TRUE(drawnAt(broken, 10));
    game.setBackgroundColor(0x000000);
    auto shot = frame();
    EXPECT_TRUE(near(rgbaAt(*shot, 1, 1), {255, 0, 0, 255}));
    EXPECT_TRUE(near(rgbaAt(*shot, 11, 1), {0, 0, 0, 255})) << "blank";
    // One error in all: the broken body was reported once, and the file without a PNG header was
    // refused without calling onError.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.png"), std::string::npos) << errors[0];

    renderer.simulateContextLoss();
    EXPECT_EQ(frame()->pixels(), shot->pixels()) << "the file is read again after a loss";
    std::filesystem::remove_all(dir);
}

// A picture decoded where its pixels never reach us (the browser's decoder) fills its texture itself, once;
// after a lost context, or when it cannot, the file is read as for any reloadable picture.
TEST_F(RenderTest, PictureDecodedElsewhereFillsItsTextureOnceThenTheFileIsRead) {
    const auto dir = std::filesystem::temp_directory_path() / ("pomi-elsewhere-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "red.png").string();
    ASSERT_TRUE(Bitmap(4, 4, true, 0xFFFF0000).savePNG(path));
    // Green on purpose, while the file is red, so that the colour on screen tells which of the two
    // ways filled the texture.
    std::vector<std::uint8_t> opaqueGreen(4 * 4 * 4, 0);
    for (std::size_t i = 0; i < opaqueGreen.size(); i += 4) opaqueGreen[i + 1] = opaqueGreen[i + 3] = 255;

    struct Case {
        const char* name;
        bool decoded;  ///< the decoder elsewhere has the picture at the first upload
        Rgba first;
    };
    for (const Case& c : {Case{"decoded", true, {0, 255, 0, 255}}, Case{"not yet", false, {255, 0, 0, 255}}}) {
        SCOPED_TRACE(c.name);
        auto source = TextureLoader::reloadableSourceFromFile(path, true, "elsewhere");
        ASSERT_NE(source, nullptr);
        // With its pixels removed the source has nothing to upload from memory, so the renderer
        // must turn to the callbacks below.
        source->pixels.clear();
        int asked = 0, reloads = 0;
        source->uploadDecoded = [&, decoded = c.decoded]() mutable {
            ++asked;
            // The exchange clears the flag as it reads it, so the callback succeeds at most once
            // and answers false after the context loss.
            if (!std::exchange(decoded, false)) return false;
            // Writes into whichever texture is bound at that moment, so the renderer must have
            // bound this source's texture before it calls.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, opaqueGreen.data());
            return true;
        };
        source->reload = [&reloads, read = source->reload](std::vector<std::uint8_t>& px) {
            return ++reloads, read(px);
        };
        // The source of the previous case refers to counters local to its own round of the loop.
        // Its image has to leave the stage before the next frame is drawn.
        game.removeChildren();
        game.make<Image>(Texture::fromSource(source))->setScale(10);
        EXPECT_TRUE(near(rgbaAt(*frame(), 5, 5), c.first));
        EXPECT_EQ(reloads, c.decoded ? 0 : 1);
        // Drawn again with the texture at a quarter of its size: its mipmaps were made either way.
        game.removeChildren();
        game.make<Image>(Texture::fromSource(source))->setScale(0.25f);
        // At a quarter of its size the picture covers a single pixel. A texture that is filtered
        // through mipmaps but lacks them would be sampled as black, in either case.
        EXPECT_TRUE(near(rgbaAt(*frame(), 0, 0), c.first, 8));

        renderer.simulateContextLoss();
        game.removeChildren();
        game.make<Image>(Texture::fromSource(source))->setScale(10);
        EXPECT_TRUE(near(rgbaAt(*frame(), 5, 5), {255, 0, 0, 255})) << "the file, after the loss";
        // Asked once for each upload, at the first frame and after the loss. The decoded case
        // therefore reads the file once, after the loss, and the other case reads it both times.
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(reloads, c.decoded ? 1 : 2);
    }
    game.removeChildren();
    std::filesystem::remove_all(dir);
}

TEST(GLRendererDriver, NamesTheRasteriserAndFlagsItAsSoftware) {
    // Both words are expected in the description, so this passes only where Mesa's llvmpipe does
    // the drawing; on a hardware driver it fails.
    const std::string d = sharedRenderer().driverDescription();
    EXPECT_NE(d.find("llvmpipe"), std::string::npos) << d;
    EXPECT_NE(d.find("software"), std::string::npos) << d;
}

}  // namespace
}  // namespace engine::test
