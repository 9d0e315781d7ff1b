/*
 * Test double for drawing code: the painter calls overridden here each append text to `calls`, and
 * quads, clip rectangles and colour matrices are also copied into lists of their own. A push and
 * its pop leave a pair such as "clip" and "/clip", so a test can read the nesting from the order
 * in `calls`. The two helpers at the end build textures in memory, so drawing tests need no image
 * files.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Painter.h"
#include "engine/display/TextField.h"

namespace engine::displaytest {

/// Keeps every painter call as a readable line plus the raw quads, so a test can check the drawing walk.
class RecordingPainter : public Painter {
public:
    struct Quad {
        PaintVertex v[4];
        const TextureSource* texture;
        BlendMode blend;
    };
    std::vector<std::string> calls;
    std::vector<Quad> quads;
    std::vector<Rect> clips;
    std::vector<ColorMatrix> matrices;

    void drawQuads(const PaintVertex* vertices, int quadCount, const TextureSource* texture, BlendMode blend) override {
        for (int q = 0; q < quadCount; ++q) {
            Quad r{};
            // Four vertices make one quad, so quad 2 starts at vertex 8. They are copied, while
            // `texture` stays a plain pointer that the recorder does not own.
            for (int i = 0; i < 4; ++i) r.v[i] = vertices[q * 4 + i];
            r.texture = texture;
            r.blend = blend;
            quads.push_back(r);
            calls.push_back(texture ? "quad:" + texture->debugName : "quad:solid");
        }
    }
    void drawText(const TextField& field, const RenderState&) override { calls.push_back("text:" + field.text()); }
    void pushClipRect(const Rect& r) override {
        clips.push_back(r);
        calls.push_back("clip");
    }
    void popClipRect() override { calls.push_back("/clip"); }
    void pushMask(const DisplayObject& mask, const Matrix&) override { calls.push_back("mask:" + mask.name()); }
    void popMask() override { calls.push_back("/mask"); }
    void pushColorMatrix(const ColorMatrix& m) override {
        matrices.push_back(m);
        calls.push_back("matrix");
    }
    void popColorMatrix() override { calls.push_back("/matrix"); }
};

inline std::shared_ptr<TextureSource> makeSource(int w, int h, const std::string& name) {
    auto s = std::make_shared<TextureSource>();
    s->width = w;
    s->height = h;
    // Four values per pixel, all 255: a 2x3 source gets 24 of them.
    s->pixels.assign(size_t(w) * size_t(h) * 4, 255);
    s->debugName = name;
    return s;
}

inline std::shared_ptr<Texture> makeTexture(float w, float h, const std::string& name = "tex") {
    // Fractional sizes are cut, so 10.9 gives a source 10 pixels wide.
    return Texture::fromSource(makeSource(int(w), int(h), name), name);
}

}  // namespace engine::displaytest
