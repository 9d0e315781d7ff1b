#include "ui/PopLoading.h"

namespace ui {

PopLoading::PopLoading(engine::Context& context) : _context(context) { setVisible(false); }

void PopLoading::init() { setVisible(true); }

void PopLoading::destroy() { setVisible(false); }

}  // namespace ui
