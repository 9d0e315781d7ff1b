/*
 * Builds the pan's pictures once, then plays the cooking steps on them as the scene sends commands
 * to act. Spreading the butter is the one step driven by touch: each drag move stamps the butter
 * into a render texture that unmasks oil, and marks a cell of a grid. Once enough cells are
 * marked, the stamped patches give way to the whole oil picture and the scene is told through
 * readyCorn. The pan has to reach the stage before init, and init has to run before each round,
 * because it resets the marks and the completion flag.
 */
#include "objects/FrypanObj.h"

#include <cmath>
#include <numbers>

#include "Assets.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Timeline.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/TextureAtlas.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Context.h"
#include "manager/SoundMgr.h"
#include "objects/FogObj.h"
#include "objects/GameWorld.h"
#include "objects/Props.h"
#include "screens/InGame.h"

namespace objects {

using engine::TweenProp;

// Spots are relative to the pan, and drawScreen adds the offsets: spot 0 at 195, 49 puts its
// kernel at 269, 229 and its popcorn at 267, 224. With fewer pairs than CORNS the rest would
// silently become 0, 0; extra pairs would not compile.
const std::array<std::array<float, 2>, FrypanObj::CORNS> FrypanObj::posArr = {{
    {195, 49},  {50, 104},  {171, 204}, {74, 203},  {224, 75},  {169, 234}, {199, 147}, {136, 255}, {185, 208},
    {83, 119},  {281, 119}, {228, 236}, {106, 201}, {106, 147}, {274, 198}, {161, 88},  {190, 95},  {269, 142},
    {136, 183}, {261, 158}, {56, 158},  {100, 95},  {157, 50},  {142, 223}, {256, 193}, {162, 174}, {83, 216},
    {133, 44},  {234, 132}, {234, 185}, {290, 179}, {243, 244}, {72, 160},  {218, 148}, {147, 137}, {160, 84},
    {90, 52},   {269, 71},  {295, 140}, {160, 149}, {239, 116}, {137, 207}, {153, 99},  {195, 128}, {179, 170},
    {195, 234}, {34, 144},  {179, 58},  {293, 123}, {285, 237}, {38, 221},  {110, 153}, {208, 187}, {227, 248},
    {145, 275}, {85, 165},  {300, 165}, {83, 69},   {134, 219}, {70, 171},  {110, 103}, {208, 137}, {227, 198},
    {145, 225}, {85, 115},  {290, 115}, {83, 49},   {134, 169}, {290, 129}, {243, 194}, {72, 110},  {218, 98},
    {147, 87},  {160, 34},  {90, 52},   {269, 91},  {280, 90},  {160, 100},
}};

namespace {
// The masked oil's container; the butter is stamped into the render texture relative to it.
constexpr float kMaskX = 91, kMaskY = 213;
constexpr float kButterX = 264, kButterY = 260;
constexpr float kLidRise = 100;
}  // namespace

// The children are built only when the pan first reaches a stage. Until then their pointers are
// null, and init and act would dereference them.
FrypanObj::FrypanObj(engine::Context& context) : _context(context) {
    onFirstAddedToStage([this] { drawScreen(); });
}

// Defaulted here and not in the header, because the unique_ptr member needs the complete
// RenderTexture type to delete it.
FrypanObj::~FrypanObj() = default;

engine::Timeline FrypanObj::timeline() { return {_context.juggler, *this}; }

// Runs once; later rounds reuse the same children, so a kernel keeps its random angle and size.
// New children belong before the loop near the end that turns touches off, or they would stay
// touchable.
void FrypanObj::drawScreen() {
    auto& atlas = Assets::getAtlas();
    auto& pomi = Assets::getPomi();
    auto& random = _context.random;

    body = make<engine::Image>(engine::Label("body"), Assets::frame(atlas, "frypan0000"));
    body->setPosition(64, 170);

    _renderButter = std::make_unique<engine::RenderTexture>(300, 225, _context.renderer, "renderButter");
    oilMask = make<engine::Sprite>(engine::Label("oilMask"));
    oilMask->setPosition(kMaskX, kMaskY);
    // The mask is a picture of the render texture, so the oil under it appears only where butter
    // has been stamped.
    oilMask->setMask(std::make_unique<engine::Image>(_renderButter->texture()));
    maskedOil = oilMask->make<engine::Image>(engine::Label("maskedOil"), Assets::frame(atlas, "oil0000"));

    oil = make<engine::Image>(engine::Label("oil"), Assets::frame(atlas, "oil0000"));
    // The pivot makes the oil grow from its middle. Its corner lands at 241 - 150 = 91 and 326 -
    // 113 = 213, exactly the masked oil's place, so swapping one for the other causes no jump.
    oil->setPivot(150, 113);
    oil->setPosition(241, 326);

    constexpr float kBoilPos[2][2] = {{134, 240}, {214, 340}};
    for (int i = 0; i < 2; ++i) {
        auto* boil = make<engine::MovieClip>(engine::Label("vBoil", i), Assets::frames(pomi, "boil"), 24.f);
        boil->setPosition(kBoilPos[i][0], kBoilPos[i][1]);
        boil->stop();
        _context.juggler.add(*boil);
        vBoil[size_t(i)] = boil;
    }

    butter = make<engine::MovieClip>(engine::Label("butter"), Assets::frames(pomi, "mButter"), 12.f);
    butter->setPivot(52, 33);
    butter->setPosition(kButterX, kButterY);
    butter->pause();
    _context.juggler.add(*butter);

    auto kernel = Assets::frame(atlas, "corn0000");
    for (int i = 0; i < CORNS; ++i) {
        auto* c = make<engine::Image>(engine::Label("vCorn", i), kernel);
        c->setPivot(13, 14);
        c->setPosition(posArr[size_t(i)][0] + 74, posArr[size_t(i)][1] + 180);
        c->setRotation(float(random.next() * 2 * std::numbers::pi));
        c->setScale(float(0.8 + 0.3 * random.next()));
        vCorn[size_t(i)] = c;
    }
    const std::shared_ptr<engine::Texture> popped[3] = {
        Assets::frame(atlas, "corn10000"), Assets::frame(atlas, "corn20000"), Assets::frame(atlas, "corn30000")};
    // The three popped pictures take turns, 26 pieces each.
    for (int i = 0; i < CORNS; ++i) {
        auto* p = make<engine::Image>(engine::Label("vPopCorn", i), popped[i % 3]);
        p->setPivot(13, 14);
        p->setPosition(posArr[size_t(i)][0] + 72, posArr[size_t(i)][1] + 175);
        p->setRotation(float(random.next() * 2 * std::numbers::pi));
        p->setScale(float(0.8 + 0.3 * random.next()));
        vPopCorn[size_t(i)] = p;
    }

    salt = make<engine::Image>(engine::Label("salt"), Assets::frame(atlas, "mSalt0000"));
    salt->setPosition(134, 270);

    gameWorld = make<GameWorld>(engine::Label("gameWorld"), _context);

    cover = make<engine::Image>(engine::Label("cover"), Assets::frame(atlas, "fCover0000"));
    cover->setPosition(64, 311);
    handle = make<engine::Image>(engine::Label("handle"), Assets::frame(atlas, "handle0000"));
    handle->setPosition(209, 460);
    potlid = make<engine::Image>(engine::Label("potlid"), Assets::frame(atlas, "potlid0000"));
    potlid->setPosition(64, _potlidTy);

    fogObj = make<FogObj>(engine::Label("fogObj"), _context);
    fogObj->setPosition(119, 200);

    for (int i = 0; i < CELLS; ++i) {
        auto* cell = make<engine::Quad>(engine::Label("vHit", i), CELL_WIDTH, CELL_HEIGHT);
        // Cells are numbered row by row: cell 18 is column 2, row 2, with its corner at 179, 290.
        // The coating step repeats this formula, so both must change together.
        cell->setPosition(CELL_LEFT + CELL_WIDTH * float(i % CELLS_X), CELL_TOP + CELL_HEIGHT * float(i / CELLS_X));
        cell->setAlpha(0);
        vHit[size_t(i)] = cell;
    }

    // Only the butter takes touches, and only while it is being spread.
    for (int i = 0; i < numChildren(); ++i) getChildAt(i)->setTouchable(false);
    setVisible(false);
}

// Resets visibility, marks and stamped butter, but not alpha or scale; the commands that show a
// piece set those they need.
void FrypanObj::init(screens::InGame& inGame) {
    setVisible(true);
    _inGame = &inGame;
    _coatingFlag = true;
    butter->setVisible(false);
    butter->setPosition(kButterX, kButterY);
    oil->setVisible(false);
    salt->setVisible(false);
    potlid->setVisible(false);
    _renderButter->clear();
    oilMask->setVisible(false);
    _marked.fill(false);
    for (auto* c : vCorn) c->setVisible(false);
    for (auto* p : vPopCorn) p->setVisible(false);
    for (auto* boil : vBoil) {
        boil->setVisible(false);
        boil->stop();
    }
    gameWorld->init(inGame);
}

void FrypanObj::destroy() {
    setVisible(false);
    _input.clear();
    fogObj->destroy();
    gameWorld->destroy();
}

void FrypanObj::act(const std::string& command, const engine::Touch* touch, int x, int y) {
    auto& sound = manager::SoundMgr::getInstance();
    auto tl = timeline();
    if (command == "oil") {
        oil->setVisible(true);
        oil->setScale(0);
        tl.tween(*oil, 2).scaleTo(1);
    } else if (command == "butter") {
        butter->setVisible(true);
        // The end of a coating leaves the butter faded out, so a new round has to restore its
        // alpha as well as its size.
        butter->setAlpha(1);
        _butterScale = 1;
        butter->setScale(1);
        butter->play();
        butter->setTouchable(true);
        // Dropping the earlier listener first keeps a repeated command from handling each drag
        // twice.
        _input.clear();
        _input.onDrag(*butter, this, [this](const engine::Drag& d) { onButterDrag(d); });
    } else if (command == "corn") {
        for (int i = 0; i < CORNS; ++i) {
            vCorn[size_t(i)]->setVisible(true);
            vCorn[size_t(i)]->setAlpha(0);
            // Kernels appear one after another: the first starts at 0.5 s, the last (i = 77) at
            // 2.81 s.
            tl.tween(*vCorn[size_t(i)], 0.5).fadeTo(1).delay(0.5 + 0.03 * i);
        }
    } else if (command == "boil") {
        for (auto* boil : vBoil) {
            boil->setVisible(true);
            boil->play();
        }
    } else if (command == "salt") {
        salt->setVisible(true);
        salt->setAlpha(0);
        tl.tween(*salt, 1).fadeTo(1);
    } else if (command == "potlid") {
        potlid->setVisible(true);
        potlid->setAlpha(1);
        potlid->setY(_potlidTy - kLidRise);
        tl.tween(*potlid, 0.5).to(TweenProp::Y, _potlidTy);
        fogObj->init();
        sound.playSound(10);
    } else if (command == "popCorn") {
        salt->setVisible(false);
        for (int i = 0; i < CORNS; ++i) {
            vPopCorn[size_t(i)]->setVisible(true);
            vPopCorn[size_t(i)]->setScale(0);
            // Each piece stays at scale 0, with its kernel still showing, until its own turn; the
            // last one pops at 2.31 s.
            tl.at(0.03 * i, [this, i] { changeCorn(i); });
        }
        for (auto* boil : vBoil) {
            boil->setVisible(false);
            boil->stop();
        }
        tl.tween(*oil, 6).fadeTo(0);
    } else if (command == "potlid2") {
        tl.tween(*potlid, 0.5).to(TweenProp::Y, _potlidTy - kLidRise).fadeTo(0);
        sound.playSound(10);
    } else if (command == "egg" || command == "onion") {
        // Within this class the steam, once started here or by the lid, runs until destroy;
        // lifting the lid does not stop it.
        fogObj->init();
        gameWorld->add(command);
    } else if (command == "mushroom" || command == "potato" || command == "broccoli") {
        gameWorld->add(command);
    } else if (command == "egg2" || command == "onion2" || command == "mushroom2" || command == "potato2" ||
               command == "broccoli2") {
        gameWorld->act(command, touch, x, y);
    } else {
        _unknown.report(_context.log, command);
    }
}

void FrypanObj::onButterDrag(const engine::Drag& d) {
    if (d.phase == engine::TouchPhase::Began) {
        if (_inGame) _inGame->hideArrow();
    } else if (d.phase == engine::TouchPhase::Moved) {
        // The order matters. Moving first lets the stamp and the cell test use the new position.
        // Stamping must come before coating, since stamping shows the mask and would bring it back
        // after the completing step has hidden it.
        Props::dragBy(*butter, d.movement);
        stampButter();
        coating(int(butter->x()), int(butter->y()));
    }
}

void FrypanObj::stampButter() {
    oilMask->setVisible(true);
    // Shifts the butter from pan coordinates into the texture's: its starting point 264, 260
    // becomes 173, 47. Stamps add up in the texture until it is cleared.
    engine::Matrix toTexture = butter->transformationMatrix().then(engine::Matrix{1, 0, 0, 1, -kMaskX, -kMaskY});
    _renderButter->draw(*butter, &toTexture);
}

int FrypanObj::markedCells() const {
    int n = 0;
    for (bool m : _marked) n += m;
    return n;
}

// Counts the cells marked by earlier steps while looking for the one under the point. A point
// outside the grid (x 119 to 358, y 250 to 409) marks nothing but can still trigger completion.
void FrypanObj::coating(int x, int y) {
    int marked = 0;
    for (int i = 0; i < CELLS; ++i) {
        if (_marked[size_t(i)]) {
            ++marked;
            continue;
        }
        const int left = int(CELL_LEFT + CELL_WIDTH * float(i % CELLS_X)),
                  top = int(CELL_TOP + CELL_HEIGHT * float(i / CELLS_X));
        // Left and top edges belong to the cell, right and bottom ones to its neighbour, so one
        // step marks at most one cell. Point 200, 300 falls in cell 18, which covers x 179 to 208
        // and y 290 to 309.
        if (x >= left && x < left + int(CELL_WIDTH) && y >= top && y < top + int(CELL_HEIGHT)) {
            _marked[size_t(i)] = true;
            _butterScale -= 0.01;
            butter->setScale(float(_butterScale));
        }
    }
    // A cell marked in this call is not in the count: the step that marks the 44th sees 43, and
    // the next step completes. By then the butter has shrunk to about 0.56.
    if (marked >= CELLS - UNCOATED_ALLOWED && _coatingFlag) {
        // Lowered first so that later steps cannot report again; only init raises it.
        _coatingFlag = false;
        completeCoating();
        if (_inGame) _inGame->readyCorn();
    }
}

void FrypanObj::completeCoating() {
    auto tl = timeline();
    oil->setVisible(true);
    // A fade and not just a show, because popping the corn takes the oil's alpha to 0 and init
    // leaves it there.
    tl.tween(*oil, 1).fadeTo(1);
    _renderButter->clear();
    oilMask->setVisible(false);
    tl.tween(*butter, 0.5).fadeTo(0);
    _input.clear();
    butter->setTouchable(false);
}

// Swaps kernel i for popcorn i: the piece springs up to a random scale between 0.65 and 1.05 while
// the kernel vanishes quickly beneath it.
void FrypanObj::changeCorn(int i) {
    auto tl = timeline();
    const double s = 0.65 + 0.4 * _context.random.next();
    auto& piece = *vPopCorn[size_t(i)];
    piece.setScale(0);
    tl.tween(piece, 0.5).scaleTo(float(s)).ease(engine::Ease::backOut);
    tl.tween(*vCorn[size_t(i)], 0.1).fadeTo(0);
    // About 30% of pieces pop silently, which thins out the overlapping sounds. Of all pieces,
    // some 21% play sound 19, 28% sound 20 and 21% sound 21.
    if (_context.random.next() < 0.7) {
        const double r = _context.random.next();
        manager::SoundMgr::getInstance().playSound(r < 0.3 ? 19 : r < 0.7 ? 20 : 21);
    }
}

// Walks the child tree with an explicit stack and stops at the first hit. The test uses bounding
// rectangles, so a transparent corner of a picture counts as the pan. Skipping the physics world
// also skips everything inside it.
bool FrypanObj::hitTestPan(float x, float y) const {
    std::vector<const engine::Sprite*> open{this};
    while (!open.empty()) {
        const engine::Sprite* s = open.back();
        open.pop_back();
        for (int i = 0; i < s->numChildren(); ++i) {
            const engine::DisplayObject* child = s->getChildAt(i);
            // The world's food pictures are not the pan's own.
            if (child == gameWorld) continue;
            // Containers are opened, not tested themselves, so the masked oil is reached through
            // its parent; other objects count only if they are images.
            if (auto* sprite = dynamic_cast<const engine::Sprite*>(child))
                open.push_back(sprite);
            else if (dynamic_cast<const engine::Image*>(child) && child->getBounds(this, true).contains(x, y))
                return true;
        }
    }
    return false;
}

}  // namespace objects
