#include "engine/display/Button.h"

#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/events/TouchEvent.h"

namespace engine {

Button::Button(Def def) : up_(std::move(def.up)), down_(std::move(def.down)) {
    contents_ = make<Sprite>();
    image_ = contents_->make<Image>(up_);
    // Needs contents_ and image_ set first, because textField() sizes a new field from the
    // picture.
    if (!def.text.empty()) setText(def.text);
    on<TouchEvent>(Event::TOUCH, [this](TouchEvent& e) { onTouch(e); });
}

void Button::setUpState(std::shared_ptr<Texture> t) {
    up_ = std::move(t);
    // While a down picture is showing, the new up picture is only stored; setDown(false) puts it
    // on screen.
    if (!isDown_ || !down_) image_->setTexture(up_);
}

void Button::setDownState(std::shared_ptr<Texture> t) {
    down_ = std::move(t);
    if (isDown_ && down_) image_->setTexture(down_);
}

void Button::setEnabled(bool e) {
    enabled_ = e;
    contents_->setAlpha(e ? 1.f : 0.5f);
    // Disabling drops a press in progress, so its later end triggers nothing, even if the button
    // is enabled again by then; a new Began is needed.
    if (!e) {
        setDown(false);
        touchId_ = -1;
    }
}

const std::string& Button::text() const {
    static const std::string empty;
    return text_ ? text_->text() : empty;
}

void Button::setText(const std::string& t) { textField().setText(t); }

TextField& Button::textField() {
    if (!text_) {
        text_ = contents_->make<TextField>(image_->imageWidth(), image_->imageHeight());
        // Lets touches pass through the text to the picture.
        text_->setTouchable(false);
    }
    return *text_;
}

void Button::setDown(bool down) {
    if (down == isDown_) return;
    isDown_ = down;
    if (down_) {
        image_->setTexture(down ? down_ : up_);
    } else {
        float s = down ? 0.9f : 1.f;
        contents_->setScale(s);
        // Moves the shrunk contents so that the centre stays put: a picture 100 wide at scale 0.9
        // shifts by 5 and spans 5 to 95.
        contents_->setPosition((1 - s) * 0.5f * image_->imageWidth(), (1 - s) * 0.5f * image_->imageHeight());
    }
}

void Button::onTouch(TouchEvent& e) {
    if (!enabled_) return;
    const Touch* t = nullptr;
    if (touchId_ >= 0) {
        // Our press was forgotten without an end (the app went to the background): it is no longer
        // listed, or its id now belongs to a new press or the hovering mouse. Start over.
        const Touch* held = nullptr;
        for (const Touch& c : e.touches())
            if (c.id == touchId_) held = &c;
        if (!held || held->phase == TouchPhase::Began || held->phase == TouchPhase::Hover) {
            setDown(false);
            touchId_ = -1;
        }
    }
    if (touchId_ < 0) {
        t = e.getTouch(this, TouchPhase::Began);
        if (!t) return;
        touchId_ = t->id;
        setDown(true);
        return;
    }
    for (const Touch& c : e.touches())
        if (c.id == touchId_ && c.isTouching(this)) t = &c;
    if (!t || t->phase == TouchPhase::Stationary) return;
    // The unpressed picture's rectangle: shrinking while down must not move the edge under the finger.
    Rect area = getTransformationMatrix(nullptr).transformRect({0, 0, image_->imageWidth(), image_->imageHeight()});
    bool inside = area.contains(t->globalX, t->globalY);
    if (t->phase == TouchPhase::Moved) {
        setDown(inside);
    } else if (t->phase == TouchPhase::Ended) {
        setDown(false);
        touchId_ = -1;
        // A button hidden while it was held (its row swapped for another) is not there to be released on.
        bool shown = true;
        for (const DisplayObject* o = this; o && shown; o = o->parent()) shown = o->visible();
        if (inside && shown && !t->cancelled) dispatchEventWith(Event::TRIGGERED, true);
    }
}

}  // namespace engine
