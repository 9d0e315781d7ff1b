/*
 * Assembles a dish from a stick, the base class's render image, hotdog and sauce pictures on the
 * decoration layer, and the base class's food; it handles the sauce itself and leaves other
 * decorations to DishBase. The pictures are made on first joining the stage, so init() and
 * setDeco() must come after that.
 */
#include "objects/HotdogObj.h"

#include "Assets.h"
#include "engine/display/Image.h"

namespace objects {

HotdogObj::HotdogObj(engine::Context& context, screens::InGame& /*inGame*/) : DishBase(context) {
    onFirstAddedToStage([this] { drawScreen(); });
}

HotdogObj::~HotdogObj() = default;

void HotdogObj::drawScreen() {
    using engine::Label;
    auto& deco = Assets::getDeco();

    stick = make<engine::Image>(Label("stick"), Assets::frame(deco, "stick0000"));
    stick->setPosition(227, 300);
    stick->setTouchable(false);

    makeRenderImg();

    auto* layer = makeDecoObj();
    hotdog = layer->make<engine::Image>(Label("hotdog"), Assets::frame(deco, "hotdog0000"));
    hotdog->setPosition(149, 155);
    hotdog->setTouchable(false);
    sauce = layer->make<engine::Image>(Label("sauce"), Assets::frame(deco, "sauce0000"));
    sauce->setPosition(190, 200);
    sauce->setTouchable(false);

    makeFood();
    setVisible(false);
}

void HotdogObj::init() {
    resetBase();
    sauce->setVisible(false);
}

void HotdogObj::setDeco(const std::string& name, int index) {
    if (name == "deco6")
        applySauce(*sauce, index);
    else
        DishBase::setDeco(name, index);
}

}  // namespace objects
