/*
 * Runs a cutting-board scene as a chain of steps, each started by the end of the one before.
 * `init` puts out the knife and the onion; knife strokes reach `cut`, which counts them, and
 * `chkFinish` moves on to chopping, to the choice of taste or to the end of the scene. A chosen
 * potato takes a detour through the peeler, whose strokes erase a skin canvas until enough cells
 * are marked. `_kind`, `_step` and `_cutCnt` say where the chain stands, and `showFood` sets all
 * three, so a new food or step has to start there. The display objects are built once and reused
 * by each `init`.
 */
#include "objects/MenuObj11.h"

#include <cmath>
#include <string>

#include "Assets.h"
#include "com/oru/util/ScrollSprite.h"
#include "engine/anim/Timeline.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/TextureAtlas.h"
#include "engine/events/TouchEvent.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Context.h"
#include "manager/SoundMgr.h"
#include "objects/GameSound.h"
#include "objects/Props.h"
#include "screens/InGame.h"

namespace objects {

using engine::Label;
using engine::TweenProp;

namespace {
struct Home {
    float tx, ty;
};
// Indexed like `vVegetable`. The onion and the potato turn about their middle, so their homes are
// centre points, while the other entries place a picture that has no pivot set here.
constexpr Home kHome[MenuObj11::FOODS] = {{223, 373}, {190, 350}, {225, 399}, {130, 325}, {150, 330}};
constexpr float kDropFrom = 100;  // a vegetable falls onto the board from this far above its home
constexpr double kDrop = 0.3;
constexpr double kTurn = 0.5;
constexpr double kLineAfter = 0.5;
constexpr float kClipTop = 240, kClipWidth = 400, kClipHeight = 300;
// With a clip 400 wide, its right edge ends up 20 to the right of the line: for a line at 224 the
// clip runs from -156 to 244.
constexpr float kClipPastLine = 380;  // the clip's left edge lies this far left of the line after a piece
constexpr float kClipGone = -500;
constexpr float kLineAway = 100;
constexpr float kPeelerX = 230, kPeelerY = 410;
constexpr float kCellLeft = 15, kCellTop = 10, kCellSize = 20;

/// Where the cut line starts and how far it moves left per cut, by vegetable and step; the chop's pieces
/// are drawn at (pieceX − pieceStep · c, pieceY) for the c-th cut.
struct CutRow {
    float lineX, lineY, lineStep;
    const char* piece;  // null: the whole vegetable shows its next frame instead
    float pieceX, pieceStep, pieceY;
};
// Rows follow the food indexes and columns the steps. The number of cuts is kept in `cutArr`, and
// a step with 0 cuts there has an empty entry here. For example, the onion is sliced with the line
// at 245, 222, 199, 176 and 153.
constexpr CutRow kCuts[MenuObj11::FOODS][2] = {
    {{245, 345, -23, nullptr, 0, 0, 0}, {224, 335, -32, "pOnion0000", 260, 36, 340}},
    {{0, 0, 0, nullptr, 0, 0, 0}, {240, 335, -16, "pMushroom0000", 270, 22, 360}},
    {{250, 340, -25, nullptr, 0, 0, 0}, {230, 340, -28, "pPotato", 270, 32, 330}},
    {{0, 0, 0, nullptr, 0, 0, 0}, {230, 335, -32, "pBroccoli", 275, 35, 340}},
    {{0, 0, 0, nullptr, 0, 0, 0}, {0, 0, 0, nullptr, 0, 0, 0}},
};
/// The potato's and broccoli's pieces differ per cut ("pPotato20000"); the others repeat one picture.
std::string pieceFrame(int kind, int c) {
    // The row must name a piece, since a string cannot be built from null; `cut` checks this
    // first. Cuts count from 0, so the potato's third piece is "pPotato20000".
    const std::string base = kCuts[kind][1].piece;
    return kind == MenuObj11::POTATO || kind == MenuObj11::BROCCOLI ? base + std::to_string(c) + "0000" : base;
}

// Rounds down to whole units, so a picture of odd size does not get a pivot at half a unit.
void centrePivot(engine::Image& image) {
    image.setPivot(std::floor(image.imageWidth() / 2), std::floor(image.imageHeight() / 2));
}
}  // namespace

MenuObj11::MenuObj11(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    // Until the panel first reaches the stage the child pointers are null and the canvases do not
    // exist, so `init` may only be called after that.
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj11::~MenuObj11() = default;

engine::Timeline MenuObj11::timeline() { return {_context.juggler, *this}; }

// Builds the children from back to front: pieces above the board, skin above the peeled potato,
// tools above the food. Changing the order of the `make` calls changes what covers what.
void MenuObj11::drawScreen() {
    auto& atlas2 = Assets::getAtlas2();

    cboard = make<engine::Image>(Label("cboard"), Assets::frame(atlas2, "cutBoard0000"));
    cboard->setPosition(0, 295);
    cboard->setTouchable(false);

    _pieces = std::make_unique<engine::RenderTexture>(800, 480, _context.renderer, "pieces");
    // The picture stays at the panel's origin, so positions drawn into the canvas are panel
    // positions as well.
    piecesImg = make<engine::Image>(Label("piecesImg"), _pieces->texture());
    piecesImg->setTouchable(false);
    // The first texture only gives the stamp something to start with; `drawPiece` replaces it
    // before each use.
    _piece = std::make_unique<engine::Image>(Assets::frame(atlas2, "pOnion0000"));

    mClip = make<engine::Sprite>(Label("mClip"));
    mClip->setTouchable(false);
    setClipLeft(0);
    onion = mClip->make<engine::MovieClip>(Label("onion"), Assets::frames(atlas2, "onion", 6));
    onion->pause();
    centrePivot(*onion);
    mushroom = mClip->make<engine::Image>(Label("mushroom"), Assets::frame(atlas2, "mushroom0000"));
    potato = mClip->make<engine::MovieClip>(Label("potato"), Assets::frames(atlas2, "potato", 6));
    potato->pause();
    centrePivot(*potato);
    broccoli = mClip->make<engine::Image>(Label("broccoli"), Assets::frame(atlas2, "broccoli0000"));

    potatoObj = make<engine::Sprite>(Label("potatoObj"));
    potatoObj->setTouchable(false);
    peeled = potatoObj->make<engine::Image>(Label("peeled"), Assets::frame(atlas2, "sPotato0001"));
    // The skin is drawn straight from its canvas, which holds the skin where it is left: the same picture
    // as the skin shown through a mask of the canvas, without the mask's stencil passes.
    _skinFill = std::make_unique<engine::Image>(Assets::frame(atlas2, "sPotato0000"));
    // Rounded up, so that a skin of fractional size still fits whole on its canvas.
    _skinCanvas = std::make_unique<engine::RenderTexture>(int(std::ceil(_skinFill->imageWidth())),
                                                          int(std::ceil(_skinFill->imageHeight())), _context.renderer,
                                                          "skinCanvas");
    skin = potatoObj->make<engine::Image>(Label("skin"), _skinCanvas->texture());
    // Lays a 6 by 6 grid of invisible cells over the potato; cell 8, for example, is column 2 of
    // row 1 and sits at (55, 30). Only their positions matter, because `peel` tests them by
    // arithmetic and not by touch.
    for (int i = 0; i < PEEL_CELLS; ++i) {
        auto* cell = potatoObj->make<engine::Quad>(Label("vHit", i), kCellSize, kCellSize);
        cell->setPosition(kCellLeft + float(i % PEEL_COLS) * kCellSize, kCellTop + float(i / PEEL_COLS) * kCellSize);
        cell->setAlpha(0);
        cell->setTouchable(false);
        vHit[size_t(i)] = cell;
    }
    _eraser = std::make_unique<engine::Quad>(ERASER_WIDTH, ERASER_HEIGHT);
    // The pivot in the middle makes the eraser's position its centre, which is what `peel` assumes
    // when it works out the same rectangle.
    _eraser->setPivot(ERASER_WIDTH / 2, ERASER_HEIGHT / 2);

    line = make<engine::Image>(Label("line"), Assets::frame(atlas2, "line0000"));
    line->setTouchable(false);

    peeler = make<engine::MovieClip>(Label("peeler"), Assets::frames(atlas2, "peeler"));
    peeler->pause();
    peeler->setPivot(73, 10);
    peeler->setPosition(kPeelerX, kPeelerY);

    knife = make<engine::MovieClip>(Label("knife"), Assets::frames(atlas2, "knife", 2));
    knife->pause();
    // The pivot is the point that cuts: `onKnife` tests the knife's position, and so this spot of
    // the picture, against the line.
    knife->setPivot(30, 80);

    auto& atlas3 = Assets::getAtlas3();
    sp = make<com::oru::util::ScrollSprite>(Label("sp"));
    sp->setPosition(45, 10);
    std::vector<std::unique_ptr<engine::DisplayObject>> items;
    const char* pictures[TASTES] = {"deco90000", "deco100000", "deco110000"};
    for (int i = 0; i < TASTES; ++i) {
        auto picture = std::make_unique<engine::Image>(Assets::frame(atlas3, pictures[i]));
        picture->setLabel(Label("vImg", i).text);
        // The plain pointer is kept before ownership moves to the scroll strip, so `vImg` is valid
        // only as long as the strip keeps its pictures.
        vImg[size_t(i)] = picture.get();
        items.push_back(std::move(picture));
    }
    sp->initData(std::move(items), {0, 0, 465, 150}, com::oru::util::ScrollSprite::ROW, 135, false);

    // The order must match the constants ONION to POTATO_SKIN, because `showFood` picks the food
    // by index.
    vVegetable = {onion, mushroom, potato, broccoli, potatoObj};
    for (auto* v : vVegetable) v->setVisible(false);
    line->setVisible(false);
    knife->setVisible(false);
    peeler->setVisible(false);
    for (auto* picture : vImg) picture->setVisible(false);
    setVisible(false);
}

// Puts the scene back to its start whatever state the last round ended in. `showFood` comes last
// because it shows the onion that the loop above it hides.
void MenuObj11::init() {
    setVisible(true);
    _kind = ONION;
    _cutCnt = 0;
    _cutFlag = true;
    clearPieces();
    for (auto* v : vVegetable) v->setVisible(false);
    line->setVisible(false);
    knife->setVisible(false);
    peeler->setVisible(false);
    _peeledCells.fill(false);
    for (auto* picture : vImg) picture->setVisible(false);
    _knifeInput.clear();
    _peelerInput.clear();
    _tasteInput.clear();
    showKnife();
    showFood(ONION, 0);
}

// Only hides the panel and drops its listeners; pictures and canvases stay for the next `init`.
void MenuObj11::destroy() {
    setVisible(false);
    _knifeInput.clear();
    _peelerInput.clear();
    _tasteInput.clear();
}

float MenuObj11::clipLeft() const { return mClip->clipRect() ? mClip->clipRect()->x : 0; }

// Only the left edge varies. The width is fixed, so moving the clip left also pulls in its right
// edge, and that is what hides the part of the vegetable already cut.
void MenuObj11::setClipLeft(float left) { mClip->setClipRect(engine::Rect{left, kClipTop, kClipWidth, kClipHeight}); }

// Starts one step of one food: resets the count, opens the clip to its full width, brings the food
// in or turns it, and shows the cut line shortly after.
void MenuObj11::showFood(int k, int step) {
    _cutCnt = 0;
    _kind = k;
    // A food without slicing goes straight to chopping: the mushroom asked for with step 0 gets
    // step 1. The unpeeled potato gets step 1 too, where its count of 0 makes `cut` return at
    // once.
    _step = cutArr[k][0] == 0 ? 1 : step;
    _curFood = vVegetable[size_t(k)];
    setClipLeft(0);
    const Home home = kHome[k];
    auto tl = timeline();
    // The food starts transparent above its home and fades in as it falls; the onion drops from y
    // 273 to 373.
    auto dropIn = [&](engine::DisplayObject& food) {
        food.setVisible(true);
        food.setAlpha(0);
        food.setPosition(home.tx, home.ty - kDropFrom);
        tl.tween(food, kDrop).to(TweenProp::Y, home.ty).fadeTo(1);
    };
    switch (k) {
    case ONION:
        if (_step == 0) {
            onion->setCurrentFrame(0);
            onion->setRotation(0);
            dropIn(*onion);
        } else {
            // The sliced onion is already on the board, so it is only given a quarter turn, to be
            // chopped across its slices.
            tl.tween(*onion, kTurn).moveTo(170, 400).rotateToDegrees(-90);
        }
        break;
    case MUSHROOM:
    case BROCCOLI:
        dropIn(*_curFood);
        break;
    case POTATO:
        if (_step == 0) {
            // Reached from `peel`: the knife replaces the peeler, and the whole potato replaces
            // the peeled one in place, with no drop, as it is meant to be lying there already.
            peeler->setVisible(false);
            _peelerInput.clear();
            showKnife();
            potatoObj->setVisible(false);
            potato->setVisible(true);
            potato->setAlpha(1);
            potato->setPosition(home.tx, home.ty);
            potato->setCurrentFrame(0);
            potato->setRotation(0);
        } else {
            tl.tween(*potato, kTurn).to(TweenProp::X, home.tx - 20).rotateToDegrees(-90);
        }
        break;
    case POTATO_SKIN:
        hideKnife();
        _inGame.showArrow(1, 210, 310);
        _peelFlag = true;
        peeler->setVisible(true);
        dropIn(*potatoObj);
        // The canvas still holds what the last peeling left, so it is emptied and given a full
        // skin again.
        _skinCanvas->clear();
        _skinCanvas->draw(*_skinFill);
        _peelerInput.clear();
        _peelerInput.onDrag(*peeler, this, [this](const engine::Drag& d) { onPeeler(d); });
        break;
    default:
        break;
    }
    if (k != POTATO_SKIN) {
        // The adjusted step is passed on, not the parameter: for the mushroom, step 0 would pick
        // an empty row. Peeling has no line at all. The delay lets the drop or the turn finish
        // first.
        const int s = _step;
        timeline().at(kLineAfter, [this, k, s] { showLine(k, s); });
    }
}

// Sets the line's position afresh, since the cuts and `chkFinish` have shifted it to the left.
void MenuObj11::showLine(int k, int step) {
    const CutRow& row = kCuts[k][step];
    line->setVisible(true);
    line->setPosition(row.lineX, row.lineY);
}

void MenuObj11::showKnife() {
    _inGame.showArrow(0, 400, 310);
    knife->setVisible(true);
    knife->setCurrentFrame(0);
    knife->setPosition(KNIFE_X, KNIFE_Y);
    // Clearing first keeps a repeated call, as after peeling, from leaving two drag listeners that
    // would both move the knife.
    _knifeInput.clear();
    _knifeInput.onDrag(*knife, this, [this](const engine::Drag& d) { onKnife(d); });
}

void MenuObj11::hideKnife() {
    knife->setVisible(false);
    _knifeInput.clear();
}

// Allows one cut per downward stroke. A cut disarms the knife, and an upward move or a new touch
// arms it again. With the knife on the line, vertical moves of 3, 3, -1 and 3 cut at the first and
// the last; a move from 0 to 2 neither cuts nor arms.
void MenuObj11::onKnife(const engine::Drag& d) {
    if (d.phase == engine::TouchPhase::Began) {
        _inGame.hideArrow();
        if (knife->currentFrame() == 0) {
            knife->setCurrentFrame(1);
            _inGame.showArrow(1, 215, 290);
            manager::SoundMgr::getInstance().playSound(GameSound::TAP);
        }
        _cutFlag = true;
    } else if (d.phase == engine::TouchPhase::Moved) {
        Props::dragBy(*knife, d.movement);
        if (d.movement.y > CUT_STROKE) {
            // The line's picture counts whether or not it is shown.
            if (_cutFlag && line->getBounds(this, true).contains(knife->x(), knife->y())) {
                _cutFlag = false;
                cut();
            }
        } else if (d.movement.y < 0) {
            _cutFlag = true;
        }
    }
}

void MenuObj11::onPeeler(const engine::Drag& d) {
    if (d.phase == engine::TouchPhase::Began) {
        _inGame.hideArrow();
        _cutFlag = true;
    } else if (d.phase == engine::TouchPhase::Moved) {
        Props::dragBy(*peeler, d.movement);
        // Only downward moves peel; going back up just carries the peeler.
        if (d.movement.y > 0) {
            // The peeler's pivot is converted through global coordinates into the skin's own,
            // which are also the canvas's, so the hole appears under the tool wherever the potato
            // stands.
            const engine::Point at = skin->globalToLocal(peeler->localToGlobal({peeler->pivotX(), peeler->pivotY()}));
            _eraser->setPosition(at.x, at.y);
            _skinCanvas->draw(*_eraser, nullptr, 1.f, engine::BlendMode::Erase);
            // Once enough is peeled only the marking stops; the skin can still be rubbed off until
            // the potato is swapped.
            if (_peelFlag) {
                _inGame.hideArrow();
                peel();
            }
        }
    }
}

void MenuObj11::cut() {
    // The knife keeps its listener after the last cut, so further strokes end here, for instance
    // while the tastes are on offer.
    if (_cutCnt >= cutArr[_kind][_step]) return;
    _inGame.hideArrow();
    // The count and the row are taken now because `chkFinish` raises the count and may already
    // start the next step.
    const int c = _cutCnt;
    const CutRow& row = kCuts[_kind][_step];
    std::shared_ptr<engine::Texture> piece;
    float pieceX = 0, pieceY = 0;
    if (row.piece) {
        piece = Assets::frame(Assets::getAtlas2(), pieceFrame(_kind, c));
        pieceX = row.pieceX - row.pieceStep * float(c);
        pieceY = row.pieceY;
        // Uses the line before it moves. The whole vegetable then ends near this cut, and the
        // piece drawn on the canvas stands in for what the clip takes away.
        setClipLeft(line->x() - kClipPastLine);
    } else if (auto* whole = dynamic_cast<engine::MovieClip*>(_curFood)) {
        // Frame 0 is the uncut vegetable, so cut 0 shows frame 1 and the fifth cut shows frame 5,
        // the last of six.
        whole->setCurrentFrame(c + 1);
    }
    line->setX(line->x() + row.lineStep);
    chkFinish();
    // Drawn after `chkFinish`, so the last piece lands too; the onion's canvas is emptied only
    // half a second later.
    if (piece) drawPiece(piece, pieceX, pieceY);
    manager::SoundMgr::getInstance().playSound(GameSound::CUT);
}

void MenuObj11::chkFinish() {
    ++_cutCnt;
    if (_cutCnt != cutArr[_kind][_step]) return;
    line->setVisible(false);
    // A hidden line still counts for the knife, so it is moved out of the way until `showLine`
    // places it again.
    line->setX(line->x() - kLineAway);
    if (_step == 0) {
        _step = 1;
        showFood(_kind, 1);
        _inGame.showArrow(1, 190, 290);
        return;
    }
    // The clip now ends at -100, left of the panel, so nothing of the whole vegetable shows and
    // only the pieces remain.
    setClipLeft(kClipGone);
    if (_kind == ONION) {
        offerTastes();
        timeline().at(0.5, [this] {
            onion->setVisible(false);
            clearPieces();
        });
    } else {
        timeline().at(1, [this] { _inGame.clearScene(); });
    }
}

void MenuObj11::drawPiece(const std::shared_ptr<engine::Texture>& texture, float x, float y) {
    _piece->setTexture(texture);
    // The stamp keeps the size of its last texture unless told otherwise, and the pieces differ in
    // size.
    _piece->readjustSize();
    _piece->setPosition(x, y);
    _pieces->draw(*_piece);
    piecesImg->setVisible(true);
}

void MenuObj11::clearPieces() {
    _pieces->clear();
    piecesImg->setVisible(false);  // an empty canvas is not drawn, so the pictures around it batch together
}

// Marks the cells under the eraser. An eraser centred at (75, 65) covers x 40 to 110 and y 55 to
// 75, which marks columns 1 to 4 of rows 2 and 3, eight cells in all.
void MenuObj11::peel() {
    const engine::Point at = potatoObj->globalToLocal(peeler->localToGlobal({peeler->pivotX(), peeler->pivotY()}));
    const engine::Rect eraser{at.x - ERASER_WIDTH / 2, at.y - ERASER_HEIGHT / 2, ERASER_WIDTH, ERASER_HEIGHT};
    int marked = 0;
    for (size_t i = 0; i < vHit.size(); ++i) {
        // Counts only cells marked by earlier calls, so the peeling ends on the downward move
        // after the one that marks the eighteenth cell.
        if (_peeledCells[i]) {
            ++marked;
            continue;
        }
        const engine::Rect r{vHit[i]->x(), vHit[i]->y(), kCellSize, kCellSize};
        if (!eraser.intersected(r).empty()) _peeledCells[i] = true;
    }
    if (marked >= PEELED_CELLS) {
        // Lowered before the wait, so that further strokes do not schedule the sliced potato a
        // second time.
        _peelFlag = false;
        timeline().at(2, [this] { showFood(POTATO, 0); });
    }
}

void MenuObj11::offerTastes() {
    _inGame.showGuide(0);
    sp->init();
    _tasteInput.clear();
    for (auto* picture : vImg) {
        picture->setVisible(true);
        _tasteInput.on<engine::TouchEvent>(*picture, engine::Event::TOUCH,
                                           [this](engine::TouchEvent& e) { touchHandler2(e); });
    }
}

// Tells a tap from a scroll of the strip by the sideways distance: pressed at 300, a lift at 304
// chooses the picture and one at 305 does not.
void MenuObj11::touchHandler2(const engine::TouchEvent& e) {
    for (int i = 0; i < TASTES; ++i) {
        const engine::DisplayObject* picture = vImg[size_t(i)];
        if (const engine::Touch* t = e.getTouch(picture, engine::TouchPhase::Began)) _touchX = t->globalX;
        if (const engine::Touch* t = e.getTouch(picture, engine::TouchPhase::Ended)) {
            if (!t->cancelled && std::abs(t->globalX - _touchX) < TAP_SLOP) {
                chooseTaste(i);
                return;
            }
            _touchX = 0;
        }
    }
}

void MenuObj11::chooseTaste(int i) {
    for (auto* picture : vImg) picture->setVisible(false);
    _tasteInput.clear();
    _inGame.hideGuide();
    // Taste 0 gives the mushroom (1) and taste 2 the broccoli (3). Taste 1 goes to the unpeeled
    // potato (4), and `peel` leads on to the potato itself.
    showFood(i == 1 ? POTATO_SKIN : i + 1, 0);
    _inGame.setTaste(i);
    manager::SoundMgr::getInstance().playSound(GameSound::LANDS);
}

}  // namespace objects
