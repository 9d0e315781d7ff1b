#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"

namespace engine {
struct Context;
class Button;
class Image;
class Quad;
class TextField;
class TextInput;
}  // namespace engine
class Main;

namespace ui {

/// One of the game's fixed messages (network errors, update request, ranking), in the player's language,
/// on the overlay. Designed for a 480-pixel-wide screen and scaled by screen width / 480.
class PopMsg : public engine::Sprite {
public:
    /// Characters the ranking ID field takes.
    static constexpr int ID_MAX_CHARS = 12;
    static constexpr const char* STORE_NAME = "oru.minigame";

    PopMsg(engine::Context& context, Main& main);

    /// Opens the message of `code`; `data` is the rank for "end_rank".
    void init(const std::string& code, const nlohmann::json& data = {});

    /// The text of `code` in `lang` ("ko" or other), with `data` filled in where the message has one.
    static std::string messageFor(const std::string& code, const std::string& lang, const nlohmann::json& data = {});

    const std::string& code() const { return _code; }
    bool isOpen() const { return visible(); }
    float dScale() const { return _dScale; }
    const char* className() const override { return "PopMsg"; }

private:
    void drawScreen();
    void setLayout(bool twoButtons);
    void onOk();
    void onCancel();
    void close();
    void listen();
    void stopListening();

    engine::Context& _context;
    Main& _main;
    std::string _code;
    float _dScale = 1;
    engine::ListenerScope _buttons;

    engine::Quad* dim = nullptr;
    engine::Image* bg = nullptr;
    engine::TextField* msgTxt = nullptr;
    engine::TextInput* inputTxt = nullptr;
    engine::Button* okBtn = nullptr;
    engine::Button* cancelBtn = nullptr;
};

}  // namespace ui
