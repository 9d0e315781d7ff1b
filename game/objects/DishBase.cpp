/*
 * Turns decoration choices into pictures on a dish, then turns the finished decoration into one
 * bitmap that can be eaten. A choice enters through setDeco and becomes either the single side
 * food or a new draggable item in the decoration layer. rendering stamps that layer into the
 * render texture and hides it, after which bite erases from the texture wherever a touch lands.
 * The make functions have to run before resetBase or any choice, because the layer pointers are
 * null until then and are used unchecked.
 */
#include "objects/DishBase.h"

#include <cmath>

#include "Assets.h"
#include "engine/anim/Timeline.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/TextureAtlas.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Context.h"
#include "manager/SoundMgr.h"

namespace objects {

namespace {
constexpr int kDecoSound = 4;
constexpr float kStageWidth = 480;
constexpr float kStageHeight = 800;
constexpr engine::Point kLooseStart = {200, 200};
constexpr engine::Point kFoodStart = {320, 470};
constexpr double kSauceFade = 1.0;
constexpr int kFirstPlateWithFront = 6;

// The size is taken again after the swap, so the image follows the new texture instead of keeping
// the old one's dimensions.
void takeTexture(engine::Image& image, std::shared_ptr<engine::Texture> texture) {
    image.setTexture(std::move(texture));
    image.readjustSize();
}
}  // namespace

DishBase::DishBase(engine::Context& context) : _context(context) {}

DishBase::~DishBase() = default;

void DishBase::makeRenderImg() {
    renderTexture =
        std::make_unique<engine::RenderTexture>(int(kStageWidth), int(kStageHeight), _context.renderer, "dishPicture");
    renderImg = make<engine::Image>(engine::Label("renderImg"), renderTexture->texture());

    // The bite stamp is not a child of the dish: it is held here and drawn into the render
    // texture. Its pivot is its middle, so a bite is centred on the touch, and the Erase blend
    // mode makes drawing it remove pixels.
    eat = std::make_unique<engine::Image>(Assets::frame(Assets::getAtlas(), "eat0000"));
    eat->setLabel("eat");
    eat->setPivot(eat->width() / 2, eat->height() / 2);
    eat->setBlendMode(engine::BlendMode::Erase);
}

engine::Sprite* DishBase::makeDecoObj() {
    decoObj = make<engine::Sprite>(engine::Label("decoObj"));
    return decoObj;
}

void DishBase::makeFood() {
    food = make<engine::Image>(engine::Label("food"), Assets::frame(Assets::getDeco(), "deco3_00000"));
    food->setPosition(kFoodStart.x, kFoodStart.y);
    food->setTouchable(false);
}

void DishBase::decoSound() { manager::SoundMgr::getInstance().playSound(kDecoSound); }

void DishBase::resetBase() {
    setVisible(true);
    food->setVisible(false);
    decoObj->setVisible(true);
    renderTexture->clear();
    renderImg->setAlpha(0);  // nothing baked yet: still takes touches, but costs no draw call between the layers
}

void DishBase::setDeco(const std::string& name, int index) {
    if (name == "deco3")
        setFood(index);
    else
        addLoose(name, index);
}

void DishBase::setFood(int index) {
    if (index < 0 || index >= int(posArr.size())) {
        _context.log.warn("dish: no side food " + std::to_string(index));
        return;
    }
    // The item number is followed by a four-digit frame number: index 3 gives "deco3_30000",
    // placed at posArr[3], which is (290, 490). The texture is looked up before anything changes,
    // so a missing picture leaves the current side food as it was.
    auto texture = Assets::getDeco().getTexture("deco3_" + std::to_string(index) + "0000");
    if (!texture) {
        _context.log.warn("dish: side food " + std::to_string(index) + " has no picture");
        return;
    }
    food->setVisible(true);
    takeTexture(*food, std::move(texture));
    food->setPosition(posArr[size_t(index)].x, posArr[size_t(index)].y);
    decoSound();
}

void DishBase::addLoose(const std::string& name, int index) {
    auto texture = Assets::getDeco().getTexture(name + "_" + std::to_string(index) + "0000");
    if (!texture) {
        _context.log.warn("dish: no decoration " + name + " item " + std::to_string(index));
        return;
    }
    // The label number is the count of items so far, so the first item after a bake is 0 again.
    // Items start at the same spot, and the same choice made twice gives two separate items.
    auto* item = decoObj->make<engine::Image>(engine::Label("vDeco", int(vDeco.size())), std::move(texture));
    item->setPosition(kLooseStart.x, kLooseStart.y);
    vDeco.push_back(item);
    // A touch first raises the item above its siblings, then each move adds the finger's movement,
    // so the item does not jump to the finger. The handler keeps a raw pointer to the item and
    // must be dropped before the item goes.
    _decoInput.onDrag(*item, this, [this, item](const engine::Drag& d) {
        if (d.phase == engine::TouchPhase::Began)
            decoObj->setChildIndex(item, decoObj->numChildren() - 1);
        else if (d.phase == engine::TouchPhase::Moved)
            item->setPosition(item->x() + d.movement.x, item->y() + d.movement.y);
    });
    decoSound();
}

// The sauce must be a child of decoObj, as its index is changed there. It starts transparent and
// is raised above the items placed so far; items added later lie over it.
void DishBase::applySauce(engine::Image& sauce, int index) {
    if (index < 0 || index >= int(colorArr.size())) {
        _context.log.warn("dish: no sauce " + std::to_string(index));
        return;
    }
    sauce.setVisible(true);
    sauce.setAlpha(0);
    sauce.setColor(colorArr[size_t(index)]);
    decoObj->setChildIndex(&sauce, decoObj->numChildren() - 1);
    engine::Timeline tl(_context.juggler, *this);
    tl.removeTweens(sauce);  // a fade still running would otherwise write its opacity before the new one starts
    tl.tween(sauce, kSauceFade).fadeTo(1);
}

void DishBase::applyPlate(engine::Image& back, engine::Image& front, const PlatePositions& posB,
                          const PlatePositions& posF, int index) {
    if (index < 0 || index >= int(posB.size())) {
        _context.log.warn("dish: no plate " + std::to_string(index));
        return;
    }
    auto& atlas = Assets::getAtlas4();
    auto backTexture = atlas.getTexture("containerB" + std::to_string(index) + "0000");
    // Plates 0 to 5 have no front, so none is looked up; for 6 to 14 a missing front refuses the
    // whole plate. Both lookups precede the first change, so a refused plate leaves the old one
    // complete.
    auto frontTexture =
        index >= kFirstPlateWithFront ? atlas.getTexture("containerF" + std::to_string(index) + "0000") : nullptr;
    if (!backTexture || (index >= kFirstPlateWithFront && !frontTexture)) {
        _context.log.warn("dish: plate " + std::to_string(index) + " has no picture");
        return;
    }
    back.setVisible(true);
    takeTexture(back, std::move(backTexture));
    back.setPosition(posB[size_t(index)].x, posB[size_t(index)].y);
    if (frontTexture) {
        front.setVisible(true);
        takeTexture(front, std::move(frontTexture));
        front.setPosition(posF[size_t(index)].x, posF[size_t(index)].y);
    } else {
        front.setVisible(false);
    }
    decoSound();
}

void DishBase::resetPlate(engine::Image& back, engine::Image& front, const PlatePositions& posB) {
    takeTexture(back, Assets::frame(Assets::getAtlas4(), "containerB00000"));
    back.setPosition(posB[0].x, posB[0].y);
    front.setVisible(false);
}

void DishBase::destroyEvent() { _decoInput.clear(); }

// The drag handlers go first because they point at the items removed below. The layer must still
// be filled and visible when it is drawn; after that the texture holds its picture, and the items
// can leave.
void DishBase::rendering() {
    destroyEvent();
    renderTexture->draw(*decoObj);
    renderImg->setAlpha(1);
    for (auto* item : vDeco) decoObj->removeChild(item);
    vDeco.clear();
    decoObj->setVisible(false);
}

void DishBase::setMoveEvent() {
    // Clearing first keeps a repeated call from adding a second handler, which would bite and
    // sound twice per touch.
    _eatInput.clear();
    _eatInput.onTouch(*renderImg, engine::TouchPhase::Began, [this](const engine::Touch& t) {
        bite({t.globalX, t.globalY});
    });
}

void DishBase::removeMoveEvent() { _eatInput.clear(); }

void DishBase::bite(engine::Point stagePoint) {
    // The touch comes in stage coordinates, while the stamp is placed in those of the picture, so
    // bites still land under the finger if the dish is moved or scaled.
    const engine::Point p = renderImg->globalToLocal(stagePoint);
    eat->setPosition(p.x, p.y);
    renderTexture->draw(*eat);
    decoSound();
}

}  // namespace objects
