#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Timeline.h"
#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"
#include "engine/net/Loader.h"

namespace engine {
struct Context;
class Bitmap;
class Button;
class Image;
class Quad;
class RenderTexture;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens
namespace com::oru {
class ContactMgr;
}  // namespace com::oru

namespace objects {

class ColorObj;
class DishObj;
class DrawTest;
class PomiObj;

/// Scene 15: the finished dish on the table, to eat bite by bite, draw and stamp stickers on, set a photo
/// behind, save as a photo, share, and play again. The drawing lives on the overlay while the player draws
/// and is baked into `renderTexture` (above the dish, below the buttons) whenever a chooser opens or
/// drawing mode ends.
class EndingScreen : public engine::Sprite {
public:
    static constexpr const char* SCORE_BOARD_FILE = "com.oru.ScoreBoard";
    static constexpr const char* PHOTO_FOLDER = "/sdcard/ROZIVEDID/";
    /// Names tried for one photo: its millisecond stamp and the numbers after it.
    static constexpr int MAX_PHOTO_NAMES = 1000;
    /// Chance that a replay asks for a rating.
    static constexpr double RATING_CHANCE = 0.2;
    /// A picked file larger than this is refused before it is read.
    static constexpr std::uintmax_t MAX_PHOTO_BYTES = 64u << 20;

    /// How a picked photo covers the background: scaled by `scale` from its top-left corner into an
    /// opaque target of width × height (800 × 480 for a landscape or square photo, 480 × 800 otherwise).
    struct PhotoFit {
        double scale;
        int width;
        int height;
    };
    static PhotoFit fitPhoto(int w, int h);

    EndingScreen(engine::Context& context, screens::InGame& inGame, PomiObj& chef, engine::Image& table);
    ~EndingScreen() override;

    /// Opens the screen on the finished `dish` of snack `kind`.
    void init(int kind, DishObj& dish);
    /// Bakes the drawing into the picture and hides the overlay, so touches bite again.
    void drawRender();
    /// Shows the overlay to draw on; the baked copy is cleared 0.1 s later.
    void drawMode();
    void setColor(std::uint32_t colour);
    void setBrush(int index);
    void setSticker(int index);

    /// Saves the picture as a photo, the main row left out of it; the file's device path or "".
    std::string startCapture();
    /// Writes the PNG bytes under "/sdcard/ROZIVEDID/" named by the wall clock's milliseconds.
    std::string saveFile(const std::vector<std::uint8_t>& bytes);
    /// Saves the picture and hands it to the device's sharing.
    void shareImage();

    /// True exactly while the draw button shows.
    bool drawingMode() const;
    engine::RenderTexture& bakedDrawing() const { return *renderTexture; }
    DrawTest& drawing() const { return *drawTest; }
    int kind() const { return _kind; }
    const char* className() const override { return "EndingScreen"; }

private:
    void drawScreen();
    void hideTalk();
    void showDeco();
    void hideDeco();
    void replay();
    void findThumbImg();
    void loadPhoto(const std::string& path);
    void makeImgComplete(const engine::Bitmap& picture);
    void linkScorePop();
    void yesFunc();
    void setMainRowVisible(bool visible);
    void clearBaked();
    engine::Timeline timeline() const;

    engine::Context& _context;
    screens::InGame& _inGame;
    PomiObj& _pomi;
    engine::Image& _table;
    int _kind = 0;
    int _bakes = 0;  // drawings baked so far
    DishObj* _foodObj = nullptr;
    com::oru::ContactMgr* cm = nullptr;

    engine::Image* talkBox = nullptr;
    engine::Image* eatTxt = nullptr;
    std::unique_ptr<engine::RenderTexture> renderTexture;
    engine::Image* canvas = nullptr;
    DrawTest* drawTest = nullptr;
    engine::Button* replayBtn = nullptr;
    engine::Button* decoBtn = nullptr;
    engine::Button* loadBgBtn = nullptr;
    engine::Button* mailBtn = nullptr;
    engine::Button* photoBtn = nullptr;
    engine::Button* penBtn = nullptr;
    engine::Button* drawBtn = nullptr;
    engine::Button* stickerBtn = nullptr;
    engine::Button* eraserBtn = nullptr;
    engine::Button* eraseAllBtn = nullptr;
    ColorObj* colorObj = nullptr;
    engine::Quad* qd = nullptr;

    engine::ListenerScope _input;
    engine::Loader _photoLoader;
};

}  // namespace objects
