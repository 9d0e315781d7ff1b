#pragma once
#include <memory>

#include <nlohmann/json.hpp>

#include "Singleton.h"
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
}
class Main;

namespace ui {

/// The exit confirmation of the back key, on the overlay. Owned by the overlay once Main places it
/// (adopt()). This build only tracks whether it is open; its art and icons come with the ads.
class PopExit : public engine::Sprite, public PlacedSingleton<PopExit> {
public:
    /// Throws std::runtime_error("인스턴스 생성 오류") when an instance already exists.
    PopExit();

    void bind(engine::Context& context) { _context = &context; }
    void setMain(Main* main) { _main = main; }
    /// Opens the pop-up, or closes it when it is open.
    void init();
    void loadIcon(const nlohmann::json& list);
    /// Ends the application at once.
    void exitFunc();

    bool isOpen() const { return _open; }
    const char* className() const override { return "PopExit"; }

private:
    engine::Context* _context = nullptr;
    Main* _main = nullptr;
    bool _open = false;
};

}  // namespace ui
