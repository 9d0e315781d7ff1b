/*
 * Shows and hides a looping wait clip that is advanced by the overlay juggler only between init()
 * and destroy(). The sprite must be on the stage before init(), because drawScreen() ends by
 * hiding it.
 */
#include "ui/PopLoading.h"

#include <cmath>

#include "Assets.h"
#include "engine/anim/Juggler.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/runtime/Context.h"

namespace ui {

PopLoading::PopLoading(engine::Context& context) : _context(context) {
    onFirstAddedToStage([this] { drawScreen(); });
}

PopLoading::~PopLoading() {
    // The juggler must not keep a clip that goes away with this sprite; the pointer is null if
    // drawScreen() never ran.
    if (LoadingImg) _context.overlayJuggler.remove(*LoadingImg);
}

void PopLoading::drawScreen() {
    dim = make<engine::Quad>(2000.f, 3000.f, 0x333333);
    dim->setLabel("dim");
    dim->setPosition(-1000, -1500);
    dim->setAlpha(0);

    LoadingImg = make<engine::MovieClip>(Assets::frames(Assets::getClassic(), "LoadingImg", 2), 12.f);
    LoadingImg->setLabel("LoadingImg");
    LoadingImg->setPivot(std::floor(LoadingImg->width() * 0.5f), std::floor(LoadingImg->height() * 0.5f));
    setVisible(false);
}

void PopLoading::init() {
    setVisible(true);
    if (LoadingImg) _context.overlayJuggler.add(*LoadingImg);
}

void PopLoading::destroy() {
    setVisible(false);
    if (LoadingImg) _context.overlayJuggler.remove(*LoadingImg);
}

}  // namespace ui
