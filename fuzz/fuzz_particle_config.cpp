// Particle-emitter XML: any text through the parser, and what it accepts drives an emitter for two
// seconds of frames, as a scene would.
#include <cstdint>
#include <string>

#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    auto config = engine::ParticleConfig::parse(xml);
    if (!config) return 0;
    // A fixed, cheap sequence in [0, 1): runs replay exactly.
    std::uint32_t state = 12345;
    engine::ParticleSystem system(*config, nullptr, [&state] {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    });
    system.start();
    for (int frame = 0; frame < 120; ++frame) system.advanceTime(1.0 / 60.0);
    system.stop();
    system.advanceTime(config->lifespan + config->lifespanVariance + 1.0);
    return 0;
}
