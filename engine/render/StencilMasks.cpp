/*
 * Raises and lowers stencil counts by drawing masks, then leaves a test matching the new nesting
 * depth. Pops must mirror pushes, as each write touches only pixels at the depth it expects.
 */
#include "engine/render/StencilMasks.h"

#include <GLES2/gl2.h>

namespace engine {

void StencilMasks::write(int depth, bool raise, const DisplayObject& mask, const Matrix& maskToTarget,
                         const DrawMask& draw) {
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_EQUAL, depth, 0xFF);
    // A pixel changes once per write even where quads overlap: raised from 1 to 2, it no longer
    // equals depth 1.
    glStencilOp(GL_KEEP, GL_KEEP, raise ? GL_INCR : GL_DECR);
    draw(mask, maskToTarget);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void StencilMasks::push(std::vector<MaskEntry>& masks, const DisplayObject& mask, const Matrix& maskToTarget,
                        const DrawMask& draw) {
    const int depth = int(masks.size());
    write(depth, true, mask, maskToTarget, draw);
    masks.push_back({&mask, maskToTarget});
    test(depth + 1);
}

// The mask is drawn a second time to undo its region, so the object must still exist and cover the
// same pixels as at push.
void StencilMasks::pop(std::vector<MaskEntry>& masks, const DrawMask& draw) {
    const MaskEntry entry = masks.back();
    const int depth = int(masks.size());
    write(depth, false, *entry.mask, entry.matrix, draw);
    masks.pop_back();
    test(depth - 1);
}

void StencilMasks::test(int depth) {
    if (depth == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, depth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

}  // namespace engine
