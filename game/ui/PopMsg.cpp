#include "ui/PopMsg.h"

#include "Main.h"
#include "engine/core/Trace.h"
#include "engine/runtime/Context.h"

namespace ui {

PopMsg::PopMsg(engine::Context& context, Main& main) : _context(context), _main(main) { setVisible(false); }

void PopMsg::init(const std::string& code, const nlohmann::json&) {
    _code = code;
    _context.trace.write("popup", {{"code", code}});
    _main.touchableGame(false);
    setVisible(true);
}

}  // namespace ui
