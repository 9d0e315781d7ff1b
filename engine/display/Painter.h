#pragma once
#include <array>
#include <cstdint>

#include "engine/display/BlendMode.h"
#include "engine/display/Geometry.h"
#include "engine/display/RenderState.h"
#include "engine/display/Texture.h"

namespace engine {

class DisplayObject;
class TextField;

/// One corner of a quad, already in the target's coordinates.
/// Colour is straight (not premultiplied) RGBA in 0..1; the renderer premultiplies.
struct PaintVertex {
    float x, y;
    float u, v;  // normalised texture coordinates of the texture source
    float r, g, b, a;
};

/// Colour matrix in the usual 4 × 5 layout (rows r, g, b, a; last column an offset in 0..1 units).
using ColorMatrix = std::array<float, 20>;

/// What display objects draw through. The display list walks itself and calls these; the GPU renderer
/// (and test recorders) implement them. Coordinates are in the target's space: stage units for the
/// game stage, device pixels for the overlay, texture pixels for a render texture.
class Painter {
public:
    virtual ~Painter() = default;

    /// Quads as groups of four vertices (top-left, top-right, bottom-left, bottom-right).
    /// `texture` may be null for a solid colour.
    virtual void drawQuads(const PaintVertex* vertices, int quadCount, const TextureSource* texture,
                           BlendMode blend) = 0;

    /// Text of a field, laid out by the renderer's font system within the field's box, in `state.color`
    /// (the field's colour times its ancestors' tints).
    virtual void drawText(const TextField& field, const RenderState& state) = 0;

    /// Content drawn until the matching pop shows only inside `targetRect` (intersected with any outer clip).
    virtual void pushClipRect(const Rect& targetRect) = 0;
    virtual void popClipRect() = 0;

    /// Content drawn until the matching pop shows only where `mask`'s pixels are opaque.
    virtual void pushMask(const DisplayObject& mask, const Matrix& maskToTarget) = 0;
    virtual void popMask() = 0;

    /// Colour matrix applied to everything drawn until the matching pop (nested ones multiply).
    virtual void pushColorMatrix(const ColorMatrix& matrix) = 0;
    virtual void popColorMatrix() = 0;
};

}  // namespace engine
