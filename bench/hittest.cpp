// Hit-testing one touch in a tree of 2,000 objects (goal: under 50 µs).
#include <benchmark/benchmark.h>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

using namespace engine;

namespace {
// 40 panels of 49 items, like a scene of many props; panels are scaled and some rotated, and most
// items miss the probe so the test walks nearly all of them.
void build(Stage& stage, int total) {
    int made = 0;
    for (int p = 0; made < total; ++p) {
        auto* panel = stage.make<Sprite>();
        ++made;
        panel->setPosition(float(p % 5) * 90, float(p / 5) * 90);
        if (p % 3 == 0) panel->setRotation(0.2f);
        panel->setScale(0.9f);
        for (int i = 0; i < 49 && made < total; ++i, ++made) {
            auto* q = panel->make<Quad>(8, 8);
            q->setPosition(float(i % 7) * 12, float(i / 7) * 12);
            if (i % 5 == 4) q->setVisible(false);
        }
    }
}
}  // namespace

static void BM_HitTestTwoThousand(benchmark::State& state) {
    Stage stage(480, 800);
    build(stage, 2000);
    // The probe lies under the lowest panel only, so the walk goes through everything above it.
    Point probe{3, 3};
    DisplayObject* hit = nullptr;
    for (auto _ : state) {
        hit = stage.hitTest(probe);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hitStage"] = hit == &stage ? 1 : 0;
}
BENCHMARK(BM_HitTestTwoThousand)->Unit(benchmark::kMicrosecond);

static void BM_HitTestMiss(benchmark::State& state) {
    Stage stage(480, 800);
    build(stage, 2000);
    for (auto _ : state) benchmark::DoNotOptimize(stage.hitTest({470, 790}));
}
BENCHMARK(BM_HitTestMiss)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
