#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/BlendMode.h"
#include "engine/display/Geometry.h"

namespace engine {

class Stage;
class Bitmap;
class DisplayObject;
class Log;
struct TextureSource;

struct RendererOptions {
    bool headless = false;  ///< offscreen surface (SDL offscreen driver + EGL), no window shown
    int width = 480;        ///< drawable size in device pixels
    int height = 800;
    std::string title = "Pomi Kitchen";
    bool resizable = true;
    /// Diagnostics (bad textures, missing fonts, GL errors); stderr when null.
    Log* log = nullptr;
    /// Ask the driver for errors after every frame. Where that question waits for the GPU (WebGL answers
    /// it from another process, after the frame is drawn), errors are asked for only after a readback,
    /// which has waited already.
    bool checkErrorsEachFrame = true;
};

/// Draws the game stage (logical units stretched over the drawable, shifted by the safe offset)
/// and, above it, the overlay stage in device pixels.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Draws one frame of both stages and presents it.
    virtual void renderFrame(Stage& game, Stage& overlay) = 0;
    /// Pixels of the last rendered frame (whole drawable, overlay included).
    virtual std::unique_ptr<Bitmap> readFrame() = 0;
    /// Draw calls issued by the last frame.
    virtual int drawCalls() const = 0;
    /// Drawable size in device pixels (changes when a window is resized).
    virtual int drawableWidth() const = 0;
    virtual int drawableHeight() const = 0;
    /// GL_RENDERER / GL_VENDOR text; ends in "software rasteriser" for CPU rasterisers (llvmpipe, softpipe, swrast).
    virtual std::string driverDescription() const = 0;
    /// Horizontal viewport offset of the game stage in device pixels.
    virtual void setViewportOffset(int safeWidth) = 0;
    /// Drops every GPU object as a real context loss would; the next frame uploads again.
    virtual void simulateContextLoss() = 0;
    /// Text fields naming `name` (in that weight) draw with the font file at `path`.
    virtual void registerFont(const std::string& name, bool bold, const std::string& path) = 0;
    /// Uploads `source` now rather than in the first frame that draws it; a source that can `reload` its
    /// pixels frees its CPU copy then.
    virtual void prepareTexture(const TextureSource& source) = 0;

    /// The stage rendered with 1 logical unit = 1 pixel over a drawable-sized target cleared with the
    /// stage colour, then `rect` of it copied into a new opaque white bitmap (white where `rect`
    /// reaches beyond the drawable).
    virtual std::unique_ptr<Bitmap> captureStage(Stage& stage, const Rect& rect) = 0;

    // Render targets (used by RenderTexture). `target` must have `renderTarget` set.
    /// Draws `object` into `target` with `matrix` (object space to texture pixels), its alpha times
    /// `alpha`, and `blend` (Auto keeps the object's own mode).
    virtual void drawToTarget(const std::shared_ptr<TextureSource>& target, const DisplayObject& object,
                              const Matrix& matrix, float alpha, BlendMode blend) = 0;
    /// Fills the whole target with a straight ARGB colour at `alpha` (0 = transparent).
    virtual void clearTarget(const std::shared_ptr<TextureSource>& target, std::uint32_t rgb, float alpha) = 0;
    /// The target's pixels as a straight-alpha bitmap (a blank one when it was never drawn).
    virtual std::unique_ptr<Bitmap> readTarget(const std::shared_ptr<TextureSource>& target) = 0;
};

/// Creates the OpenGL ES 2 renderer with its window (or offscreen surface). Throws on failure.
std::unique_ptr<Renderer> createGLRenderer(const RendererOptions& options);

}  // namespace engine
