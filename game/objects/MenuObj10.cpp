/*
 * Configures DecoMenu with seven numbers and seven positions, and leaves the rest of the work to
 * that base class.
 */
#include "objects/MenuObj10.h"

namespace objects {

MenuObj10::MenuObj10(engine::Context& context, screens::InGame& inGame)
    : DecoMenu(context, inGame, 5, {8, 6, 1, 7, 2, 3, 4},
               {{330, 257}, {266, 282}, {303, 233}, {184, 274}, {275, 190}, {110, 223}, {240, 163}}) {}

MenuObj10::~MenuObj10() = default;

}  // namespace objects
