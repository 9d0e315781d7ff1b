#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"

namespace engine::test {
namespace {

std::string emitterXml(const std::string& body) {
    return "<particleEmitterConfig>" + body + "</particleEmitterConfig>";
}

// Variance draws of 0.5 map to 0, so every particle takes the configured values exactly.
double middle() { return 0.5; }

void run(ParticleSystem& ps, double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) ps.advanceTime(1.0 / 60);
}

TEST(ParticleConfigXml, ReadsEveryFieldWithItsVariance) {
    auto c = ParticleConfig::parse(emitterXml(R"(
        <emitterType value="1"/>
        <sourcePositionVariance x="7" y="8"/>
        <speed value="120"/><speedVariance value="20"/>
        <angle value="270"/><angleVariance value="15"/>
        <gravity x="0" y="300"/>
        <radialAcceleration value="-10"/><radialAccelVariance value="2"/>
        <tangentialAcceleration value="5"/><tangentialAccelVariance value="1"/>
        <particleLifeSpan value="1.5"/><particleLifespanVariance value="0.25"/>
        <startParticleSize value="32"/><startParticleSizeVariance value="4"/>
        <finishParticleSize value="8"/><FinishParticleSizeVariance value="2"/>
        <rotationStart value="10"/><rotationStartVariance value="3"/>
        <rotationEnd value="90"/><rotationEndVariance value="6"/>
        <startColor red="1" green="0.5" blue="0.25" alpha="1"/>
        <startColorVariance red="0.1" green="0" blue="0" alpha="0"/>
        <finishColor red="0" green="0" blue="1" alpha="0"/>
        <maxParticles value="200"/><duration value="-1"/>
        <blendFuncSource value="770"/><blendFuncDestination value="1"/>
        <maxRadius value="100"/><maxRadiusVariance value="10"/>
        <minRadius value="5"/><rotatePerSecond value="45"/><rotatePerSecondVariance value="9"/>
        <unknownThing value="3"/>)"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->emitterType, ParticleConfig::EmitterType::Radial);
    EXPECT_FLOAT_EQ(c->sourceVarianceY, 8);
    EXPECT_FLOAT_EQ(c->speedVariance, 20);
    EXPECT_FLOAT_EQ(c->angle, 270);
    EXPECT_FLOAT_EQ(c->gravityY, 300);
    EXPECT_FLOAT_EQ(c->radialAccelerationVariance, 2);
    EXPECT_FLOAT_EQ(c->tangentialAcceleration, 5);
    EXPECT_FLOAT_EQ(c->lifespanVariance, 0.25f);
    EXPECT_FLOAT_EQ(c->endSizeVariance, 2) << "element name in either case";
    EXPECT_FLOAT_EQ(c->rotationEndVariance, 6);
    EXPECT_FLOAT_EQ(c->startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c->endColor.a, 0);
    EXPECT_EQ(c->maxParticles, 200);
    EXPECT_FLOAT_EQ(c->minRadius, 5);
    EXPECT_FLOAT_EQ(c->rotatePerSecondVariance, 9);
    EXPECT_EQ(ParticleSystem::blendModeFor(c->blendSource, c->blendDestination), BlendMode::Add);
    EXPECT_EQ(ParticleSystem::blendModeFor(1, 771), BlendMode::Normal);
}

TEST(ParticleConfigXml, MalformedDocumentsAreRejectedWithAReason) {
    for (const char* xml : {"", "<particleEmitterConfig><speed value=", "not xml at all"}) {
        std::string error;
        EXPECT_FALSE(ParticleConfig::parse(xml, &error)) << xml;
        EXPECT_FALSE(error.empty()) << xml;
    }
    auto empty = ParticleConfig::parse("<particleEmitterConfig/>");
    ASSERT_TRUE(empty) << "an empty configuration keeps the defaults";
    EXPECT_EQ(empty->maxParticles, 100);
}

ParticleConfig gravityConfig() {
    ParticleConfig c;
    c.maxParticles = 10;
    c.lifespan = 1;
    c.speed = 100;
    c.angle = 0;
    c.gravityY = 200;
    c.startSize = c.endSize = 8;
    return c;
}

TEST(ParticleSimulation, EmitsAtMaxOverLifespanAndMovesUnderGravity) {
    ParticleSystem ps(gravityConfig(), solidTexture(8, 8, 0xFFFFFFFF), middle);
    ps.setEmitterPosition(100, 100);
    ps.start();
    run(ps, 0.5);
    EXPECT_NEAR(ps.numParticles(), 5, 1) << "10 particles a second";
    run(ps, 2);
    EXPECT_EQ(ps.numParticles(), 10) << "never more than maxParticles";

    // The oldest particle: moved right at the configured speed and fell under gravity.
    const auto& oldest = *std::min_element(ps.particles().begin(), ps.particles().end(),
                                           [](auto& a, auto& b) { return a.timeLeft < b.timeLeft; });
    float age = oldest.totalTime - oldest.timeLeft;
    EXPECT_NEAR(oldest.x, 100 + 100 * age, 2);
    EXPECT_GT(oldest.y, 100 + 0.4f * 200 * age * age);
    EXPECT_NEAR(oldest.velocityY, 200 * age, 5);
}

TEST(ParticleSimulation, RadialEmitterCirclesTheEmitter) {
    ParticleConfig c;
    c.emitterType = ParticleConfig::EmitterType::Radial;
    c.maxParticles = 1;
    c.lifespan = 2;
    c.maxRadius = 50;
    c.minRadius = 50;
    c.rotatePerSecond = 90;
    c.angle = 0;
    ParticleSystem ps(c, solidTexture(4, 4, 0xFFFFFFFF), middle);
    ps.setEmitterPosition(200, 200);
    ps.start();
    ps.advanceTime(0.01);
    ASSERT_EQ(ps.numParticles(), 1);
    run(ps, 1);
    const auto& p = ps.particles().front();
    EXPECT_NEAR(std::hypot(p.x - 200, p.y - 200), 50, 0.5);
    // Started at angle 0 (left of the emitter, as the format places it) and turned about 90°.
    EXPECT_NEAR(p.x, 200, 3);
    EXPECT_NEAR(p.y, 150, 3);
}

TEST(ParticleSimulation, DurationEndsEmissionAndCompletionFiresOnce) {
    ParticleSystem ps(gravityConfig(), solidTexture(8, 8, 0xFFFFFFFF), middle);
    int completions = 0;
    ps.setOnComplete([&] { ++completions; });
    ps.start(0.3);
    run(ps, 0.35);
    EXPECT_FALSE(ps.isEmitting());
    int alive = ps.numParticles();
    EXPECT_GT(alive, 0);
    run(ps, 0.5);
    EXPECT_EQ(ps.numParticles(), alive) << "particles live on after emission stops";
    EXPECT_EQ(completions, 0);
    run(ps, 1);
    EXPECT_EQ(ps.numParticles(), 0);
    EXPECT_EQ(completions, 1);
    run(ps, 1);
    EXPECT_EQ(completions, 1);

    ps.start();
    run(ps, 0.2);
    ps.stop(true);
    EXPECT_EQ(ps.numParticles(), 0);
}

TEST(ParticleSimulation, SameSeedReplaysExactly) {
    ParticleConfig c = gravityConfig();
    c.speedVariance = 50;
    c.angleVariance = 180;
    c.sourceVarianceX = 20;
    c.startColorVariance = {0.5f, 0.5f, 0.5f, 0};
    auto runWithSeed = [&](std::uint64_t seed) {
        Random random(seed);
        ParticleSystem ps(c, solidTexture(8, 8, 0xFFFFFFFF), random);
        ps.start();
        run(ps, 1);
        std::vector<float> state;
        for (auto& p : ps.particles()) state.insert(state.end(), {p.x, p.y, p.color.r, p.scale});
        return state;
    };
    EXPECT_EQ(runWithSeed(7), runWithSeed(7));
    EXPECT_NE(runWithSeed(7), runWithSeed(8));
}

TEST_F(RenderTest, ParticlesDrawInOneBatch) {
    ParticleConfig c = gravityConfig();
    c.maxParticles = 300;
    c.gravityY = 0;
    c.speed = 0;
    c.sourceVarianceX = 100;
    c.sourceVarianceY = 100;
    c.blendDestination = 1;  // additive
    Random random(3);
    auto* ps = game.make<ParticleSystem>(c, solidTexture(8, 8, 0xFFFFFFFF), random);
    ps->setEmitterPosition(240, 400);
    ps->start();
    run(*ps, 0.9);
    ASSERT_GT(ps->numParticles(), 200);
    auto bm = frame();
    EXPECT_EQ(renderer.drawCalls(), 1);
    int lit = 0;
    for (int y = 300; y < 500; ++y)
        for (int x = 140; x < 340; ++x) lit += rgbaAt(*bm, x, y).r > 100;
    EXPECT_GT(lit, 2000);
    EXPECT_EQ(rgbaAt(*bm, 20, 20).r, 0);
}

}  // namespace
}  // namespace engine::test
