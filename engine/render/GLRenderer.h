#pragma once
#include <SDL.h>
#include <GLES2/gl2.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display/Painter.h"
#include "engine/render/Renderer.h"

namespace engine {

class FontRegistry;
class GlyphAtlas;
class Log;

/// OpenGL ES 2 renderer: one SDL window (or offscreen surface), every frame drawn into an offscreen
/// framebuffer (so it can be read back at any time) and then shown. Implements Painter for the
/// display list: quads are batched and a batch breaks only on a change of texture, blend mode,
/// clip, mask or shader.
class GLRenderer final : public Renderer, public Painter {
public:
    explicit GLRenderer(const RendererOptions& options);
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // Renderer
    void renderFrame(Stage& game, Stage& overlay) override;
    std::unique_ptr<Bitmap> readFrame() override;
    int drawCalls() const override { return lastDrawCalls_; }
    int drawableWidth() const override;
    int drawableHeight() const override;
    std::string driverDescription() const override { return driver_; }
    void setViewportOffset(int safeWidth) override { safeOffset_ = safeWidth; }
    void simulateContextLoss() override;
    void registerFont(const std::string& name, bool bold, const std::string& path) override;
    void prepareTexture(const TextureSource& source) override;
    std::unique_ptr<Bitmap> captureStage(Stage& stage, const Rect& rect) override;
    void drawToTarget(const std::shared_ptr<TextureSource>& target, const DisplayObject& object,
                      const Matrix& matrix, float alpha, BlendMode blend) override;
    void clearTarget(const std::shared_ptr<TextureSource>& target, std::uint32_t rgb, float alpha) override;
    std::unique_ptr<Bitmap> readTarget(const std::shared_ptr<TextureSource>& target) override;

    // Painter
    void drawQuads(const PaintVertex* vertices, int quadCount, const TextureSource* texture,
                   BlendMode blend) override;
    void drawText(const TextField& field, const RenderState& state) override;
    void pushClipRect(const Rect& targetRect) override;
    void popClipRect() override;
    void pushMask(const DisplayObject& mask, const Matrix& maskToTarget) override;
    void popMask() override;
    void pushColorMatrix(const ColorMatrix& matrix) override;
    void popColorMatrix() override;

    /// Fonts used by drawText (and by text inputs measuring their caret).
    FontRegistry& fonts() { return *fonts_; }
    SDL_Window* window() const { return window_; }
    /// Draws one object tree with `matrix` from its parent's space to the current target.
    void drawObject(const DisplayObject& object, const Matrix& matrix, float alpha, BlendMode blend);
    /// Draw calls issued so far in the frame being drawn (tests of a single pass read this).
    int pendingDrawCalls() const { return drawCalls_; }

private:
    struct GpuVertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct Program {
        GLuint id = 0;
        GLint proj = -1, tex = -1, matrix = -1, offset = -1;
    };
    enum class Shader { Normal, ColorMatrix, MaskWrite };
    struct MaskEntry {
        const DisplayObject* mask;
        Matrix matrix;
    };
    /// Everything that belongs to the target being drawn; render-texture draws push a new one.
    struct TargetState {
        GLuint framebuffer = 0;
        int width = 0, height = 0;
        // Target space to framebuffer pixels (rows counted from the top of the picture).
        float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
        std::vector<Rect> clips;
        std::vector<MaskEntry> masks;
        std::vector<ColorMatrix> matrices;
    };
    struct FrameBuffer {
        GLuint framebuffer = 0, texture = 0, stencil = 0;
        int width = 0, height = 0;
    };

    void log(const std::string& message) const;
    void createGpuObjects();
    void destroyGpuObjects();
    void ensureGpu();
    bool ensureFrameBuffer(FrameBuffer& fb, int width, int height);
    void deleteFrameBuffer(FrameBuffer& fb);
    GLuint resolveTexture(const TextureSource* source);
    GLuint resolveTarget(TextureSource& target);
    void uploadTexture(const TextureSource& source, bool fresh);
    Program& program(Shader shader) { return programs_[int(shader)]; }
    Shader currentShader() const;
    void flush();
    void applyTargetState();
    void applyScissor();
    void beginTarget(GLuint framebuffer, int width, int height, float scaleX, float scaleY, float offsetX, float offsetY);
    void endTarget();
    void drawStage(Stage& stage, const Matrix& matrix);
    void drawMask(const DisplayObject& mask, const Matrix& maskToTarget);
    void readPixels(int width, int height, std::vector<std::uint8_t>& out) const;
    /// The bound framebuffer as an opaque bitmap.
    std::unique_ptr<Bitmap> readOpaque(int width, int height) const;
    void forgetDeadTargets();
    void bindTarget(const std::shared_ptr<TextureSource>& target);
    TargetState& target() { return targets_.back(); }

    RendererOptions options_;
    Log* log_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool ownsVideo_ = false;
    std::string driver_;
    int safeOffset_ = 0;
    bool npotMipmaps_ = false;

    // GPU objects of the current context generation.
    std::uint64_t contextGeneration_ = 1;
    bool gpuReady_ = false;
    Program programs_[3];
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0, whiteTexture_ = 0;
    FrameBuffer frame_, capture_;
    bool frameValid_ = false;
    std::vector<GLuint> textures_;
    /// Textures of sources that died; deleted at the start of the next frame.
    std::shared_ptr<GpuReleaseQueue> released_ = std::make_shared<GpuReleaseQueue>();
    void deleteReleasedTextures();
    struct LiveTarget {
        const TextureSource* key = nullptr;
        std::weak_ptr<TextureSource> source;
        bool bound = false;  // `source` is known (a target first met through a raw pointer is not)
        GLuint texture = 0, framebuffer = 0, stencil = 0;
    };
    std::vector<LiveTarget> liveTargets_;
    std::unordered_map<const TextureSource*, std::weak_ptr<TextureSource>> knownTargets_;

    // Batch.
    std::vector<GpuVertex> vertices_;
    GLuint batchTexture_ = 0;
    BlendMode batchBlend_ = BlendMode::Normal;
    Shader batchShader_ = Shader::Normal;
    bool maskWriting_ = false;
    std::vector<TargetState> targets_;
    int drawCalls_ = 0, lastDrawCalls_ = 0;
    GLenum lastGlError_ = GL_NO_ERROR;
    bool warnedSelfDraw_ = false;

    std::unique_ptr<FontRegistry> fonts_;
    std::unique_ptr<GlyphAtlas> glyphs_;
};

}  // namespace engine
