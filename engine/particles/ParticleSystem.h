#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Painter.h"
#include "engine/display/Texture.h"
#include "engine/particles/ParticleConfig.h"

namespace engine {

class Random;

/// Particles of one texture emitted from (emitterX, emitterY) in the object's space, simulated as the
/// configuration says and drawn in one batch. Add it to a juggler to make it move.
/// Every random number comes from the injected source (uniform in [0, 1)), so runs replay exactly.
class ParticleSystem : public DisplayObject, public Animatable {
public:
    ParticleSystem(const ParticleConfig& config, std::shared_ptr<Texture> texture, std::function<double()> random);
    /// `random` must outlive the system.
    ParticleSystem(const ParticleConfig& config, std::shared_ptr<Texture> texture, Random& random);

    /// Emits for `duration` seconds (infinite by default); existing particles live on.
    void start(double duration = std::numeric_limits<double>::infinity());
    /// Stops emitting; particles already out finish their lives unless `clearParticles`.
    void stop(bool clearParticles = false);
    void clear() { particles_.clear(); }
    bool isEmitting() const { return emissionTime_ > 0; }
    int numParticles() const { return int(particles_.size()); }

    float emitterX() const { return emitterX_; }
    float emitterY() const { return emitterY_; }
    void setEmitterX(float v) { emitterX_ = v; }
    void setEmitterY(float v) { emitterY_ = v; }
    void setEmitterPosition(float x, float y) {
        emitterX_ = x;
        emitterY_ = y;
    }

    const ParticleConfig& config() const { return config_; }
    /// Called once when emission has ended and the last particle has died.
    void setOnComplete(std::function<void()> f) { onComplete_ = std::move(f); }

    void advanceTime(double seconds) override;
    const char* className() const override { return "ParticleSystem"; }

    /// The blend mode that stands for the configuration's blend factors.
    static BlendMode blendModeFor(int source, int destination);

    struct Particle {
        float x, y, startX, startY;
        float velocityX, velocityY;
        float radialAcceleration, tangentialAcceleration;
        float emitRadius, emitRadiusDelta, emitRotation, emitRotationDelta;
        float scale, scaleDelta, rotation, rotationDelta;
        ParticleConfig::Color color, colorDelta;
        float timeLeft, totalTime;
    };
    const std::vector<Particle>& particles() const { return particles_; }

protected:
    void draw(Painter& painter, const RenderState& self) const override;

private:
    float variance() { return float(random_() * 2.0 - 1.0); }
    void spawn();
    void advanceParticle(Particle& p, float dt) const;

    ParticleConfig config_;
    std::shared_ptr<Texture> texture_;
    std::function<double()> random_;
    std::vector<Particle> particles_;
    float emitterX_ = 0, emitterY_ = 0;
    double emissionTime_ = 0, frameTime_ = 0, emissionRate_ = 0;
    bool completed_ = true;
    std::function<void()> onComplete_;
    mutable std::vector<PaintVertex> vertices_;
};

}  // namespace engine
