#pragma once
#include <cstdint>
#include <memory>

#include <GLES2/gl2.h>

#include "engine/core/Assert.h"
#include "engine/display/BlendMode.h"
#include "engine/display/Painter.h"
#include "engine/render/ShaderPrograms.h"

namespace engine {

/// Quads waiting to go to the GPU in one draw call: they share a texture, a blend mode and a program.
/// Corners are stored as the GPU reads them (premultiplied colour in bytes); one static index buffer
/// serves every draw, and each draw streams its vertices into orphaned buffer storage.
class QuadBatch {
public:
    /// 65536 vertices: the reach of 16-bit indices.
    static constexpr int kMaxQuads = 16384;

    /// What the queued quads have in common; a quad with another key needs a draw first.
    struct Key {
        GLuint texture = 0;
        BlendMode blend = BlendMode::Normal;
        ShaderPrograms::Kind shader = ShaderPrograms::Kind::Normal;
        bool operator==(const Key&) const = default;
    };

    /// Makes the buffers in the current context.
    void create();
    /// Deletes them; the context must be current.
    void destroy();

    bool empty() const { return count_ == 0; }
    int quads() const { return count_ / 4; }
    /// Quads that still fit into this draw.
    int room() const { return limit_ - quads(); }
    /// Lowers the quads one draw takes below kMaxQuads (0 lifts the limit); only while the batch is empty.
    void setLimit(int quads) {
        const int limit = quads > 0 && quads < kMaxQuads ? quads : kMaxQuads;
        POMI_ASSERT(empty() || limit == limit_, "a batch's limit changes only while it is empty");
        limit_ = limit;
    }
    const Key& key() const { return key_; }
    /// Sets what the next quads share; only while the batch is empty.
    void setKey(const Key& key) {
        POMI_ASSERT(empty() || key == key_, "a batch's key changes only while it is empty");
        key_ = key;
    }

    /// Queues `count` quads (top-left, top-right, bottom-left, bottom-right corners), at most room().
    void add(const PaintVertex* corners, int count);
    /// Queues one quad of opaque white corners at these positions and texture coordinates.
    void addPlain(const float (&xyuv)[4][4]);
    /// Draws the queued quads with the program in use (the caller has made it current) and empties the
    /// batch. `fallback` stands in for a key without a texture.
    void draw(GLuint fallback);
    /// Empties the batch without drawing.
    void clear() { count_ = 0; }

private:
    struct GpuVertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    /// Room for a full batch, written in place: no per-quad growth checks, no clearing of what gets written.
    std::unique_ptr<GpuVertex[]> vertices_ = std::make_unique_for_overwrite<GpuVertex[]>(std::size_t(kMaxQuads) * 4);
    int count_ = 0;  // vertices queued
    int limit_ = kMaxQuads;
    Key key_;
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
    /// The blend function last set: it changes far less often than batches end.
    BlendMode lastBlend_ = BlendMode::Auto;
};

}  // namespace engine
