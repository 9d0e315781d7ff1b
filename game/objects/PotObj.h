#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"
#include "objects/UnknownCommands.h"

namespace engine {
struct Context;
class Image;
class MovieClip;
class Timeline;
}  // namespace engine

namespace objects {

class BrightFilter;

/// The deep pot on the gas range of the deep-frying and soup scenes: a passive picture of the pot and what
/// is in it, one content or stage shown at a time by `act`. Sits at its scene's origin and takes no touches.
class PotObj : public engine::Sprite {
public:
    static constexpr int BUBBLES = 5;
    /// Where `water`, `cream` and `oil` settle; `act` brings them up from below.
    static constexpr float WATER_TY = 265, CREAM_TY = 235, OIL_TY = 235;
    static constexpr std::uint32_t OIL_TINT = 0xFBEB62, SOUP_TINT = 0xFFE0AE;

    explicit PotObj(engine::Context& context);
    ~PotObj() override;

    /// Shows the pot empty: every content hidden, every bubble hidden and stopped on a random frame.
    void init();
    /// Hides the pot; the hidden sequences keep their state.
    void destroy();
    /// Shows a content or stage: "oil", "butter", "water", "cream", "soup" (frame `n`: 0 the soup forms,
    /// 2 it is brightened for 0.3 s), "onion", "material" (frame `n`, the soup's vegetable). Anything else is
    /// ignored.
    void act(const std::string& kind, int n = 0);
    /// Whether a point in the pot's coordinates lies inside the rectangle of any layer, shown or hidden.
    bool hitTestPot(float x, float y) const;

    const std::shared_ptr<BrightFilter>& brightFilter() const { return _filter; }
    const char* className() const override { return "PotObj"; }

private:
    void drawScreen();
    engine::Timeline timeline();
    void showBubbles(std::uint32_t tint);
    void fadeIn(engine::DisplayObject& layer);

    engine::Context& _context;
    UnknownCommands _unknown{"PotObj"};
    std::shared_ptr<BrightFilter> _filter;

    engine::Image* potB = nullptr;
    engine::Image* lButter = nullptr;
    engine::MovieClip* butter = nullptr;
    engine::Image* water = nullptr;
    engine::Image* cream = nullptr;
    engine::MovieClip* soup = nullptr;
    engine::Image* onion = nullptr;
    engine::MovieClip* material = nullptr;
    engine::MovieClip* oil = nullptr;
    std::array<engine::MovieClip*, BUBBLES> vBubble{};
    engine::Image* potF = nullptr;
};

}  // namespace objects
