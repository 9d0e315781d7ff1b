/*
 * Collects quads that share a texture, blend mode and shader, and draws them with one indexed
 * call. The add methods write premultiplied vertices to CPU memory, and draw() uploads them,
 * issues the call and empties the batch. The index buffer is filled once for the largest batch,
 * since each quad uses the same pattern. create() must run in the current context before draw(),
 * and the caller selects the shader program.
 */
#include "engine/render/QuadBatch.h"

#include <algorithm>

namespace engine {

namespace {

// Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
std::uint8_t toByte(float v) { return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// The factors assume premultiplied source colour, which is why the default mode uses GL_ONE and
// not the source alpha.
void setBlend(BlendMode mode) {
    switch (mode) {
    case BlendMode::Add:
        glBlendFunc(GL_ONE, GL_ONE);
        break;
    case BlendMode::Multiply:
        // Gives source × destination + destination × (1 − alpha), so a fully transparent source
        // leaves the destination unchanged.
        glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Screen:
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
        break;
    case BlendMode::Erase:
        glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::None:
        glBlendFunc(GL_ONE, GL_ZERO);
        break;
    default:
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
}

}  // namespace

void QuadBatch::create() {
    std::vector<std::uint16_t> indices(std::size_t(kMaxQuads) * 6);
    for (int q = 0; q < kMaxQuads; ++q) {
        // Indices are 16-bit, so kMaxQuads can be at most 16384, whose last corner is 65535. Quad
        // 1 gets 4, 5, 6 and 5, 7, 6.
        std::uint16_t b = std::uint16_t(q * 4);
        std::uint16_t* i = &indices[std::size_t(q) * 6];
        // Corners come as top-left, top-right, bottom-left, bottom-right.
        i[0] = b;
        i[1] = std::uint16_t(b + 1);
        i[2] = std::uint16_t(b + 2);
        i[3] = std::uint16_t(b + 1);
        i[4] = std::uint16_t(b + 3);
        i[5] = std::uint16_t(b + 2);
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Only this batch draws in the context, so the layout is set once: new storage keeps it.
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // The offsets must follow GpuVertex: position at 0, texture coordinates at 8, colour bytes at
    // 16. The colour is normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(8));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), reinterpret_cast<void*>(16));
    // Auto stands for no known blend state, so the first draw sets it.
    lastBlend_ = BlendMode::Auto;
}

void QuadBatch::destroy() {
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    vertexBuffer_ = indexBuffer_ = 0;
    count_ = 0;
    lastBlend_ = BlendMode::Auto;
}

void QuadBatch::add(const PaintVertex* corners, int count) {
    POMI_ASSERT(count >= 0 && count <= room(), "a batch takes at most room() quads");
    GpuVertex* out = vertices_.get() + count_;
    // count_ counts vertices, not quads.
    count_ += count * 4;
    for (int q = 0; q < count; ++q, corners += 4, out += 4) {
        const PaintVertex* p = corners;
        // The corners of a quad mostly share one colour: premultiply it once then.
        const bool oneColour = p[0].r == p[1].r && p[0].g == p[1].g && p[0].b == p[1].b && p[0].a == p[1].a &&
                               p[0].r == p[2].r && p[0].g == p[2].g && p[0].b == p[2].b && p[0].a == p[2].a &&
                               p[0].r == p[3].r && p[0].g == p[3].g && p[0].b == p[3].b && p[0].a == p[3].a;
        std::uint8_t rgba[4] = {};
        for (int k = 0; k < 4; ++k) {
            // With one shared colour, the bytes worked out for corner 0 are reused for the other
            // three.
            if (k == 0 || !oneColour) {
                const float a = std::clamp(p[k].a, 0.f, 1.f);
                rgba[0] = toByte(p[k].r * a);
                rgba[1] = toByte(p[k].g * a);
                rgba[2] = toByte(p[k].b * a);
                rgba[3] = toByte(a);
            }
            out[k] = {p[k].x, p[k].y, p[k].u, p[k].v, rgba[0], rgba[1], rgba[2], rgba[3]};
        }
    }
}

// Opaque white leaves the texture's colours unchanged. Room is not checked here, so the caller
// must have space for four vertices.
void QuadBatch::addPlain(const float (&xyuv)[4][4]) {
    for (const auto& c : xyuv) vertices_[std::size_t(count_++)] = {c[0], c[1], c[2], c[3], 255, 255, 255, 255};
}

void QuadBatch::draw(GLuint fallback) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, key_.texture ? key_.texture : fallback);
    // lastBlend_ has to match GL's real state; a glBlendFunc() call elsewhere in this context
    // would make this shortcut wrong.
    if (key_.blend != lastBlend_) {
        setBlend(key_.blend);
        lastBlend_ = key_.blend;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // Orphaned storage, so the driver never waits on the previous draw, in power-of-two sizes: a batch of a
    // size seen before gets recycled storage, and a small one holds no buffer sized for the largest until
    // the frame is rasterised.
    const GLsizeiptr used = GLsizeiptr(std::size_t(count_) * sizeof(GpuVertex));
    // At 20 bytes a vertex, 60 quads use 4800 bytes and get 8192.
    GLsizeiptr storage = 4096;
    while (storage < used) storage *= 2;
    glBufferData(GL_ARRAY_BUFFER, storage, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, used, vertices_.get());
    // Each group of four vertices makes two triangles, hence six indices.
    glDrawElements(GL_TRIANGLES, GLsizei(count_ / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    count_ = 0;
}

}  // namespace engine
