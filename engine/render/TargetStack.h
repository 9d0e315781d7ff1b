#pragma once
#include <array>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/display/Geometry.h"
#include "engine/display/Painter.h"

namespace engine {

class DisplayObject;

/// A pixel mask in force: the object and its matrix to the target, drawn again to take it off the stencil.
struct MaskEntry {
    const DisplayObject* mask;
    Matrix matrix;
};

/// Everything that belongs to one target being drawn into.
struct TargetState {
    GLuint framebuffer = 0;
    int width = 0, height = 0;
    /// Target space to framebuffer pixels (rows counted from the top of the picture).
    float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
    std::vector<Rect> clips;
    std::vector<MaskEntry> masks;
    std::vector<ColorMatrix> matrices;
};

/// The targets being drawn, innermost last (a render-texture draw during a frame pushes its own), with
/// their clip rectangles and colour matrices, and the GL state each stands for.
class TargetStack {
public:
    bool empty() const { return targets_.empty(); }
    TargetState& top() { return targets_.back(); }
    const TargetState& top() const { return targets_.back(); }

    /// Starts drawing into `target` and binds it.
    void push(TargetState target);
    /// Back to the outer target, bound again; nothing bound is left behind by the last.
    void pop();

    /// Binds the top target: framebuffer, viewport, scissor, stencil test of its masks, colour writes.
    void apply() const;
    /// The top target's clip as a GL scissor, or none.
    void applyScissor() const;

    /// Clips to `rect` (in target space) within the clip in force.
    void pushClip(const Rect& rect);
    void popClip();
    /// Multiplies `matrix` onto the colour matrix in force.
    void pushColorMatrix(const ColorMatrix& matrix);
    void popColorMatrix();
    /// The colour matrix in force; null when none (or an identity) is.
    const ColorMatrix* colorMatrix() const;

    /// Target space of the top target to clip space: x and y scale, x and y offset.
    std::array<float, 4> projection() const;

private:
    std::vector<TargetState> targets_;
};

}  // namespace engine
