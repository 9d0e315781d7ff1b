#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/display/Sprite.h"

namespace engine {
struct Context;
}
class Main;

namespace ui {

/// One of the fixed messages of the game (network errors, update request, ranking), on the overlay.
class PopMsg : public engine::Sprite {
public:
    PopMsg(engine::Context& context, Main& main);

    void init(const std::string& code, const nlohmann::json& data = {});
    const std::string& code() const { return _code; }
    bool isOpen() const { return visible(); }
    const char* className() const override { return "PopMsg"; }

private:
    engine::Context& _context;
    Main& _main;
    std::string _code;
};

}  // namespace ui
