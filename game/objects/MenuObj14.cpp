/*
 * Feeds fixed constructor arguments to DecoMenu and adds no behaviour here.
 */
#include "objects/MenuObj14.h"

namespace objects {

MenuObj14::MenuObj14(engine::Context& context, screens::InGame& inGame)
    : DecoMenu(context, inGame, 5, {8, 1, 2, 7, 4, 3}, {}) {}

MenuObj14::~MenuObj14() = default;

}  // namespace objects
