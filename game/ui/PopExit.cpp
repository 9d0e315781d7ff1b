#include "ui/PopExit.h"

#include "Main.h"
#include "engine/core/Trace.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Context.h"
#include "engine/runtime/RuntimeControl.h"

namespace ui {

PopExit::PopExit() {
    setLabel("popExit");
    setVisible(false);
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
