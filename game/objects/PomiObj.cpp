/*
 * Stacks body, face, eyes and hair into one figure whose look is set by frame numbers. init picks
 * the body and hair, and setEyes switches between moving eyes and still faces. Both need the
 * layers that drawScreen builds when the object first reaches the stage.
 */
#include "objects/PomiObj.h"

#include "Assets.h"
#include "engine/anim/Juggler.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextureAtlas.h"
#include "engine/runtime/Context.h"

namespace objects {

PomiObj::PomiObj(engine::Context& context) : _context(context) {
    onFirstAddedToStage([this] { drawScreen(); });
}

PomiObj::~PomiObj() = default;

void PomiObj::drawScreen() {
    using engine::Label;
    auto& atlas = Assets::getPomi();

    body = make<engine::MovieClip>(Label("body"), Assets::frames(atlas, "body", 4));
    body->pause();

    face = make<engine::MovieClip>(Label("face"), Assets::frames(atlas, "face", 3));
    face->pause();
    face->setPosition(59, 130);

    eyes = make<engine::MovieClip>(Label("eyes"), Assets::frames(atlas, "aEyes", 1), 24.f);
    eyes->setPosition(53, 146);
    eyes->stop();
    // Only the eyes move by themselves, so only they join the juggler.
    _context.juggler.add(*eyes);

    hair = make<engine::MovieClip>(Label("hair"), Assets::frames(atlas, "hair", 4));
    hair->pause();
    hair->setPosition(-33, 5);

    setVisible(false);
}

// kind is used directly as a frame index, and both clips have four frames, so it must be 0 to 3.
void PomiObj::init(int kind) {
    setVisible(true);
    _type = kind;
    setEyes("d");
    body->setCurrentFrame(kind);
    hair->setCurrentFrame(kind);
}

// The eyes are hidden first and only "d" shows them again. An unknown mode leaves them hidden and
// the face unchanged.
void PomiObj::setEyes(const std::string& mode) {
    eyes->setVisible(false);
    eyes->stop();
    if (mode == "d") {
        eyes->setVisible(true);
        eyes->play();
        face->setCurrentFrame(0);
    } else if (mode == "g0") {
        face->setCurrentFrame(1);
    } else if (mode == "g1") {
        face->setCurrentFrame(2);
    }
}

}  // namespace objects
