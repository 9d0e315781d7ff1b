// Start-up cost of the sounds: opening the mixer and loading all 38 WAVs, as SoundMgr::init does.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/MixerAudioDevice.h"
#include "engine/core/Log.h"

namespace {

// Builds 13 + 1 + 22 + 2 = 38 paths, in the order in which the benchmark then loads them.
std::vector<std::string> soundPaths() {
    std::vector<std::string> names;
    for (int i = 0; i < 13; ++i) names.push_back("csound" + std::to_string(i));
    names.push_back("msound0");
    for (int i = 0; i < 22; ++i) names.push_back("sound" + std::to_string(i));
    names.push_back("music0");
    names.push_back("music1");
    std::vector<std::string> paths;
    for (const auto& n : names) paths.push_back(std::string(POMI_TEST_ASSET_DIR) + "/sounds/" + n + ".wav");
    return paths;
}

// File sizes are summed before the timed loop, so the KiB counter adds nothing to the measurement.
// `file_size` throws for a path that doesn't exist, which stops the run before any load is timed.
void BM_LoadAllSounds(benchmark::State& state) {
    // The last argument 0 keeps a driver already set in the environment; dummy is only the
    // fallback.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log log;
    const auto paths = soundPaths();
    std::uintmax_t bytes = 0;
    for (const auto& p : paths) bytes += std::filesystem::file_size(p);
    for (auto _ : state) {
        // Opening and closing the device happen with the clock stopped, so only the `load` calls
        // count. Each iteration gets a new device, so nothing that an earlier device held carries
        // over.
        state.PauseTiming();
        auto device = std::make_unique<engine::MixerAudioDevice>(
            log, engine::MixerAudioDevice::Options{.frequency = static_cast<int>(state.range(0))});
        state.ResumeTiming();
        for (const auto& p : paths) benchmark::DoNotOptimize(device->load(p));
        state.PauseTiming();
        device.reset();
        state.ResumeTiming();
    }
    state.counters["files"] = static_cast<double>(paths.size());
    state.counters["KiB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_LoadAllSounds)->Arg(22050)->Arg(44100)->Unit(benchmark::kMillisecond);

void BM_OpenMixer(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log log;
    // The device is destroyed at the end of each pass, so closing is timed along with opening.
    for (auto _ : state) engine::MixerAudioDevice device(log);
}
BENCHMARK(BM_OpenMixer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
