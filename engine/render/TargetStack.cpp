/*
 * Keeps a stack of draw targets with their own clips, masks and colour matrices, and sets GL state
 * to match the top one. push and pop go through apply, so an outer target gets its viewport,
 * scissor and stencil test back. Clips and matrices are stored already combined with those
 * beneath, so the last entry is enough and popping needs no recalculation.
 */
#include "engine/render/TargetStack.h"

#include <algorithm>
#include <cmath>

#include "engine/render/StencilMasks.h"

namespace engine {

namespace {

bool isIdentity(const ColorMatrix& m) {
    static const ColorMatrix identity = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    return m == identity;
}

// outer(inner(c)) as one 4 × 5 matrix.
ColorMatrix compose(const ColorMatrix& outer, const ColorMatrix& inner) {
    ColorMatrix out{};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += outer[r * 5 + k] * inner[k * 5 + c];
            // Column 4 is the constant part: inner's offset passes through outer, then outer's own
            // is added. Offset 0.1, then scale 2 and offset 0.3, gives 0.5.
            if (c == 4) v += outer[r * 5 + 4];
            out[r * 5 + c] = v;
        }
    }
    return out;
}

}  // namespace

void TargetStack::push(TargetState target) {
    targets_.push_back(std::move(target));
    apply();
}

void TargetStack::pop() {
    targets_.pop_back();
    if (!targets_.empty()) {
        apply();
    } else {
        // No target remains to supply clips or masks, so both tests go off; the framebuffer
        // binding is left alone.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
    }
}

void TargetStack::apply() const {
    const TargetState& t = top();
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(0, 0, t.width, t.height);
    applyScissor();
    StencilMasks::test(int(t.masks.size()));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void TargetStack::applyScissor() const {
    if (targets_.empty() || top().clips.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const TargetState& t = top();
    const Rect& c = t.clips.back();
    float l = c.x * t.scaleX + t.offsetX, r = c.right() * t.scaleX + t.offsetX;
    float top = c.y * t.scaleY + t.offsetY, bottom = c.bottom() * t.scaleY + t.offsetY;
    // Edges are rounded rather than sizes, so clips sharing an edge meet without gap or overlap.
    int x0 = int(std::lround(l)), x1 = int(std::lround(r));
    int y0 = int(std::lround(top)), y1 = int(std::lround(bottom));
    if (t.framebuffer == 0) {
        // The window's framebuffer counts rows from the bottom.
        int h = t.height;
        // With h = 800, rows 100 to 300 become 500 to 700; the swap keeps y0 the smaller.
        std::swap(y0, y1);
        y0 = h - y0;
        y1 = h - y1;
    }
    glEnable(GL_SCISSOR_TEST);
    // A negative size is a GL error, while a size of 0 hides everything, as an empty clip should.
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void TargetStack::pushClip(const Rect& rect) {
    auto& clips = top().clips;
    clips.push_back(clips.empty() ? rect : clips.back().intersected(rect));
    applyScissor();
}

void TargetStack::popClip() {
    top().clips.pop_back();
    applyScissor();
}

void TargetStack::pushColorMatrix(const ColorMatrix& matrix) {
    auto& m = top().matrices;
    // The newest matrix acts on the colour first, then those around it.
    m.push_back(m.empty() ? matrix : compose(m.back(), matrix));
}

void TargetStack::popColorMatrix() { top().matrices.pop_back(); }

const ColorMatrix* TargetStack::colorMatrix() const {
    if (targets_.empty() || top().matrices.empty() || isIdentity(top().matrices.back())) return nullptr;
    return &top().matrices.back();
}

std::array<float, 4> TargetStack::projection() const {
    const TargetState& t = top();
    // Target space → framebuffer pixels → clip space; offscreen targets keep row 0 at the top of the
    // picture, the window's own framebuffer has it at the bottom.
    float sx = 2.f * t.scaleX / float(t.width), sy = 2.f * t.scaleY / float(t.height);
    // At scale 1 and no offset, a 480 wide target maps x = 0 to -1 and x = 480 to 1. Negating y
    // for the window takes y = 0 from -1 to 1, the top edge.
    float ox = 2.f * t.offsetX / float(t.width) - 1.f, oy = 2.f * t.offsetY / float(t.height) - 1.f;
    if (t.framebuffer == 0) {
        sy = -sy;
        oy = -oy;
    }
    return {sx, sy, ox, oy};
}

}  // namespace engine
