// Start-up cost of the art: every atlas decoded and turned into a texture, as the game does before the
// title screen. Reports the texture memory held afterwards.
#include <benchmark/benchmark.h>

#include "Assets.h"
#include "engine/display/TextureAtlas.h"

static void BM_LoadAllAtlases(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        Assets::reset();
        Assets::configure(POMI_TEST_ASSET_DIR, nullptr);
        Assets::preloadAtlases();
        for (auto* getter :
             {&Assets::getCommons, &Assets::getAtlas, &Assets::getAtlas2, &Assets::getAtlas3, &Assets::getAtlas4,
              &Assets::getDeco, &Assets::getPomi, &Assets::getBg, &Assets::getAdfree, &Assets::getClassic})
            benchmark::DoNotOptimize(getter().numFrames());
        for (const char* bitmap : {"logo", "Bgmask_H", "PopBg", "OkBtn0", "OkBtn1", "CancelBtn0", "CancelBtn1"})
            benchmark::DoNotOptimize(Assets::getTexture(bitmap));
        bytes = Assets::textureBytes();
    }
    state.counters["texture_MiB"] = double(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LoadAllAtlases)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
