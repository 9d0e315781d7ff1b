#pragma once
#include <memory>
#include <string>

#include "engine/display/Sprite.h"
#include "engine/display/Texture.h"

namespace engine {

class Image;
class TextField;
class TouchEvent;

/// A button from an up-state and an optional down-state picture, with optional text over it. While a
/// touch that began on it is held inside its bounds it shows the down state (or, without one, shrinks to
/// 0.9 around its centre). When that touch ends inside its bounds it dispatches "triggered" (bubbling).
/// A disabled button ignores touches and draws at half opacity.
class Button : public Sprite {
public:
    struct Def {
        std::shared_ptr<Texture> up{};
        std::shared_ptr<Texture> down{};  ///< null: the up state shrinks while pressed
        std::string text{};
    };
    explicit Button(Def def);
    explicit Button(std::shared_ptr<Texture> upState) : Button(Def{std::move(upState), nullptr, {}}) {}

    const std::shared_ptr<Texture>& upState() const { return up_; }
    void setUpState(std::shared_ptr<Texture> t);
    const std::shared_ptr<Texture>& downState() const { return down_; }
    void setDownState(std::shared_ptr<Texture> t);

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    /// True while showing the down state.
    bool isDown() const { return isDown_; }

    const std::string& text() const;
    void setText(const std::string& t);
    /// The text field, created on first use (for font, size and colour).
    TextField& textField();

    /// The picture currently shown.
    const Image& contentImage() const { return *image_; }

    const char* className() const override { return "Button"; }

private:
    void onTouch(TouchEvent& e);
    void setDown(bool down);

    std::shared_ptr<Texture> up_, down_;
    Sprite* contents_;
    Image* image_;
    TextField* text_ = nullptr;
    bool enabled_ = true;
    bool isDown_ = false;
    int touchId_ = -1;
};

}  // namespace engine
