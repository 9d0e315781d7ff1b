/*
 * Checks the geometry of display objects: how pivot, position, scale and rotation combine into a
 * matrix, and how bounds are expressed in another object's space. Later tests cover what counts
 * towards bounds (visibility, clip rectangle, texture frame) and the vertices an image hands to
 * the painter. Expected numbers are worked out by hand, with tolerances for float rounding.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "support/RecordingPainter.h"

using namespace engine;

namespace {
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3) << "x";
    EXPECT_NEAR(r.y, y, 1e-3) << "y";
    EXPECT_NEAR(r.width, w, 1e-3) << "width";
    EXPECT_NEAR(r.height, h, 1e-3) << "height";
}
}  // namespace

TEST(Transform, PivotScaleRotationCombineInOrder) {
    Quad q(100, 50);
    q.setPivot(50, 25);
    q.setPosition(200, 300);
    q.setScale(2);
    // The pivot lands on the position whatever the scale and rotation.
    Point p = q.transformationMatrix().apply(50, 25);
    EXPECT_NEAR(p.x, 200, 1e-4);
    EXPECT_NEAR(p.y, 300, 1e-4);
    // The top-left corner is position + scale × (corner − pivot): 200 + 2 × (0 − 50) = 100 and 300
    // + 2 × (0 − 25) = 250.
    expectRect(q.getBounds(nullptr), 100, 250, 200, 100);

    // A quarter turn clockwise (y down) swaps the extents around the pivot.
    q.setRotation(kHalfPi);
    expectRect(q.getBounds(nullptr), 150, 200, 100, 200);
    // Relative to the pivot the corner is (50, -25), scaled (100, -50); the turn maps (x, y) to
    // (-y, x), giving (50, 100), added to (200, 300).
    Point corner = q.localToGlobal({100, 0});  // top-right corner goes to the bottom-right
    EXPECT_NEAR(corner.x, 250, 1e-3);
    EXPECT_NEAR(corner.y, 400, 1e-3);
    Point back = q.globalToLocal(corner);
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST(Transform, RotationIsKeptInHalfOpenRange) {
    Quad q(1, 1);
    // One full turn is taken off 3π, leaving π and not -π, so the upper end belongs to the range.
    q.setRotation(3 * std::numbers::pi_v<float>);
    EXPECT_NEAR(q.rotation(), std::numbers::pi_v<float>, 1e-4);
    q.setRotation(-kHalfPi * 5);
    EXPECT_NEAR(q.rotation(), -kHalfPi, 1e-4);
}

TEST(Transform, BoundsInNestedAndSiblingSpaces) {
    Stage stage(480, 800);
    auto* outer = stage.make<Sprite>();
    outer->setPosition(100, 100);
    outer->setScale(0.5f);
    auto* inner = outer->make<Sprite>();
    inner->setPosition(40, 0);
    auto* a = inner->make<Quad>(20, 20);
    a->setPosition(10, 10);
    auto* other = stage.make<Sprite>();
    other->setPosition(50, 50);

    expectRect(a->getBounds(inner), 10, 10, 20, 20);
    expectRect(a->getBounds(outer), 50, 10, 20, 20);
    // Outer space has the quad at (50, 10); halving and adding outer's position gives 100 + 25 =
    // 125 and 100 + 5 = 105.
    expectRect(a->getBounds(nullptr), 125, 105, 10, 10);
    expectRect(a->getBounds(&stage), 125, 105, 10, 10);
    expectRect(a->getBounds(other), 75, 55, 10, 10);
    // In its own space an object's position and scale do not apply, so the child keeps its full 20
    // × 20.
    expectRect(outer->getBounds(outer), 50, 10, 20, 20);
}

TEST(Transform, HiddenChildrenCountOnlyWhenAsked) {
    Sprite s;
    auto* shown = s.make<Quad>(10, 10);
    auto* hidden = s.make<Quad>(10, 10);
    hidden->setPosition(100, 50);
    hidden->setVisible(false);
    (void)shown;
    expectRect(s.getBounds(&s), 0, 0, 10, 10);
    expectRect(s.getBounds(&s, true), 0, 0, 110, 60);
    // The object's own visibility never matters for its own bounds.
    s.setVisible(false);
    expectRect(s.getBounds(&s), 0, 0, 10, 10);

    // An empty container is a point at its origin.
    Sprite empty;
    empty.setPosition(7, 9);
    expectRect(empty.getBounds(nullptr), 7, 9, 0, 0);
}

TEST(Transform, SettingWidthScalesAndClipLimitsBounds) {
    Sprite s;
    auto* q = s.make<Quad>(40, 10);
    q->setWidth(100);
    EXPECT_FLOAT_EQ(q->scaleX(), 2.5f);
    EXPECT_FLOAT_EQ(q->width(), 100);
    s.setClipRect(Rect{0, 0, 50, 5});
    expectRect(s.getBounds(&s), 0, 0, 50, 5);
}

TEST(Transform, TrimmedImageKeepsItsFrameSize) {
    // Region 30 × 20 placed at (5, 4) inside a 40 × 30 frame.
    auto src = displaytest::makeSource(64, 64, "atlas");
    // The frame's origin is relative to the region, hence the negative sign: -5 puts the region 5
    // to the right inside the frame.
    auto tex = std::make_shared<Texture>(src, Rect{10, 10, 30, 20}, Rect{-5, -4, 40, 30}, "t");
    Image img(tex);
    EXPECT_FLOAT_EQ(img.width(), 40);
    EXPECT_FLOAT_EQ(img.height(), 30);

    displaytest::RecordingPainter p;
    renderObject(p, img, Matrix{});
    ASSERT_EQ(p.quads.size(), 1u);
    EXPECT_FLOAT_EQ(p.quads[0].v[0].x, 5);
    EXPECT_FLOAT_EQ(p.quads[0].v[0].y, 4);
    EXPECT_FLOAT_EQ(p.quads[0].v[3].x, 35);
    EXPECT_FLOAT_EQ(p.quads[0].v[3].y, 24);
    EXPECT_FLOAT_EQ(p.quads[0].v[0].u, 10.f / 64);
    // The bottom edge of the region in the atlas is 10 + 20 = 30 of 64 pixels.
    EXPECT_FLOAT_EQ(p.quads[0].v[3].v, 30.f / 64);
}
