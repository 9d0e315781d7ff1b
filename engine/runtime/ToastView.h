#pragma once
#include <cstdint>
#include <string>

namespace engine {

class Juggler;
class Quad;
class Sprite;
class Stage;
class TextField;

/// Draws the platform's toasts on the overlay: a dark bar with white text near the bottom of the screen,
/// shown for about two seconds and then faded out. A new toast replaces the one showing.
class ToastView {
public:
    static constexpr double kShowSeconds = 2.0;
    static constexpr double kFadeSeconds = 0.3;

    ToastView(Stage& overlay, Juggler& juggler);

    void show(const std::string& text);
    bool showing() const;

private:
    void layout();

    Stage& overlay_;
    Juggler& juggler_;
    Sprite* root_ = nullptr;
    Quad* bar_ = nullptr;
    TextField* text_ = nullptr;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
