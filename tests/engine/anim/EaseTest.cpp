#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/Ease.h"

using namespace engine;

namespace {
// Reference curves written from their textbook formulas, independently of the engine's code.
double quadInOut(double t) { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }
double backIn(double t) {
    const double s = 1.70158;
    return t * t * ((s + 1) * t - s);
}
double backOut(double t) { return 1 - backIn(1 - t); }
double backInOut(double t) {
    const double s = 1.70158 * 1.525;
    auto in = [s](double u) { return u * u * ((s + 1) * u - s); };
    return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}
double bounceOut(double t) {
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}
}  // namespace

TEST(Ease, CurvesMatchTheirFormulas) {
    struct Case {
        const char* name;
        EaseFunction f;
        double (*ref)(double);
    };
    const Case cases[] = {
        {"linear", Ease::linear, [](double t) { return t; }},
        {"quadIn", Ease::quadIn, [](double t) { return t * t; }},
        {"quadOut", Ease::quadOut, [](double t) { return 1 - (1 - t) * (1 - t); }},
        {"quadInOut", Ease::quadInOut, quadInOut},
        {"backIn", Ease::backIn, backIn},
        {"backOut", Ease::backOut, backOut},
        {"backInOut", Ease::backInOut, backInOut},
        {"bounceOut", Ease::bounceOut, bounceOut},
        {"circIn", Ease::circIn, [](double t) { return 1 - std::sqrt(1 - t * t); }},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.f(0), 0, 1e-6) << c.name;
        EXPECT_NEAR(c.f(1), 1, 1e-5) << c.name;
        for (double t : {0.1, 0.25, 0.3, 0.5, 0.6, 0.75, 0.9, 0.97})
            EXPECT_NEAR(c.f(float(t)), c.ref(t), 1e-5) << c.name << " at " << t;
    }
    // The overshoots the game relies on.
    EXPECT_LT(Ease::backIn(0.3f), 0);
    EXPECT_GT(Ease::backOut(0.7f), 1);
}
