// One frame of the juggler with 10,000 live tweens (goal: under 1 ms).
#include "engine/anim/Juggler.h"

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"

using namespace engine;

static void BM_JugglerTenThousandTweens(benchmark::State& state) {
    const int n = int(state.range(0));
    Sprite root;
    std::vector<Quad*> quads;
    for (int i = 0; i < n; ++i) quads.push_back(root.make<Quad>(10, 10));
    Juggler juggler;
    EaseFunction eases[] = {Ease::quadOut, Ease::backOut, Ease::bounceOut, Ease::linear};
    auto refill = [&] {
        for (int i = 0; i < n; ++i)
            juggler
                .tween(*quads[size_t(i)], 1e6)  // long enough to stay live for the whole run
                .to(TweenProp::X, float(i % 480))
                .to(TweenProp::Y, float(i % 800))
                .to(TweenProp::Alpha, 0.5f)
                .ease(eases[i % 4]);
    };
    refill();
    juggler.advanceTime(1.0 / 60);  // all started
    for (auto _ : state) {
        juggler.advanceTime(1.0 / 60);
        benchmark::DoNotOptimize(quads[0]->x());
    }
    state.counters["tweens"] = double(juggler.numTweens());
}
BENCHMARK(BM_JugglerTenThousandTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The frame in which 10,000 tweens start at once (start values read, overwriting resolved).
static void BM_JugglerStartTenThousand(benchmark::State& state) {
    const int n = int(state.range(0));
    Sprite root;
    std::vector<Quad*> quads;
    for (int i = 0; i < n; ++i) quads.push_back(root.make<Quad>(10, 10));
    Juggler juggler;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < n; ++i) juggler.tween(*quads[size_t(i)], 0.5).to(TweenProp::X, 100);
        state.ResumeTiming();
        juggler.advanceTime(1.0 / 60);
    }
}
BENCHMARK(BM_JugglerStartTenThousand)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
