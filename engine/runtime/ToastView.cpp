#include "engine/runtime/ToastView.h"

#include <algorithm>

#include "engine/anim/Juggler.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

namespace engine {

ToastView::ToastView(Stage& overlay, Juggler& juggler) : overlay_(overlay), juggler_(juggler) {}

bool ToastView::showing() const { return root_ && root_->visible(); }

void ToastView::layout() {
    // Sized from the screen so a toast reads the same on any density.
    const float w = overlay_.stageWidth(), h = overlay_.stageHeight();
    const float font = std::max(12.f, h * 0.026f);
    const float barW = w * 0.84f, barH = font * 2.6f;
    bar_->setSize(barW, barH);
    text_->setBoxSize(barW - font, barH);
    text_->setFontSize(font);
    text_->setPosition(font * 0.5f, 0);
    root_->setPosition((w - barW) * 0.5f, h * 0.86f - barH * 0.5f);
}

void ToastView::show(const std::string& text) {
    if (!root_) {
        auto root = std::make_unique<Sprite>();
        root->setLabel("toast");
        root->setTouchable(false);
        bar_ = root->make<Quad>(10.f, 10.f, 0x2E2A33);
        bar_->setAlpha(0.88f);
        text_ = root->make<TextField>(TextField::Def{.width = 10, .height = 10, .color = 0xFFFFFF});
        text_->setAutoScale(true);
        root_ = overlay_.addChild(std::move(root));
    }
    // Always on top of whatever the game put on the overlay since.
    overlay_.setChildIndex(root_, overlay_.numChildren() - 1);
    text_->setText(text);
    layout();
    juggler_.removeTweens(*root_);
    root_->setAlpha(1);
    root_->setVisible(true);
    const std::uint64_t mine = ++generation_;
    // Delayed calls cannot be cancelled: a newer toast makes this one's timer a no-op.
    juggler_.delayedCall(
        kShowSeconds,
        [this, mine] {
            if (mine != generation_) return;
            juggler_.tween(*root_, kFadeSeconds).fadeTo(0).onComplete([this, mine] {
                if (mine == generation_) root_->setVisible(false);
            });
        },
        root_->lifetime());
}

}  // namespace engine
