#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"

namespace pugi {
class xml_document;
}  // namespace pugi
namespace engine {
struct Context;
class Bitmap;
class Image;
class Quad;
class TouchEvent;
struct TextureSource;
}  // namespace engine

namespace objects {

/// The ending's drawing layer: a transparent canvas in device pixels shown on the overlay above the whole
/// game picture, and a touch area on the game stage that turns finger movement into stamps on it (a
/// recoloured brush shape, a sticker or the eraser disc).
class DrawTest : public engine::Sprite {
public:
    static constexpr int BRUSH = 1;
    static constexpr int STICKER = 2;
    static constexpr int ERASER = 3;
    /// Radius of the eraser disc, in canvas pixels whatever the screen.
    static constexpr int ERASER_RADIUS = 10;

    explicit DrawTest(engine::Context& context);
    ~DrawTest() override;

    /// Shows the layer in `mode` (BRUSH, STICKER or ERASER), reads the viewport again and takes touches.
    void init(int mode);
    void setColor(std::uint32_t colour = 0xFF0000);
    void setBrush(int index = 0);
    void setSticker(int index = 0);
    /// Builds the current stamp from the sticker sheet.
    void makeBrush();
    /// A new 480 × 800 bitmap: the canvas scaled down to stage units.
    std::unique_ptr<engine::Bitmap> getCanvas() const;
    void showCanvas();
    void hideCanvas();
    /// Empties the canvas.
    void clear();
    /// Hides the layer and empties the canvas (the ending screen closes).
    void destory();

    /// The canvas pixels a line from (x0, y0) to (x1, y1) stamps, in order: the start twice, then one
    /// point per step along the longer axis, the last on (x1, y1).
    static std::vector<engine::Point> linePoints(int x0, int y0, int x1, int y1);

    const engine::Bitmap& canvas() const { return *_canvas; }
    const engine::Bitmap& stamp() const { return *_shapeData; }
    int type() const { return _type; }
    int pen() const { return _pen; }
    int sticker() const { return _sticker; }
    std::uint32_t color() const { return _color; }
    double scaleFactorX() const { return _scaleX; }
    double scaleFactorY() const { return _scaleY; }
    /// Whether the overlay shows the canvas.
    bool canvasShown() const;

    const char* className() const override { return "DrawTest"; }

private:
    void drawScreen();
    void readViewport();
    void onTouch(const engine::TouchEvent& e);
    void stampAt(int x, int y);
    void markDirty(const engine::Rect& r);
    /// Copies the changed part of the canvas to the overlay's texture.
    void refreshHolder();

    engine::Context& _context;

    std::unique_ptr<engine::Bitmap> _canvas;
    std::shared_ptr<engine::TextureSource> _canvasSource;
    engine::Image* canvasHolder = nullptr;
    std::weak_ptr<void> _holderLife;
    engine::Quad* hitzone = nullptr;

    std::shared_ptr<engine::Bitmap> _imageBitmap;
    std::unique_ptr<pugi::xml_document> _imageXml;
    std::map<std::string, engine::Rect> _imageDic;

    std::unique_ptr<engine::Bitmap> _shapeData;
    engine::Rect _rect;
    std::unique_ptr<engine::Bitmap> _eraseData;
    engine::Rect _rect2;
    int _EOffset = ERASER_RADIUS;

    int _pen = 0;
    std::uint32_t _color = 0xFF0000;
    int _sticker = 0;
    int _type = BRUSH;
    int _viewW = 480, _viewH = 800;
    double _scaleX = 1, _scaleY = 1;
    engine::Matrix _matrix, _matrix2;

    engine::Rect _dirty;
    bool _built = false;
    engine::ListenerScope _input;
};

}  // namespace objects
