#pragma once
#include <cstdint>

#include "engine/display/BlendMode.h"
#include "engine/display/Geometry.h"

namespace engine {

/// Multiplicative colour carried down the drawing walk (tints of all ancestors), channels in 0..1.
struct ColorState {
    float r = 1, g = 1, b = 1;

    static ColorState fromRgb(std::uint32_t rgb) {
        return {float((rgb >> 16) & 0xFF) / 255.f, float((rgb >> 8) & 0xFF) / 255.f, float(rgb & 0xFF) / 255.f};
    }
    ColorState operator*(const ColorState& o) const { return {r * o.r, g * o.g, b * o.b}; }
};

/// What an object draws with: its local space mapped to the target, the accumulated alpha and tint, and the
/// blend mode in force (never Auto once resolved).
struct RenderState {
    Matrix toTarget;
    float alpha = 1;
    ColorState color;
    BlendMode blend = BlendMode::Normal;
};

}  // namespace engine
