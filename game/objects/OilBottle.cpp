/*
 * Schedules one pour on the caller's timeline and returns at once: tilt, drops, oil film and boil,
 * then the two callbacks that let the scene go on. It keeps no state between pours.
 */
#include "objects/OilBottle.h"

#include "engine/anim/Timeline.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "manager/SoundMgr.h"
#include "objects/FrypanObj.h"
#include "objects/GameSound.h"

namespace objects {

void OilBottle::pour(const engine::Timeline& tl, int sizzles, std::function<void()> sendAway,
                     std::function<void()> next) const {
    // The steps hold the pictures, not this: a bottle is a view made on the spot by its scene.
    engine::Image* bottle = &_bottle;
    engine::MovieClip* drop = &_drop;
    FrypanObj* pan = &_pan;
    // The timeline is captured by value because the step starts its tween after pour has returned.
    tl.at(0, [tl, bottle] { tl.tween(*bottle, 0.3).rotateToDegrees(-100); });
    for (double t : {0.6, 1.2, 1.8})
        tl.at(t, [tl, drop] {
            drop->setVisible(true);
            drop->setY(DROP_TY);
            drop->stop();
            drop->play();
            // Falls from 187 to 187 + 130 = 317.
            tl.tween(*drop, 1).to(engine::TweenProp::Y, DROP_TY + DROP_FALL);
            manager::SoundMgr::getInstance().playSound(GameSound::OIL_DRIP);
        });
    tl.at(1, [pan, sizzles] {
        pan->act("oil");
        manager::SoundMgr::getInstance().playSound(GameSound::SIZZLE, sizzles);
    });
    // The delay sets the order, not the place in the code: the tilt back below starts 0.1 s
    // earlier.
    tl.at(2.5, [pan] { pan->act("boil"); });
    tl.at(2.4, [tl, bottle] { tl.tween(*bottle, 0.3).rotateToDegrees(0); });
    tl.at(2.7, std::move(sendAway));
    tl.at(2.9, std::move(next));
}

}  // namespace objects
