#pragma once
#include <memory>
#include <string>

namespace engine {

class Stage;
class Bitmap;

struct RendererOptions {
    bool headless = false;    ///< offscreen surface (SDL offscreen driver + EGL), no window shown
    int width = 480;          ///< drawable size in device pixels
    int height = 800;
    std::string title = "Pomi Kitchen";
    bool resizable = true;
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
    /// GL_RENDERER / GL_VENDOR text, used to detect software rasterisers.
    virtual std::string driverDescription() const = 0;
    /// Horizontal viewport offset of the game stage in device pixels.
    virtual void setViewportOffset(int safeWidth) = 0;
    /// Drops every GPU object as a real context loss would; the next frame uploads again.
    virtual void simulateContextLoss() = 0;
};

/// Creates the OpenGL ES 2 renderer with its window (or offscreen surface). Throws on failure.
std::unique_ptr<Renderer> createGLRenderer(const RendererOptions& options);

}  // namespace engine
