#pragma once
#include <memory>
#include <string>

#include <GLES2/gl2.h>
#include <SDL.h>

#include "engine/display/Painter.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderTargets.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderPrograms.h"
#include "engine/render/SubmitPacing.h"
#include "engine/render/TargetStack.h"
#include "engine/render/TextPainter.h"

namespace engine {

class FontRegistry;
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
    void drawToTarget(const std::shared_ptr<TextureSource>& target, const DisplayObject& object, const Matrix& matrix,
                      float alpha, BlendMode blend) override;
    void clearTarget(const std::shared_ptr<TextureSource>& target, std::uint32_t rgb, float alpha) override;
    std::unique_ptr<Bitmap> readTarget(const std::shared_ptr<TextureSource>& target) override;

    // Painter
    void drawQuads(const PaintVertex* vertices, int quadCount, const TextureSource* texture, BlendMode blend) override;
    void drawText(const TextField& field, const RenderState& state) override;
    void pushClipRect(const Rect& targetRect) override;
    void popClipRect() override;
    void pushMask(const DisplayObject& mask, const Matrix& maskToTarget) override;
    void popMask() override;
    void pushColorMatrix(const ColorMatrix& matrix) override;
    void popColorMatrix() override;

    /// Fonts used by drawText (and by text inputs measuring their caret).
    FontRegistry& fonts() { return text_.fonts(); }
    SDL_Window* window() const { return window_; }
    /// Draws one object tree with `matrix` from its parent's space to the current target.
    void drawObject(const DisplayObject& object, const Matrix& matrix, float alpha, BlendMode blend);
    /// Draw calls issued so far in the frame being drawn (tests of a single pass read this).
    int pendingDrawCalls() const { return drawCalls_; }

private:
    void log(const std::string& message) const;
    /// Logs the driver's pending error, once per kind.
    void reportGlError(const char* when);
    void createGpuObjects();
    void destroyGpuObjects();
    void ensureGpu();
    GLuint resolveTexture(const TextureSource* source);
    void queue(const PaintVertex* vertices, int quadCount, const QuadBatch::Key& key);
    ShaderPrograms::Kind currentShader() const;
    void flush();
    void beginTarget(GLuint framebuffer, int width, int height);
    void endTarget();
    void drawMask(const DisplayObject& mask, const Matrix& maskToTarget);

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
    ShaderPrograms programs_;
    GpuTextures textures_;
    TargetStack targets_;
    RenderTargets renderTargets_;
    FrameBuffer frame_, capture_;
    bool frameValid_ = false;

    QuadBatch batch_;
    /// Where the white pixels of the queued quads' texture are (texture 0: it has none, or nothing is queued).
    struct BatchWhite {
        GLuint texture = 0;
        float u = 0, v = 0;
    } batchWhite_;
    SubmitPacing pacing_;
    bool maskWriting_ = false;
    int drawCalls_ = 0, lastDrawCalls_ = 0;
    GLenum lastGlError_ = GL_NO_ERROR;
    bool warnedSelfDraw_ = false;

    TextPainter text_;
};

}  // namespace engine
