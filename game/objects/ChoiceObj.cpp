/*
 * Builds four cards on the first adding to stage, slides them in on init and reports the pressed
 * one to the game screen. Presses are accepted only between the end of the slide and the first
 * choice, and _input holds the handlers for that span.
 */
#include "objects/ChoiceObj.h"

#include <string>

#include "Assets.h"
#include "Main.h"
#include "engine/anim/Timeline.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextureAtlas.h"
#include "engine/runtime/Context.h"
#include "manager/SoundMgr.h"
#include "screens/InGame.h"

namespace objects {

ChoiceObj::ChoiceObj(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

ChoiceObj::~ChoiceObj() = default;

void ChoiceObj::drawScreen() {
    using engine::Label;
    auto& atlas = Assets::getBg();
    const char* picName[CARDS] = {"mPic00000", "mPic10000", "mPic20000", "mPic30000"};
    const char* txtPrefix[CARDS] = {"mTxt0", "mTxt1", "mTxt2", "mTxt3"};
    for (int i = 0; i < CARDS; ++i) {
        card[i] = make<engine::Sprite>(Label("card", i));
        card[i]->setName(std::to_string(i));
        // Even cards start on the left, odd ones on the right: card 2 starts at x -565, y 25 + 2 *
        // 185 = 395.
        card[i]->setPosition(startX(i), cardY(i));
        pic[i] = card[i]->make<engine::Image>(Label("pic", i), Assets::frame(atlas, picName[i]));
        txt[i] = card[i]->make<engine::MovieClip>(Label("txt", i), Assets::frames(atlas, txtPrefix[i], 2));
        txt[i]->pause();
        txt[i]->setPosition(25, 18);
        txt[i]->setCurrentFrame(Main::LANG == "ko" ? 0 : 1);
    }
    setVisible(false);
}

void ChoiceObj::init() {
    setVisible(true);
    _input.clear();
    engine::Timeline tl(_context.juggler, *this);
    for (int i = 0; i < CARDS; ++i) {
        // Undoes the slight enlargement that choose gave the card picked last time.
        card[i]->setScale(1);
        card[i]->setX(startX(i));
        tl.tween(*card[i], SLIDE).to(engine::TweenProp::X, HOME_X);
    }
    // Handlers are attached only once the slide time is over, so a card cannot be picked while it
    // is still moving in.
    tl.at(SLIDE, [this] {
        for (int i = 0; i < CARDS; ++i) _input.onPress(*card[i], [this, i] { choose(i); });
    });
}

void ChoiceObj::choose(int i) {
    // Drops the handlers of all four cards at once, so a second press during the half-second wait
    // cannot select another one.
    _input.clear();
    card[i]->setScale(1.01f);
    engine::Timeline(_context.juggler, *this).at(CHOSEN, [this, i] { _inGame.select(i); });
    manager::SoundMgr::getInstance().playSound(0);
}

void ChoiceObj::destroy() {
    setVisible(false);
    _input.clear();
}

}  // namespace objects
