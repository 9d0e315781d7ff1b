/*
 * Sets up a decoration panel by handing DecoMenu fixed numbers and eight points, adding no drawing
 * code.
 */
#include "objects/MenuObj7.h"

namespace objects {

MenuObj7::MenuObj7(engine::Context& context, screens::InGame& inGame)
    : DecoMenu(context, inGame, 60, {3, 5, 6},
               {{253, 159}, {186, 208}, {266, 201}, {186, 281}, {269, 276}, {180, 358}, {268, 351}, {187, 415}}) {}

MenuObj7::~MenuObj7() = default;

}  // namespace objects
