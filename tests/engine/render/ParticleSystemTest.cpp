/*
 * Tests particles in three stages: emitter XML parsed into a ParticleConfig, particles simulated
 * without drawing, and a full system rendered to pixels. Most simulation tests replace the random
 * source with a constant, so a particle's state can be worked out by hand from its configuration
 * and age. Each system is started first, then moved on by run() in steps of a 60th of a second,
 * and its particles are read afterwards. The seed test uses a real Random instead and compares
 * whole runs with each other, while the drawing test counts lit pixels in one frame.
 */
#include <cmath>

#include <gtest/gtest.h>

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

// Configured angles are in degrees but Particle::rotation is in radians, so expected values are
// converted with this.
constexpr float kDeg = 3.14159265f / 180;

// Advances in whole frames, so a length that is no multiple of 1/60 s is rounded up. The 1e-9
// absorbs the rounding error that builds up in t: without it, a run of 1 s could take a 61st step
// and shift each expected position.
void run(ParticleSystem& ps, double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) ps.advanceTime(1.0 / 60);
}

// Values and variances differ from field to field, so a value stored in the wrong member shows up.
// The unknown element at the end must not make the parse fail.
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
    // Has to be fatal, because the lines below dereference c.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->emitterType, ParticleConfig::EmitterType::Radial);
    EXPECT_FLOAT_EQ(c->sourceVarianceY, 8);
    EXPECT_FLOAT_EQ(c->speedVariance, 20);
    // The angle stays in degrees, as written in the document.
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
    // The blend mode follows from the pair of factors: 770 with 1, as parsed above, is additive,
    // while 1 with 771 is normal blending.
    EXPECT_EQ(ParticleSystem::blendModeFor(c->blendSource, c->blendDestination), BlendMode::Add);
    EXPECT_EQ(ParticleSystem::blendModeFor(1, 771), BlendMode::Normal);
}

// A rejected document must give both an empty result and a message in `error`. A root element with
// no children is well formed, so it parses and leaves the defaults in place.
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

// Base setup for several tests: 10 particles over a 1 s life make 10 births a second, moving right
// at 100 units a second while gravity pulls down at 200. Start and end size are equal, so the
// scale stays constant.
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
    // Half a second at 10 births a second gives 5; the slack of 1 covers a birth that falls on a
    // frame boundary.
    EXPECT_NEAR(ps.numParticles(), 5, 1) << "10 particles a second";
    // Now 2.5 s in, longer than one life, so births and deaths balance at the maximum.
    run(ps, 2);
    EXPECT_EQ(ps.numParticles(), 10) << "never more than maxParticles";

    // The oldest particle: moved right at the configured speed and fell under gravity.
    const auto& oldest = *std::min_element(ps.particles().begin(), ps.particles().end(),
                                           [](auto& a, auto& b) { return a.timeLeft < b.timeLeft; });
    // All particles have the same lifespan here, so the one with the least time left is also the
    // oldest.
    float age = oldest.totalTime - oldest.timeLeft;
    EXPECT_NEAR(oldest.x, 100 + 100 * age, 2);
    // Exact free fall would be 0.5 * 200 * age². The factor of 0.4 leaves room for the error of
    // moving in steps: at an age of 0.9 s the bound is 64.8 units, against an ideal 81.
    EXPECT_GT(oldest.y, 100 + 0.4f * 200 * age * age);
    EXPECT_NEAR(oldest.velocityY, 200 * age, 5);
}

// Equal maximum and minimum radii keep the distance at 50 for the whole life, so the angle alone
// changes.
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
    // One short step is enough for the first particle to be born; the second that follows then
    // turns it by 90°.
    ps.advanceTime(0.01);
    // Fatal, since front() on an empty container is undefined.
    ASSERT_EQ(ps.numParticles(), 1);
    run(ps, 1);
    const auto& p = ps.particles().front();
    EXPECT_NEAR(std::hypot(p.x - 200, p.y - 200), 50, 0.5);
    // Started at angle 0 (left of the emitter, as the format places it) and turned about 90°.
    EXPECT_NEAR(p.x, 200, 3);
    // The offset is subtracted from the emitter: at 90° the y coordinate is 200 - 50 * sin(90°) =
    // 150, above the emitter because y grows downwards.
    EXPECT_NEAR(p.y, 150, 3);
}

