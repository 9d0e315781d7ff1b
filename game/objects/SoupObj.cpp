/*
 * Builds the soup dish and keeps its taste and its plate. The taste is the current frame of the
 * vegetable clip, which is its only record here, and the plate is a pair of back and front images
 * placed from the tables posB and posF. The layers are made on first reaching the stage, and both
 * forms of init need them.
 */
#include "objects/SoupObj.h"

#include "Assets.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"

namespace objects {

SoupObj::SoupObj(engine::Context& context, screens::InGame& /*inGame*/) : DishBase(context) {
    onFirstAddedToStage([this] { drawScreen(); });
}

SoupObj::~SoupObj() = default;

void SoupObj::drawScreen() {
    using engine::Label;
    auto& deco = Assets::getDeco();
    auto& plates = Assets::getAtlas4();

    containerB = make<engine::Image>(Label("containerB"), Assets::frame(plates, "containerB00000"));
    containerB->setPosition(posB[0].x, posB[0].y);
    containerB->setTouchable(false);

    makeRenderImg();

    auto* layer = makeDecoObj();
    soup = layer->make<engine::Image>(Label("soup"), Assets::frame(deco, "soup0000"));
    soup->setPosition(57, 280);
    soup->setTouchable(false);
    // One frame per taste, paused so that it shows the chosen vegetable.
    vegetable = layer->make<engine::MovieClip>(Label("vegetable"), Assets::frames(deco, "vegetable", 3));
    vegetable->pause();
    vegetable->setPosition(150, 295);
    vegetable->setTouchable(false);

    containerF = make<engine::Image>(Label("containerF"), Assets::frame(plates, "containerF60000"));
    containerF->setTouchable(false);

    makeFood();

    spoon = make<engine::Image>(Label("spoon"), Assets::frame(deco, "spoon0000"));
    spoon->setPosition(-10, 450);
    spoon->setTouchable(false);
    setVisible(false);
}

// Reads the taste back from the vegetable's frame; before any choice that is the clip's starting
// frame.
void SoupObj::init() { init(vegetable->currentFrame()); }

void SoupObj::init(int taste) {
    resetBase();
    vegetable->setCurrentFrame(taste);
    // Returns to the first plate, so a plate chosen in an earlier game does not carry over.
    resetPlate(*containerB, *containerF, posB);
}

void SoupObj::setDeco(const std::string& name, int index) {
    if (name == "deco8")
        applyPlate(*containerB, *containerF, posB, posF, index);
    else
        DishBase::setDeco(name, index);
}

}  // namespace objects
