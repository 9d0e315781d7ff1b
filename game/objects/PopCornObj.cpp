/*
 * Builds the popcorn dish as a stack of layers and handles the one decoration that is its own, the
 * container. The layers are made once, when the object first reaches the stage, so init and
 * setDeco may only be called after that. A container choice changes the frame of the front layer;
 * every other name goes to DishBase.
 */
#include "objects/PopCornObj.h"

#include "Assets.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/runtime/Context.h"

namespace objects {

PopCornObj::PopCornObj(engine::Context& context, screens::InGame& /*inGame*/) : DishBase(context) {
    onFirstAddedToStage([this] { drawScreen(); });
}

PopCornObj::~PopCornObj() = default;

void PopCornObj::drawScreen() {
    using engine::Label;
    auto& deco = Assets::getDeco();

    containerB = make<engine::Image>(Label("containerB"), Assets::frame(deco, "deco0_10000"));
    containerB->setPosition(102, 294);
    containerB->setTouchable(false);

    makeRenderImg();

    auto* layer = makeDecoObj();
    corn = layer->make<engine::Image>(Label("corn"), Assets::frame(deco, "popCorn0000"));
    corn->setPosition(91, 155);
    corn->setTouchable(false);

    // Paused because its frames are the containers to choose from, not steps of an animation.
    containerF = make<engine::MovieClip>(Label("containerF"), Assets::frames(deco, "deco0_0", CONTAINERS));
    containerF->pause();
    containerF->setPosition(102, 320);
    containerF->setTouchable(false);

    makeFood();
    setVisible(false);
}

void PopCornObj::init() { resetBase(); }

void PopCornObj::setDeco(const std::string& name, int index) {
    if (name != "deco0") {
        DishBase::setDeco(name, index);
        return;
    }
    // With all 13 frames loaded, 0 to 12 pass; any other index is logged, keeps the current
    // container and plays no sound.
    if (index < 0 || index >= containerF->numFrames()) {
        _context.log.warn("popcorn: no container " + std::to_string(index));
        return;
    }
    containerF->setCurrentFrame(index);
    decoSound();
}

}  // namespace objects
