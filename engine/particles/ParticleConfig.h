#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

/// An emitter description in the particle-designer XML format
/// (`<particleEmitterConfig><speed value="…"/><gravity x="…" y="…"/><startColor red=… alpha=…/>…`).
/// Angles are in degrees, times in seconds, sizes in pixels; every value has a variance (±).
struct ParticleConfig {
    struct Color {
        float r = 1, g = 1, b = 1, a = 1;
    };
    enum class EmitterType { Gravity = 0, Radial = 1 };

    EmitterType emitterType = EmitterType::Gravity;
    float sourceX = 0, sourceY = 0, sourceVarianceX = 0, sourceVarianceY = 0;
    float lifespan = 1, lifespanVariance = 0;
    float angle = 0, angleVariance = 0;
    // gravity emitter
    float speed = 0, speedVariance = 0;
    float gravityX = 0, gravityY = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    // radial emitter
    float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    // particles
    float startSize = 10, startSizeVariance = 0, endSize = 10, endSizeVariance = 0;
    float rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    Color startColor, startColorVariance{0, 0, 0, 0}, endColor, endColorVariance{0, 0, 0, 0};
    int maxParticles = 100;
    /// The file's emission time (negative: no end), kept for reference only: ParticleSystem::start
    /// takes its duration from the caller, infinite when none is given.
    float duration = -1;
    int blendSource = 1, blendDestination = 771;  // GL blend factors as written in the file

    /// Files larger or more deeply nested than this are refused.
    static constexpr std::size_t kMaxXmlBytes = 1u << 20;
    static constexpr int kMaxXmlDepth = 32;
    /// Values beyond this (or not finite) refuse the whole file.
    static constexpr double kMaxMagnitude = 1e6;
    /// A positive lifespan shorter than this refuses the file (the emission rate is maxParticles / lifespan).
    static constexpr float kMinLifespan = 0.001f;

    /// Reads a configuration. Unknown elements are ignored and missing ones keep their defaults;
    /// a document that is not XML, has no root element or holds a number out of range gives nothing and a
    /// reason in `error`.
    static std::optional<ParticleConfig> parse(const std::string& xml, std::string* error = nullptr);
    static std::optional<ParticleConfig> load(const std::string& path, std::string* error = nullptr);
};

}  // namespace engine