TEST(ParticleSimulation, EachValueAndVarianceShapesTheParticleOverItsLife) {
    // One particle of a 2 s life, looked at after 1 s. Every variance draw is `draw * 2 - 1` of the
    // variance, so a draw of 0.75 adds half of it.
    using P = ParticleSystem::Particle;
    // `set` changes the shared base configuration, `draw` is returned for each random number the
    // system asks for, and `check` sees the particle after 1 s.
    struct Case {
        const char* what;
        double draw;
        std::function<void(ParticleConfig&)> set;
        std::function<void(const P&)> check;
    };
    const Case cases[] = {
        {"sizes", 0.5,
         [](auto& c) {
             c.startSize = 8;
             c.endSize = 24;
         },
         [](const P& p) { EXPECT_NEAR(p.scale, 2, 0.01); }},  // 16 px on an 8 px texture
        {"size variances", 0.75,
         [](auto& c) {
             // The draw adds half of each variance: 8 + 2 = 10 at the start and 8 + 6 = 14 at the
             // end. Halfway through life that is 12 px, a scale of 1.5 on the 8 px texture.
             c.startSize = 8;
             c.startSizeVariance = 4;
             c.endSize = 8;
             c.endSizeVariance = 12;
         },
         [](const P& p) { EXPECT_NEAR(p.scale, (10 + 14) / 2.f / 8, 0.01); }},
        {"rotations and variances", 0.75,
         [](auto& c) {
             // Starts at 0 + 10 and ends at 90 + 10 degrees, so halfway it is at 55.
             c.rotationStartVariance = 20;
             c.rotationEnd = 90;
             c.rotationEndVariance = 20;
         },
         [](const P& p) { EXPECT_NEAR(p.rotation, 55 * kDeg, 0.01); }},
        {"colours", 0.5,
         [](auto& c) {
             c.startColor = {1, 0, 0, 1};
             c.endColor = {0, 0, 1, 0};
         },
         [](const P& p) {
             EXPECT_NEAR(p.color.r, 0.5, 0.01);
             EXPECT_NEAR(p.color.g, 0, 0.01);
             EXPECT_NEAR(p.color.b, 0.5, 0.01);
             EXPECT_NEAR(p.color.a, 0.5, 0.01);
         }},
        {"colour variances", 0.75,
         [](auto& c) {
             // Red starts at 0.6 and ends at 0.5, giving 0.55 halfway; green does the reverse.
             // Alpha runs from 0.7 to 0.5, giving 0.6.
             c.startColor = c.endColor = {0.5f, 0.5f, 0.5f, 0.5f};
             c.startColorVariance = {0.2f, 0, 0, 0.4f};
             c.endColorVariance = {0, 0.2f, 0, 0};
         },
         [](const P& p) {
             EXPECT_NEAR(p.color.r, 0.55, 0.01);
             EXPECT_NEAR(p.color.g, 0.55, 0.01);
             EXPECT_NEAR(p.color.b, 0.5, 0.01);
             EXPECT_NEAR(p.color.a, 0.6, 0.01);
         }},
        {"lifespan variance", 0.75, [](auto& c) { c.lifespanVariance = 1; },
         [](const P& p) {
             // The life is 2 + 0.5 s.
             EXPECT_NEAR(p.totalTime, 2.5, 0.01);
             // The tolerance is shorter than one frame, so the particle must be born at the start
             // of the first step and age through all of it.
             EXPECT_NEAR(p.timeLeft, 1.5, 0.01);
         }},
        {"source position variance", 0.75,
         [](auto& c) {
             c.sourceVarianceX = 20;
             c.sourceVarianceY = 10;
         },
         [](const P& p) {
             // Half of each variance is added to the emitter's 100, 100: 10 across and 5 down.
             EXPECT_NEAR(p.x, 110, 0.01);
             EXPECT_NEAR(p.y, 105, 0.01);
         }},
        {"speed and angle", 0.5,
         [](auto& c) {
             // An angle of 90° points down the screen, so one second adds 100 to y and leaves x
             // alone.
             c.speed = 100;
             c.angle = 90;
         },
         [](const P& p) {
             EXPECT_NEAR(p.x, 100, 0.5);
             EXPECT_NEAR(p.y, 200, 0.5);
         }},
        {"speed and angle variances", 0.75,
         [](auto& c) {
             c.speed = 100;
             c.speedVariance = 20;
             c.angle = 90;
             c.angleVariance = 180;
         },
         [](const P& p) {
             EXPECT_NEAR(p.x, 100 - 110, 0.5);  // 110 units a second at 180°
             EXPECT_NEAR(p.y, 100, 0.5);
         }},
        {"radial acceleration pushes away from the birth point", 0.5,
         [](auto& c) {
             // The small speed carries the particle off its birth point, which gives "away" a
             // direction: to the right. One second at 100 then raises 10 to about 110.
             c.speed = 10;
             c.radialAcceleration = 100;
         },
         [](const P& p) {
             EXPECT_NEAR(p.velocityX, 110, 3);
             EXPECT_NEAR(p.velocityY, 0, 0.01);
         }},
        {"radial acceleration variance", 0.75,
         [](auto& c) {
             // Half of the variance gives an acceleration of 50, on top of the starting speed of
             // 10.
             c.speed = 10;
             c.radialAccelerationVariance = 100;
         },
         [](const P& p) { EXPECT_NEAR(p.velocityX, 60, 3); }},
        {"tangential acceleration turns clockwise on screen", 0.5,
         [](auto& c) {
             // The push stays at right angles to the line from the birth point, so the path curls
             // round. The checks are therefore one-sided bounds instead of exact positions.
             c.speed = 10;
             c.tangentialAcceleration = 100;
         },
         [](const P& p) {
             EXPECT_GT(p.y, 110) << "turned down from its rightward start";
             EXPECT_LT(p.velocityX, -30) << "and round, heading back";
         }},
        {"tangential acceleration variance", 0.25,
         [](auto& c) {
             // A draw of 0.25 maps to -0.5, an acceleration of -100: the mirror image of the case
             // above.
             c.speed = 10;
             c.tangentialAccelerationVariance = 200;
         },
         [](const P& p) { EXPECT_LT(p.y, 90) << "a draw below the middle turns the other way"; }},
        {"radial emitter radii and turn, with variances", 0.75,
         [](auto& c) {
             c.emitterType = ParticleConfig::EmitterType::Radial;
             c.gravityY = 500;  // a gravity emitter's value: no effect here
             c.maxRadius = 100;
             c.maxRadiusVariance = 40;
             c.minRadius = 20;
             c.minRadiusVariance = 20;
             c.rotatePerSecond = 90;
             c.rotatePerSecondVariance = 90;
             c.angleVariance = 180;
         },
         [](const P& p) {
             // Radius from 120 to 30 over the 2 s of life; 135° a second from the angle of 0 + 90°.
             float radius = 120 - 90 / 2.f;
             // This is 225° at a radius of 75, so both coordinates come out near 100 + 53 = 153.
             float turn = (90 + 135) * kDeg;
             EXPECT_NEAR(p.x, 100 - std::cos(turn) * radius, 0.5);
             EXPECT_NEAR(p.y, 100 - std::sin(turn) * radius, 0.5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh configuration for each case, so no setting leaks into the next one. `set` runs
        // after the base values and may override them.
        ParticleConfig config;
        config.maxParticles = 1;
        config.lifespan = 2;
        config.startSize = config.endSize = 8;
        c.set(config);
        // A local copy, because a lambda can capture a variable by name but not a member of c.
        const double draw = c.draw;
        ParticleSystem ps(config, solidTexture(8, 8, 0xFFFFFFFF), [draw] { return draw; });
        ps.setEmitterPosition(100, 100);
        ps.start();
        // Half of the 2 s life, which is why the cases expect midpoints between start and end
        // values.
        run(ps, 1);
        ASSERT_EQ(ps.numParticles(), 1);
        c.check(ps.particles().front());
    }
}

TEST(ParticleSimulation, DurationEndsEmissionAndCompletionFiresOnce) {
    ParticleSystem ps(gravityConfig(), solidTexture(8, 8, 0xFFFFFFFF), middle);
    int completions = 0;
    ps.setOnComplete([&] { ++completions; });
    // Emission lasts 0.3 s, about three births.
    ps.start(0.3);
    run(ps, 0.35);
    EXPECT_FALSE(ps.isEmitting());
    int alive = ps.numParticles();
    EXPECT_GT(alive, 0);
    // At 0.85 s even the first particle is younger than its 1 s life, so the count must not change
    // yet.
    run(ps, 0.5);
    EXPECT_EQ(ps.numParticles(), alive) << "particles live on after emission stops";
    EXPECT_EQ(completions, 0);
    // The last birth came by about 0.3 s, so all are dead well before 1.85 s. Completion waits for
    // that moment, not for the end of emission.
    run(ps, 1);
    EXPECT_EQ(ps.numParticles(), 0);
    EXPECT_EQ(completions, 1);
    run(ps, 1);
    EXPECT_EQ(completions, 1);

    ps.start();
    run(ps, 0.2);
    // Passing true removes the living particles at once instead of letting them run out.
    ps.stop(true);
    EXPECT_EQ(ps.numParticles(), 0);
}

TEST(ParticleSimulation, SameSeedReplaysExactly) {
    ParticleConfig c = gravityConfig();
    // The variances make the draws matter; with none of them, different seeds would give equal
    // states and the last check would fail.
    c.speedVariance = 50;
    c.angleVariance = 180;
    c.sourceVarianceX = 20;
    c.startColorVariance = {0.5f, 0.5f, 0.5f, 0};
    auto runWithSeed = [&](std::uint64_t seed) {
        // Declared before the system, so it is destroyed after it.
        Random random(seed);
        ParticleSystem ps(c, solidTexture(8, 8, 0xFFFFFFFF), random);
        ps.start();
        run(ps, 1);
        std::vector<float> state;
        for (auto& p : ps.particles()) state.insert(state.end(), {p.x, p.y, p.color.r, p.scale});
        return state;
    };
    // Compares floats exactly, as a replay has to match bit for bit, not just closely.
    EXPECT_EQ(runWithSeed(7), runWithSeed(7));
    EXPECT_NE(runWithSeed(7), runWithSeed(8));
}

TEST_F(RenderTest, ParticlesDrawInOneBatch) {
    ParticleConfig c = gravityConfig();
    c.maxParticles = 300;
    // With no gravity or speed the particles stay where they were born, scattered up to 100 units
    // around the emitter.
    c.gravityY = 0;
    c.speed = 0;
    c.sourceVarianceX = 100;
    c.sourceVarianceY = 100;
    c.blendDestination = 1;  // additive
    Random random(3);
    auto* ps = game.make<ParticleSystem>(c, solidTexture(8, 8, 0xFFFFFFFF), random);
    ps->setEmitterPosition(240, 400);
    ps->start();
    // Shorter than the 1 s life, so none has died: 300 births a second give about 270 particles.
    run(*ps, 0.9);
    ASSERT_GT(ps->numParticles(), 200);
    auto bm = frame();
    // Read after frame(), which does the drawing. The overlay is empty, so the one call is the
    // particles'.
    EXPECT_EQ(renderer.drawCalls(), 1);
    int lit = 0;
    // Covers the emitter's position plus and minus the variance, 200 by 200 pixels.
    for (int y = 300; y < 500; ++y)
        for (int x = 140; x < 340; ++x) lit += rgbaAt(*bm, x, y).r > 100;
    EXPECT_GT(lit, 2000);
    EXPECT_EQ(rgbaAt(*bm, 20, 20).r, 0);
}

}  // namespace
}  // namespace engine::test
