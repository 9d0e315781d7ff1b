/*
 * Keeps one sprite layer on the overlay stage and hangs the network's views and load timers on it.
 * Raw pointers to the layer and the full-screen view are paired with weak lifetimes, which are
 * checked before use because the stage may drop either one. attach() must come first: until then
 * loads fail at once and showing does nothing. While a full-screen ad is up the game stage is
 * untouchable, until its close button is pressed.
 */
#include "engine/platform/AdStandIn.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Juggler.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

namespace engine {

AdStandIn::AdStandIn(std::string id, Trace& trace, Options options)
    : NativeExtension(std::move(id)), trace_(trace), options_(options) {
    // The setters run again over the copied options to bring them into range.
    setFill(options.fill);
    setLoadDelay(options.loadDelay);
}

AdStandIn::~AdStandIn() {
    // Drops the views and, with them, the timers bound to the layer.
    if (overlay_ && !layerLife_.expired()) overlay_->removeChild(layer_);
}

// Attaching again removes the former layer and starts an empty one.
void AdStandIn::attach(Stage& overlay, Stage* game) {
    if (overlay_ && !layerLife_.expired()) overlay_->removeChild(layer_);
    overlay_ = &overlay;
    game_ = game;
    auto layer = std::make_unique<Sprite>();
    layer->setLabel(id());
    layerLife_ = layer->lifetime();
    layer_ = overlay.addChild(std::move(layer));
}

bool AdStandIn::attached() const { return overlay_ && !layerLife_.expired(); }

void AdStandIn::setFill(double fill) { options_.fill = std::isfinite(fill) ? std::clamp(fill, 0.0, 1.0) : 0.0; }

void AdStandIn::setLoadDelay(double seconds) {
    options_.loadDelay = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
}

// Raises the layer on each call, so fetching it also puts the ads above anything added to the
// overlay since.
Sprite* AdStandIn::layer() {
    if (!attached()) return nullptr;
    overlay_->setChildIndex(layer_, overlay_->numChildren() - 1);
    return layer_;
}

float AdStandIn::screenWidth() const { return attached() ? overlay_->stageWidth() : 0.f; }

float AdStandIn::screenHeight() const { return attached() ? overlay_->stageHeight() : 0.f; }

DisplayObject* AdStandIn::fullScreenView() const { return fullScreenLife_.expired() ? nullptr : fullScreen_; }

DisplayObject* AdStandIn::closeButton() const { return fullScreenLife_.expired() ? nullptr : close_; }

// Each request adds the fill rate and an ad costs 1. Starting from 0.5, a rate of 0.5 fills the
// 1st, 3rd and 5th requests, and 0.25 the 2nd and 6th. The small tolerance absorbs rounding in the
// sum.
bool AdStandIn::nextFills() {
    credit_ += options_.fill;
    if (credit_ < 1 - 1e-9) return false;
    credit_ -= 1;
    return true;
}

void AdStandIn::load(std::function<void(bool filled)> done) {
    if (!attached()) {
        if (log()) log()->warn("[" + id() + "] no overlay to show ads on; the load fails");
        // Here the answer comes before load() returns, not in a later frame.
        done(false);
        return;
    }
    const std::uint64_t generation = loadGeneration_;
    overlay_->juggler().delayedCall(
        options_.loadDelay,
        [this, generation, done = std::move(done)] {
            // A cancelled load uses up no credit, since nextFills() runs only when the generation
            // still matches.
            if (generation == loadGeneration_) done(nextFills());
        },
        layerLife_);
}

void AdStandIn::showFullScreen(const AdPlaceholder::Look& look, const std::string& label,
                               std::function<void()> closed) {
    Sprite* into = layer();
    if (!into) return;
    // The replaced ad goes without its `closed` callback being run.
    if (auto* old = fullScreenView()) into->removeChild(old);
    auto made = AdPlaceholder::fullScreen(screenWidth(), screenHeight(), look);
    made.view->setLabel(label);
    made.closeBtn->setLabel("closeBtn");
    fullScreenLife_ = made.view->lifetime();
    close_ = made.closeBtn;
    fullScreen_ = into->addChild(std::move(made.view));
    if (game_) game_->setTouchable(false);
    AdPlaceholder::onTap(*close_, [this, closed = std::move(closed)] {
        // The view goes and touches return before `closed` runs, so that callback can show another
        // ad and have the game blocked again.
        if (auto* view = fullScreenView(); view && layer_) layer_->removeChild(view);
        if (game_) game_->setTouchable(true);
        if (closed) closed();
    });
}

void AdStandIn::trace(const std::string& kind, const std::string& action, nlohmann::json more) {
    nlohmann::json fields = {{"kind", kind}, {"action", action}};
    // Keys in `more` replace `kind` and `action` if they share those names.
    if (more.is_object()) fields.update(more);
    trace_.write("ad", fields);
}

}  // namespace engine
