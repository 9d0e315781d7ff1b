/*
 * Configures DecoMenu through constructor arguments alone; no behaviour is added here.
 */
#include "objects/MenuObj2.h"

namespace objects {

MenuObj2::MenuObj2(engine::Context& context, screens::InGame& inGame)
    : DecoMenu(context, inGame, 10, {0, 1, 2, 3, 4}, {}) {}

MenuObj2::~MenuObj2() = default;

}  // namespace objects
