#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Juggler.h"
#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60;
void frames(Juggler& j, int n) {
    for (int i = 0; i < n; ++i) j.advanceTime(kFrame);
}
}  // namespace

TEST(Tween, ValuesFollowTheEaseAtChosenTimes) {
    struct Case {
        const char* name;
        EaseFunction ease;  // null: the default
        EaseFunction expected;
    };
    const Case cases[] = {
        {"default is quadOut", nullptr, Ease::quadOut}, {"linear", Ease::linear, Ease::linear},
        {"backOut", Ease::backOut, Ease::backOut},      {"bounceOut", Ease::bounceOut, Ease::bounceOut},
        {"circIn", Ease::circIn, Ease::circIn},
    };
    for (const Case& c : cases) {
        Juggler j;
        Quad q(10, 10);
        q.setX(100);
        Tween& t = j.tween(q, 1.0).to(TweenProp::X, 300);
        if (c.ease) t.ease(c.ease);
        for (int f : {15, 30, 45}) {
            frames(j, 15);
            EXPECT_NEAR(q.x(), 100 + 200 * c.expected(f / 60.f), 1e-3) << c.name << " after " << f << " frames";
        }
        frames(j, 15);
        EXPECT_FLOAT_EQ(q.x(), 300) << c.name << ": lands exactly on the end value";
    }
}

