/*
 * Builds a speech bubble, a picture beside it and a two-language text clip inside one container,
 * then slides that container in and out with a vertical tween. The parts are created when the
 * object first joins the stage, so show() and hide() rely on that having happened.
 */
#include "objects/GuideObj.h"

#include "Assets.h"
#include "Main.h"
#include "engine/anim/Timeline.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextureAtlas.h"
#include "engine/runtime/Context.h"

namespace objects {

GuideObj::GuideObj(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

GuideObj::~GuideObj() = default;

void GuideObj::drawScreen() {
    using engine::Label;
    auto& atlas = Assets::getBg();
    con = make<engine::Sprite>(Label("con"));
    pomi = con->make<engine::Image>(Label("pomi"), Assets::frame(atlas, "guidePomi0000"));
    pomi->setPosition(10, 0);
    pomi->setTouchable(false);
    // The bubble and its text take touches so that a tap on them reaches nothing underneath.
    bubble = con->make<engine::Image>(Label("bubble"), Assets::frame(atlas, "guideBubble0000"));
    bubble->setPosition(190, 40);
    txt = con->make<engine::MovieClip>(Label("txt"), Assets::frames(atlas, "guideTxt", 2));
    txt->pause();
    txt->setPosition(238, 65);
    setVisible(false);
}

void GuideObj::show(int index) {
    setVisible(true);
    _index = index;
    // The clip holds the two languages in pairs: message 1 is frame 2 for "ko" and frame 3 for any
    // other language.
    txt->setCurrentFrame(Main::LANG == "ko" ? index * 2 : index * 2 + 1);
    con->setY(AWAY_Y);
    engine::Timeline(_context.juggler, *this).tween(*con, SLIDE).to(engine::TweenProp::Y, 0);
}

void GuideObj::hide() {
    con->setY(0);
    engine::Timeline(_context.juggler, *this).tween(*con, SLIDE).to(engine::TweenProp::Y, AWAY_Y);
}

}  // namespace objects
