#pragma once
#include <functional>
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/render/TargetStack.h"

namespace engine {

class DisplayObject;

/// Pixel masks on the stencil buffer. Inside n nested masks the stencil holds n where every one of them is
/// opaque, and content draws only where it equals the depth: a mask raises its region by one on the way in
/// (within the outer masks) and lowers it again on the way out.
class StencilMasks {
public:
    /// Draws a mask into the stencil only (the caller's mask-write program, flushed before it returns).
    using DrawMask = std::function<void(const DisplayObject& mask, const Matrix& maskToTarget)>;

    /// Content from now on shows only where `mask` is opaque, too; `masks` is the target's list.
    static void push(std::vector<MaskEntry>& masks, const DisplayObject& mask, const Matrix& maskToTarget,
                     const DrawMask& draw);
    /// Takes the innermost mask off again.
    static void pop(std::vector<MaskEntry>& masks, const DrawMask& draw);
    /// Stencil test for content inside `depth` masks (none at 0).
    static void test(int depth);

private:
    static void write(int depth, bool raise, const DisplayObject& mask, const Matrix& maskToTarget,
                      const DrawMask& draw);
};

}  // namespace engine