TEST(Tween, DelayStartValuesAndOnCompleteOnce) {
    Juggler j;
    Quad q(10, 10);
    int completed = 0;
    j.tween(q, 0.3).to(TweenProp::Alpha, 0).ease(Ease::linear).delay(0.2).onComplete([&] { ++completed; });
    q.setAlpha(0.5f);  // start values are read when the delay is over
    frames(j, 12);
    EXPECT_FLOAT_EQ(q.alpha(), 0.5f);
    frames(j, 9);  // 0.35 s: 0.15 s into the tween
    EXPECT_NEAR(q.alpha(), 0.25f, 1e-4);
    frames(j, 9);  // exactly 0.5 s
    EXPECT_FLOAT_EQ(q.alpha(), 0);
    EXPECT_EQ(completed, 1);
    frames(j, 30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(j.numTweens(), 0);
}

TEST(Tween, NewTweenTakesOverOnlyTheSameProperties) {
    Juggler j;
    Quad q(10, 10);
    bool firstCompleted = false;
    j.tween(q, 1.0).to(TweenProp::X, 100).to(TweenProp::Y, 100).ease(Ease::linear).onComplete([&] {
        firstCompleted = true;
    });
    frames(j, 30);
    EXPECT_NEAR(q.x(), 50, 1e-3);
    j.tween(q, 0.5).to(TweenProp::X, 0).ease(Ease::linear);
    frames(j, 15);
    // The new tween reads x when it starts, one step later (31 frames into the first): 51.67 -> 0.
    EXPECT_NEAR(q.x(), 100 * 31 / 60.0 / 2, 1e-3) << "x now belongs to the new tween";
    EXPECT_NEAR(q.y(), 75, 1e-3) << "y keeps going";
    frames(j, 15);
    EXPECT_NEAR(q.x(), 0, 1e-3);
    EXPECT_NEAR(q.y(), 100, 1e-3);
    EXPECT_TRUE(firstCompleted);

    // A tween robbed of all its properties is dropped without onComplete.
    bool robbed = false;
    j.tween(q, 1.0).to(TweenProp::Alpha, 0).onComplete([&] { robbed = true; });
    frames(j, 1);
    j.tween(q, 0.1).to(TweenProp::Alpha, 1);
    frames(j, 70);
    EXPECT_FALSE(robbed);
    EXPECT_FLOAT_EQ(q.alpha(), 1);

    // Another target is never touched.
    Quad other(10, 10);
    j.tween(q, 1.0).to(TweenProp::X, 500).ease(Ease::linear);
    frames(j, 1);
    j.tween(other, 1.0).to(TweenProp::X, 500);
    frames(j, 59);
    EXPECT_FLOAT_EQ(q.x(), 500);
}

TEST(Tween, TintBezierAndCustomProperty) {
    Juggler j;
    Quad q(10, 10);
    q.setColor(0xFF0000);
    j.tween(q, 1.0).tint(0x0000FF).ease(Ease::linear);
    frames(j, 15);
    EXPECT_EQ(q.color(), 0xBF0040u) << "each channel on its own: 255*0.75, 0, 255*0.25";
    frames(j, 45);
    EXPECT_EQ(q.color(), 0x0000FFu);

    // Quadratic path: start 0, control 100, end 0 peaks at half the control value halfway.
    q.setY(0);
    j.tween(q, 1.0).bezier(TweenProp::Y, {100}, 0).ease(Ease::linear);
    frames(j, 30);
    EXPECT_NEAR(q.y(), 50, 1e-3);
    frames(j, 30);
    EXPECT_FLOAT_EQ(q.y(), 0);
    // Cubic with two control points: B(0.5) = (s + 3c1 + 3c2 + e) / 8.
    j.tween(q, 1.0).bezier(TweenProp::Y, {80, 160}, 40).ease(Ease::linear);
    frames(j, 30);
    EXPECT_NEAR(q.y(), (0 + 240 + 480 + 40) / 8.0, 1e-3);
    frames(j, 30);
    // Three control points: quadratic pieces joined at the midpoints (60 at a third, 100 at two thirds).
    q.setX(0);
    j.tween(q, 0.9).bezier(TweenProp::X, {0, 120, 80}, 200).ease(Ease::linear);
    frames(j, 18);
    EXPECT_NEAR(q.x(), 60, 1e-3);
    frames(j, 18);
    EXPECT_NEAR(q.x(), 100, 1e-3);
    frames(j, 18);
    EXPECT_FLOAT_EQ(q.x(), 200);

    // Any float through a getter and setter, e.g. a filter's brightness.
    auto filter = std::make_shared<ColorMatrixFilter>();
    filter->setBrightness(1);
    ColorMatrixFilter* f = filter.get();
    j.tween(filter, 0.3)
        .animate(
            "brightness", [f] { return f->brightness(); }, [f](float v) { f->setBrightness(v); }, 0)
        .ease(Ease::linear);
    frames(j, 9);
    EXPECT_NEAR(filter->brightness(), 0.5f, 1e-4);
    EXPECT_NEAR(filter->matrix()[4], 0.5f, 1e-4);
    frames(j, 9);
    EXPECT_FLOAT_EQ(filter->brightness(), 0);
}

TEST(Tween, ReleasedTargetTakesItsTweensAlong) {
    Juggler j;
    Sprite parent;
    auto* q = parent.make<Quad>(10, 10);
    bool completed = false;
    j.tween(*q, 0.5).to(TweenProp::X, 100).onComplete([&] { completed = true; });
    frames(j, 5);
    parent.removeChild(q);  // destroyed
    frames(j, 60);
    EXPECT_FALSE(completed);
    EXPECT_EQ(j.numTweens(), 0);
}

// Two tweens of one object ending in the same step: the first onComplete releases the object, so the
// second must not run (it would reach freed memory).
TEST(Tween, OnCompleteThatReleasesTheTargetCancelsTheOtherCompletionsOfThatStep) {
    Juggler j;
    Sprite parent;
    auto* q = parent.make<Quad>(10, 10);
    int completions = 0;
    j.tween(*q, 0.2).to(TweenProp::X, 100).onComplete([&] {
        ++completions;
        parent.removeChild(q);
    });
    j.tween(*q, 0.2).to(TweenProp::Y, 100).onComplete([&, q] {
        ++completions;
        q->setAlpha(0.5f);
    });
    frames(j, 20);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(parent.numChildren(), 0);
}

TEST(Tween, BoundToAnOwnerDiesWithIt) {
    Juggler j;
    Quad target(10, 10);
    int completed = 0;
    {
        Sprite owner;
        j.tween(target, 0.2).to(TweenProp::X, 100).boundTo(owner.lifetime()).onComplete([&] { ++completed; });
        frames(j, 6);
    }
    const float stoppedAt = target.x();
    frames(j, 20);
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(target.x(), stoppedAt);
    EXPECT_LT(stoppedAt, 100);
}

TEST(Tween, WorkAddedDuringAStepWaitsForTheNext) {
    Juggler j;
    Quad q(10, 10);
    auto tex = std::make_shared<Texture>(nullptr, Rect{0, 0, 1, 1});
    MovieClip clip({tex, tex, tex, tex}, 60);
    j.tween(q, 0.1).to(TweenProp::X, 10).onComplete([&] {
        j.tween(q, 1.0).to(TweenProp::Y, 60).ease(Ease::linear);
        j.add(clip);
    });
    frames(j, 6);
    EXPECT_FLOAT_EQ(q.x(), 10);
    EXPECT_FLOAT_EQ(q.y(), 0) << "the follow-up tween has not advanced in the step that made it";
    EXPECT_EQ(clip.currentFrame(), 0);
    frames(j, 1);
    EXPECT_NEAR(q.y(), 1, 1e-3);
    EXPECT_EQ(clip.currentFrame(), 1);
}
