#include "ui/PopExit.h"

#include <stdexcept>

#include "Main.h"
#include "engine/core/Trace.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Context.h"
#include "engine/runtime/RuntimeControl.h"

namespace ui {

namespace {
PopExit* instance = nullptr;
std::unique_ptr<PopExit>& unplaced() {
    static std::unique_ptr<PopExit> held;
    return held;
}
}  // namespace

PopExit& PopExit::getInstance() {
    if (!instance) unplaced() = std::make_unique<PopExit>();
    return *instance;
}

std::unique_ptr<PopExit> PopExit::adopt() {
    getInstance();
    return std::move(unplaced());
}

PopExit::PopExit() {
    if (instance) throw std::runtime_error("인스턴스 생성 오류");
    instance = this;
    setLabel("popExit");
    setVisible(false);
}

PopExit::~PopExit() {
    if (instance == this) instance = nullptr;
}

void PopExit::init() {
    _open = !_open;
    setVisible(_open);
    if (_main) _main->touchableGame(!_open);
    if (_context && _open) _context->trace.write("popup", {{"code", "exit"}});
}

void PopExit::loadIcon(const nlohmann::json&) {}

void PopExit::exitFunc() {
    if (!_context) return;
    _context->platform.requestExit();
    _context->runtime.quit();
}

}  // namespace ui
