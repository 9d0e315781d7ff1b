/*
 * Draws small display trees into a recording painter and checks the calls and vertex values that
 * arrive. The walk carries transform, alpha and tint down from parent to child, and it opens
 * clips, masks and filters before the content they affect and closes them after it.
 */
#include <gtest/gtest.h>

#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "support/RecordingPainter.h"

using namespace engine;
using engine::displaytest::RecordingPainter;

TEST(RenderWalk, TintAndAlphaMultiplyDownTheTree) {
    Sprite root;
    root.setAlpha(0.5f);
    root.setColor(0x808080);
    auto* img = root.make<Image>(displaytest::makeTexture(10, 10, "img"));
    img->setAlpha(0.5f);
    img->setColor(0xFF0000);
    img->setBlendMode(BlendMode::Add);
    root.make<Quad>(5, 5, 0x00FF00);

    RecordingPainter p;
    renderObject(p, root, Matrix{});
    ASSERT_EQ(p.calls, (std::vector<std::string>{"quad:img", "quad:solid"}));
    const PaintVertex& v = p.quads[0].v[0];
    // The root's 0x80 is 128/255, which scales the image's full red and leaves its green at 0. The
    // alphas multiply to 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(v.r, 128 / 255.f, 1e-5);
    EXPECT_NEAR(v.g, 0, 1e-6);
    EXPECT_NEAR(v.a, 0.25f, 1e-6);
    EXPECT_EQ(p.quads[0].blend, BlendMode::Add);
    // The image's blend mode must not carry over to the sibling drawn after it.
    EXPECT_EQ(p.quads[1].blend, BlendMode::Normal);
    EXPECT_NEAR(p.quads[1].v[0].g, 128 / 255.f, 1e-5) << "quad fill times the parent's tint";
    EXPECT_NEAR(p.quads[1].v[0].a, 0.5f, 1e-6);
}

TEST(RenderWalk, HiddenAndTransparentDrawNothing) {
    Sprite root;
    root.make<Quad>(5, 5)->setVisible(false);
    root.make<Quad>(5, 5)->setAlpha(0);
    auto* holder = root.make<Sprite>();
    // The quad inside is opaque, but its alpha is multiplied by the holder's 0.
    holder->setAlpha(0);
    holder->make<Quad>(5, 5);
    RecordingPainter p;
    renderObject(p, root, Matrix{});
    EXPECT_TRUE(p.calls.empty());

    // Drawn on its own (a stamp baked into a render texture), a hidden object still draws itself.
    Sprite stamp;
    stamp.setVisible(false);
    stamp.make<Quad>(5, 5);
    // Below the object being drawn visibility counts again, so only the first quad appears.
    stamp.make<Quad>(5, 5)->setVisible(false);
    renderObject(p, stamp, Matrix{});
    EXPECT_EQ(p.calls, (std::vector<std::string>{"quad:solid"}));
}

TEST(RenderWalk, ClipMaskAndFilterWrapTheirContent) {
    Stage stage(480, 800);
    auto* s = stage.make<Sprite>();
    s->setPosition(100, 50);
    s->setScale(2);
    s->setClipRect(Rect{0, 0, 10, 20});
    auto mask = std::make_unique<Quad>(10, 10);
    mask->setName("m");
    s->setMask(std::move(mask));
    auto filter = std::make_shared<ColorMatrixFilter>();
    filter->adjustBrightness(0.25f);
    s->setFilter(filter);
    s->make<TextField>(50, 20, "hi");
    stage.make<Quad>(1, 1);

    RecordingPainter p;
    renderObject(p, stage, Matrix{});
    // The filter is outermost, then the clip, then the mask, and they close in reverse. All are
    // closed before the sibling quad, which has to come out unaffected.
    EXPECT_EQ(p.calls, (std::vector<std::string>{"matrix", "clip", "mask:m", "text:hi", "/mask", "/clip", "/matrix",
                                                 "quad:solid"}));
    ASSERT_EQ(p.clips.size(), 1u);
    // The clip rectangle is in the sprite's own coordinates and arrives transformed: the corner
    // moves to 100, 50 and the scale of 2 turns 10 by 20 into 20 by 40.
    EXPECT_FLOAT_EQ(p.clips[0].x, 100);
    EXPECT_FLOAT_EQ(p.clips[0].y, 50);
    EXPECT_FLOAT_EQ(p.clips[0].width, 20);
    EXPECT_FLOAT_EQ(p.clips[0].height, 40);
    ASSERT_EQ(p.matrices.size(), 1u);
    // Four rows of five entries, one row per colour channel. The fifth entry of a row is an added
    // offset, so brightness lands at 4, 9 and 14, while 18 is the factor of alpha itself.
    const ColorMatrix& m = p.matrices[0];
    EXPECT_FLOAT_EQ(m[4], 0.25f);
    EXPECT_FLOAT_EQ(m[9], 0.25f);
    EXPECT_FLOAT_EQ(m[14], 0.25f);
    EXPECT_FLOAT_EQ(m[18], 1) << "opacity unchanged";
    EXPECT_FLOAT_EQ(m[19], 0);
}

TEST(RenderWalk, RenderObjectUsesTheObjectsOwnTransformThenTheTarget) {
    Quad q(10, 10);
    q.setPosition(5, 5);
    q.setScale(2);
    RecordingPainter p;
    // The quad's own scale and position put its corners at (5, 5) and (25, 25); this matrix then
    // moves them to (0, 5) and (20, 25). In the opposite order the shift would be scaled too, and
    // the first corner would have x = -5.
    renderObject(p, q, Matrix{1, 0, 0, 1, -5, 0});  // e.g. a render texture placed 5 units right
    ASSERT_EQ(p.quads.size(), 1u);
    EXPECT_FLOAT_EQ(p.quads[0].v[0].x, 0);
    EXPECT_FLOAT_EQ(p.quads[0].v[0].y, 5);
    EXPECT_FLOAT_EQ(p.quads[0].v[3].x, 20);
    EXPECT_FLOAT_EQ(p.quads[0].v[3].y, 25);
}
