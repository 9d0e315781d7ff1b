/*
 * Builds the omelet dish in layers, back to front, and switches its sauce and plate. drawScreen
 * creates the pictures once; init and setDeco change them, so both must come after it. Decorations
 * other than these two are left to DishBase.
 */
#include "objects/EggObj.h"

#include "Assets.h"
#include "engine/display/Image.h"

namespace objects {

EggObj::EggObj(engine::Context& context, screens::InGame& /*inGame*/) : DishBase(context) {
    onFirstAddedToStage([this] { drawScreen(); });
}

EggObj::~EggObj() = default;

void EggObj::drawScreen() {
    using engine::Label;
    auto& deco = Assets::getDeco();
    auto& plates = Assets::getAtlas4();

    containerB = make<engine::Image>(Label("containerB"), Assets::frame(plates, "containerB00000"));
    containerB->setPosition(posB[0].x, posB[0].y);
    containerB->setTouchable(false);

    makeRenderImg();

    auto* layer = makeDecoObj();
    egg = layer->make<engine::Image>(Label("egg"), Assets::frame(deco, "egg0000"));
    egg->setPosition(65, 200);
    egg->setTouchable(false);
    sauce = layer->make<engine::Image>(Label("sauce"), Assets::frame(deco, "sauce20000"));
    sauce->setPosition(120, 215);
    sauce->setTouchable(false);

    // Added after the decoration layer, so it covers the egg and the sauce where they overlap. It
    // gets no position here, since plate 0 has no front.
    containerF = make<engine::Image>(Label("containerF"), Assets::frame(plates, "containerF60000"));
    containerF->setTouchable(false);

    makeFood();

    spoon = make<engine::Image>(Label("spoon"), Assets::frame(deco, "spoon0000"));
    spoon->setPosition(-10, 450);
    spoon->setTouchable(false);
    setVisible(false);
}

void EggObj::init() {
    // The egg and the spoon need no reset: setDeco here changes only the sauce and the plate.
    resetBase();
    sauce->setVisible(false);
    resetPlate(*containerB, *containerF, posB);
}

void EggObj::setDeco(const std::string& name, int index) {
    if (name == "deco6")
        applySauce(*sauce, index);
    else if (name == "deco8")
        applyPlate(*containerB, *containerF, posB, posF, index);
    else
        DishBase::setDeco(name, index);
}

}  // namespace objects
