/*
 * Simulates one emitter's particles and draws them as textured quads. The constructor derives a
 * birth rate from the configuration, start opens a span of emission time, and each advanceTime
 * moves the living particles, removes the dead, adds the births that fell due and reports
 * completion. spawn rolls a particle's starting values and rates of change once; advanceParticle
 * then just integrates them. frameTime_ carries the unused part of a birth interval from one frame
 * to the next.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/display/Painter.h"

namespace engine {

namespace {
constexpr float kDegrees = std::numbers::pi_v<float> / 180.f;
constexpr int kGlOne = 1, kGlZero = 0, kGlSrcAlpha = 770, kGlOneMinusSrcAlpha = 771, kGlDstColor = 774,
              kGlOneMinusSrcColor = 769;

// Applied at birth to both ends of the fade and again when drawing, because adding up colour steps
// can drift slightly outside 0 to 1.
ParticleConfig::Color clampColor(ParticleConfig::Color c) {
    return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f), std::clamp(c.a, 0.f, 1.f)};
}
}  // namespace

ParticleSystem::ParticleSystem(const ParticleConfig& config, std::shared_ptr<Texture> texture,
                               std::function<double()> random)
    : config_(config), texture_(std::move(texture)), random_(std::move(random)) {
    // 0.5 makes variance() return 0, so without a random source every particle gets the plain base
    // values.
    if (!random_) random_ = [] { return 0.5; };
    // The rate that keeps about maxParticles alive: 100 particles living 2 s need 50 births a
    // second. A lifespan of 0 or less gives rate 0, which makes start() do nothing.
    emissionRate_ = config_.lifespan > 0 ? double(config_.maxParticles) / config_.lifespan : 0;
    setBlendMode(blendModeFor(config_.blendSource, config_.blendDestination));
    setTouchable(false);
    // The max matters for a configuration that did not come from parse: a negative count cast to
    // size_t would ask for an enormous reservation.
    particles_.reserve(std::size_t(std::max(0, config_.maxParticles)));
}

ParticleSystem::ParticleSystem(const ParticleConfig& config, std::shared_ptr<Texture> texture, Random& random)
    : ParticleSystem(config, std::move(texture), [&random] { return random.next(); }) {}

// The first match wins, so the order decides overlapping pairs: source 774 with destination 1 is
// Add, not Multiply. Pairs that match no test, such as the default 1 and 771, are Normal.
BlendMode ParticleSystem::blendModeFor(int source, int destination) {
    if (source == kGlZero && destination == kGlOneMinusSrcAlpha) return BlendMode::Erase;
    if (destination == kGlOne) return BlendMode::Add;
    if (source == kGlDstColor) return BlendMode::Multiply;
    if (destination == kGlOneMinusSrcColor) return BlendMode::Screen;
    (void)kGlSrcAlpha;
    return BlendMode::Normal;
}

// A new duration replaces the time left instead of adding to it, and living particles stay. With
// no duration and no particles the system counts as completed at once, so onComplete_ is not
// called for that start.
void ParticleSystem::start(double duration) {
    if (emissionRate_ <= 0) return;
    emissionTime_ = duration > 0 ? duration : 0;
    completed_ = emissionTime_ <= 0 && particles_.empty();
}

// Completion is not reported here, even when the particles are cleared; the next advanceTime with
// a positive step finds the system empty and calls onComplete_.
void ParticleSystem::stop(bool clearParticles) {
    emissionTime_ = 0;
    if (clearParticles) particles_.clear();
}

// Takes 22 random draws in a fixed order, whatever the emitter type. Adding, dropping or
// reordering one shifts all later draws and changes the replay of a seeded run.
void ParticleSystem::spawn() {
    const ParticleConfig& c = config_;
    float life = c.lifespan + c.lifespanVariance * variance();
    float texW = texture_ ? std::max(1.f, texture_->width()) : 1.f;
    Particle p{};
    p.timeLeft = p.totalTime = std::max(0.f, life);
    p.x = emitterX_ + c.sourceVarianceX * variance();
    p.y = emitterY_ + c.sourceVarianceY * variance();
    // The emitter position at birth, without the spread. The gravity branch of advanceParticle
    // measures its radial direction from here, even if the emitter moves later.
    p.startX = emitterX_;
    p.startY = emitterY_;
    float angle = (c.angle + c.angleVariance * variance()) * kDegrees;
    float speed = c.speed + c.speedVariance * variance();
    p.velocityX = speed * std::cos(angle);
    p.velocityY = speed * std::sin(angle);
    p.emitRadius = c.maxRadius + c.maxRadiusVariance * variance();
    float minRadius = c.minRadius + c.minRadiusVariance * variance();
    // Reaches the minimum radius exactly at the end of life: from 100 to 0 over 2 s is -50 a
    // second.
    p.emitRadiusDelta = life > 0 ? (minRadius - p.emitRadius) / life : 0;
    p.emitRotation = angle;
    p.emitRotationDelta = (c.rotatePerSecond + c.rotatePerSecondVariance * variance()) * kDegrees;
    p.radialAcceleration = c.radialAcceleration + c.radialAccelerationVariance * variance();
    p.tangentialAcceleration = c.tangentialAcceleration + c.tangentialAccelerationVariance * variance();
    float startSize = std::max(0.1f, c.startSize + c.startSizeVariance * variance());
    float endSize = std::max(0.1f, c.endSize + c.endSizeVariance * variance());
    // Sizes are pixels and scale is relative to the texture: size 32 on a 64-pixel-wide texture is
    // 0.5. Growing to 64 in 2 s then adds 0.25 a second and ends at 1.
    p.scale = startSize / texW;
    p.scaleDelta = life > 0 ? (endSize - startSize) / life / texW : 0;
    auto colorWithVariance = [&](const ParticleConfig::Color& base, const ParticleConfig::Color& var) {
        ParticleConfig::Color out;
        out.r = base.r + var.r * variance();
        out.g = base.g + var.g * variance();
        out.b = base.b + var.b * variance();
        out.a = base.a + var.a * variance();
        return clampColor(out);
    };
    p.color = colorWithVariance(c.startColor, c.startColorVariance);
    ParticleConfig::Color end = colorWithVariance(c.endColor, c.endColorVariance);
    if (life > 0)
        p.colorDelta = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                        (end.a - p.color.a) / life};
    float rotStart = (c.rotationStart + c.rotationStartVariance * variance()) * kDegrees;
    float rotEnd = (c.rotationEnd + c.rotationEndVariance * variance()) * kDegrees;
    p.rotation = rotStart;
    p.rotationDelta = life > 0 ? (rotEnd - rotStart) / life : 0;
    // Variance can push life to 0 or below; such a particle is dropped after its draws have been
    // taken.
    if (life > 0) particles_.push_back(p);
}

void ParticleSystem::advanceParticle(Particle& p, float dt) const {
    // Limits the last step to the life that remains, so the interpolated values stop at their end
    // values and timeLeft lands on exactly 0, which advanceTime tests for removal.
    dt = std::min(dt, p.timeLeft);
    p.timeLeft -= dt;
    if (config_.emitterType == ParticleConfig::EmitterType::Radial) {
        p.emitRotation += p.emitRotationDelta * dt;
        p.emitRadius += p.emitRadiusDelta * dt;
        // Rebuilt from the emitter's current position on each step, so radial particles follow a
        // moving emitter and their velocity plays no part.
        p.x = emitterX_ - std::cos(p.emitRotation) * p.emitRadius;
        p.y = emitterY_ - std::sin(p.emitRotation) * p.emitRadius;
    } else {
        float dx = p.x - p.startX, dy = p.y - p.startY;
        float len = std::sqrt(dx * dx + dy * dy);
        // Avoids dividing by zero for a particle still on its start point. Its direction is then
        // (0, 0), so gravity alone accelerates it.
        if (len < 0.01f) len = 0.01f;
        float rx = dx / len, ry = dy / len;
        // The radial direction turned by a quarter: (1, 0) becomes (0, 1).
        float tx = -ry, ty = rx;
        float ax = config_.gravityX + rx * p.radialAcceleration + tx * p.tangentialAcceleration;
        float ay = config_.gravityY + ry * p.radialAcceleration + ty * p.tangentialAcceleration;
        p.velocityX += ax * dt;
        p.velocityY += ay * dt;
        p.x += p.velocityX * dt;
        p.y += p.velocityY * dt;
    }
    p.scale += p.scaleDelta * dt;
    p.rotation += p.rotationDelta * dt;
    p.color.r += p.colorDelta.r * dt;
    p.color.g += p.colorDelta.g * dt;
    p.color.b += p.colorDelta.b * dt;
    p.color.a += p.colorDelta.a * dt;
}

void ParticleSystem::advanceTime(double seconds) {
    if (seconds <= 0) return;
    const float dt = float(seconds);
    for (auto& p : particles_) advanceParticle(p, dt);
    // The dead go before the births so that their places under maxParticles are free in this same
    // frame.
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.timeLeft <= 0; }),
        particles_.end());

    if (emissionTime_ > 0 && emissionRate_ > 0) {
        const double between = 1.0 / emissionRate_;
        frameTime_ += seconds;
        // At 50 births a second and a 0.05 s frame starting from 0, particles are born with ages
        // 0.05, 0.03 and 0.01. The loop ends at -0.01, which delays the first birth of the next
        // frame by that much.
        while (frameTime_ > 0) {
            if (int(particles_.size()) < config_.maxParticles) {
                spawn();
                // A new particle has already lived for the part of the frame after its birth.
                if (!particles_.empty()) advanceParticle(particles_.back(), float(frameTime_));
            }
            // Time is used up even when the system is full, so missed births do not pile up into a
            // later burst.
            frameTime_ -= between;
        }
        if (!std::isinf(emissionTime_)) emissionTime_ = std::max(0.0, emissionTime_ - seconds);
        completed_ = false;
    } else {
        frameTime_ = 0;
    }
    if (!completed_ && emissionTime_ <= 0 && particles_.empty()) {
        // Set before the callback, so that a start() made inside it can set the flag back to false
        // and have the new run reported too.
        completed_ = true;
        if (onComplete_) onComplete_();
    }
}

void ParticleSystem::draw(Painter& painter, const RenderState& self) const {
    if (particles_.empty() || !texture_ || !texture_->source()) return;
    const TextureSource& src = *texture_->source();
    const Rect& region = texture_->region();
    const float u0 = region.x / float(src.width), v0 = region.y / float(src.height);
    const float u1 = region.right() / float(src.width), v1 = region.bottom() / float(src.height);
    const float hw = texture_->width() / 2, hh = texture_->height() / 2;
    const Matrix& m = self.toTarget;
    // clear() keeps the capacity, so the mutable buffer is reused from frame to frame.
    vertices_.clear();
    vertices_.reserve(particles_.size() * 4);
    for (const Particle& p : particles_) {
        float s = std::max(0.f, p.scale);
        // Scale is folded into the sine and cosine, so one step both scales and turns each corner
        // about the particle's centre.
        float cs = std::cos(p.rotation) * s, sn = std::sin(p.rotation) * s;
        ParticleConfig::Color c = clampColor(p.color);
        float r = c.r * self.color.r, g = c.g * self.color.g, b = c.b * self.color.b, a = c.a * self.alpha;
        // Corners and texture coordinates must keep the same order: top left, top right, bottom
        // left, bottom right.
        const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
        const float uv[4][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
        for (int k = 0; k < 4; ++k) {
            float lx = p.x + corners[k][0] * cs - corners[k][1] * sn;
            float ly = p.y + corners[k][0] * sn + corners[k][1] * cs;
            Point t = m.apply(lx, ly);
            vertices_.push_back({t.x, t.y, uv[k][0], uv[k][1], r, g, b, a});
        }
    }
    painter.drawQuads(vertices_.data(), int(particles_.size()), &src, self.blend);
}

}  // namespace engine
