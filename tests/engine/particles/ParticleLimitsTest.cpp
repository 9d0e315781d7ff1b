/*
 * Checks that ParticleConfig turns away files with unusable numbers, excessive nesting or
 * excessive size, each with an error that names the reason. It also checks that values at the edge
 * of the range and the four shipped configurations are still accepted. The shipped ones are run
 * through a ParticleSystem as well, to show that they emit particles.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleSystem.h"

using engine::ParticleConfig;
using engine::ParticleSystem;

namespace {

std::string emitter(const std::string& body) { return "<particleEmitterConfig>" + body + "</particleEmitterConfig>"; }

}  // namespace

TEST(ParticleLimits, NumbersOutOfRangeRefuseTheFileWithTheirName) {
    struct Case {
        const char* element;
        const char* named;
    };
    // Each of these made an undefined float-to-int conversion or ran the simulation into overflow.
    const Case cases[] = {
        {R"(<maxParticles value="inf"/>)", "maxParticles value=\"inf\""},
        {R"(<maxParticles value="1e39"/>)", "maxParticles"},
        {R"(<blendFuncSource value="-3e9"/>)", "blendFuncSource"},
        {R"(<emitterType value="nan"/>)", "emitterType"},
        {R"(<gravity x="0" y="1e30"/>)", "gravity y"},
        {R"(<startColor red="1" green="-inf" blue="0" alpha="1"/>)", "startColor green"},
        {R"(<particleLifeSpan value="1e-30"/>)", "particleLifeSpan"},
    };
    // Finite numbers can be unusable too: 1e39 is beyond the largest float, about 3.4e38, and -3e9
    // is below the smallest 32-bit int, -2147483648.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        std::string error;
        EXPECT_FALSE(ParticleConfig::parse(emitter(c.element), &error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
    // The limits themselves are still valid, so a change from an inclusive to an exclusive
    // comparison would fail here.
    auto edge = ParticleConfig::parse(emitter(R"(<gravity x="-1e6" y="1e6"/><particleLifeSpan value="0.001"/>)"));
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->gravityY, 1e6f);
    // Zero is a case of its own: it is accepted, although the tiny positive 1e-30 above is
    // refused.
    EXPECT_TRUE(ParticleConfig::parse(emitter(R"(<particleLifeSpan value="0"/>)"))) << "no lifespan: emits nothing";
}

TEST(ParticleLimits, FuzzFoundFileIsRefusedAndShippedOnesStillRun) {
    const std::string dir = std::string(POMI_SOURCE_DIR);
    std::string error;
    EXPECT_FALSE(
        ParticleConfig::load(dir + "/fuzz/corpus/fuzz_particle_config/regress-infinite-max-particles", &error));
    EXPECT_NE(error.find("is not a number within"), std::string::npos) << error;
    for (int i = 0; i < 4; ++i) {
        auto config =
            ParticleConfig::load(dir + "/assets/particles/ParticleConfig" + std::to_string(i) + ".xml", &error);
        ASSERT_TRUE(config) << error;
        // The constant 0.25 replaces the random source, which makes each run identical.
        ParticleSystem system(*config, nullptr, [] { return 0.25; });
        system.start();
        // Sixty steps of 1/60 simulate one second, by the end of which particles must be alive.
        for (int frame = 0; frame < 60; ++frame) system.advanceTime(1.0 / 60);
        EXPECT_GT(system.numParticles(), 0) << i;
    }
}

TEST(ParticleLimits, OversizedOrDeepFilesAreRefused) {
    std::string deep = "<particleEmitterConfig>";
    // The tags are properly balanced, so depth is the only thing wrong. A parser that recursed
    // once per level could exhaust the stack here.
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    for (int i = 0; i < 100000; ++i) deep += "</a>";
    deep += "</particleEmitterConfig>";
    std::string error;
    EXPECT_FALSE(ParticleConfig::parse(deep, &error));
    EXPECT_NE(error.find("nested deeper than 32"), std::string::npos) << error;
    // The padding alone has exactly the permitted size, so the surrounding emitter tags push the
    // whole text over it.
    EXPECT_FALSE(ParticleConfig::parse(emitter(std::string(ParticleConfig::kMaxXmlBytes, ' ')), &error));
    EXPECT_NE(error.find("bytes refused"), std::string::npos) << error;
}
