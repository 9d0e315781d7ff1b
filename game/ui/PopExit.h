#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Singleton.h"
#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"

namespace engine {
struct Context;
class Image;
class PictureLoader;
class Quad;
}  // namespace engine
class Main;

namespace ui {

/// The exit confirmation of the back key, on the overlay (device pixels, centred on the screen): quit or
/// cancel, the exit banner ad in the middle and four icons of the publisher's other games. Designed for a
/// 480-pixel side and scaled to the screen. Owned by the overlay once Main places it (adopt()).
class PopExit : public engine::Sprite, public PlacedSingleton<PopExit> {
public:
    static constexpr int MAX_ICONS = 8;
    static constexpr int SHOWN_ICONS = 4;
    /// Retries of an icon whose picture failed to load.
    static constexpr int MAX_RETRIES = 5;
    /// An icon's cell in the row; a larger picture is shrunk into it.
    static constexpr int ICON_CELL = 100;

    /// One promoted game's icon: its picture loads into `loader` (a sprite drawn at 0.9).
    struct IconSlot {
        engine::Sprite* loader = nullptr;
        std::string path;
        int retry = 0;
        std::string code;
        std::string link;
        std::unique_ptr<engine::PictureLoader> request;
    };

    /// Throws std::runtime_error("인스턴스 생성 오류") when an instance already exists.
    PopExit();
    ~PopExit() override;

    void bind(engine::Context& context) { _context = &context; }
    void setMain(Main* main) { _main = main; }
    /// Opens the pop-up, or closes it when it is open.
    void init();
    /// The server's `admob_exit_house` rows ("thumbnail", "code", "url"); up to eight are kept. A row that is
    /// not an object, or names no thumbnail, gets no slot.
    void loadIcon(const nlohmann::json& list);
    /// Ends the application at once.
    void exitFunc();

    bool isOpen() const { return _open; }
    float dScale() const { return _dScale; }
    /// The icon slots in their current (shuffled) order; the first four show.
    const std::vector<std::unique_ptr<IconSlot>>& icons() const { return _icons; }
    const char* className() const override { return "PopExit"; }

private:
    void drawScreen();
    void loadSlot(IconSlot& slot);
    void close();

    engine::Context* _context = nullptr;
    Main* _main = nullptr;
    bool _built = false;
    bool _open = false;
    float _dScale = 1;
    std::vector<std::unique_ptr<IconSlot>> _icons;
    engine::ListenerScope _buttons;
    engine::ListenerScope _iconInput;

    engine::Quad* dim = nullptr;
    engine::Image* exitBg = nullptr;
    engine::Image* exitOk = nullptr;
    engine::Image* exitCancel = nullptr;
};

}  // namespace ui
