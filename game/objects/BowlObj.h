#pragma once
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

/// The mixing bowl: ingredient layers between its back and its front rim, and a batter and an egg mixture
/// that replace them as the scene stirs. It takes no touches of its own: its scene fills it, advances the
/// mixture and asks whether the stirring tool is over it. Positions are in the bowl's own space; the scene
/// places (and may scale) the bowl.
class BowlObj : public engine::Sprite {
public:
    static constexpr float MILK_TY = 68;

    explicit BowlObj(engine::Context& context);
    ~BowlObj() override;

    /// Shows the bowl with both shells on frame `look` (0 or 1), every ingredient and both mixtures
    /// hidden, the egg mixture opaque. `content` 1 shows the finished batter, 2 the finished egg mixture.
    void init(int look = 0, int content = 0);
    void destroy();
    /// Puts an ingredient in ("milk", "wheat", "corn", "sugar", "pepper", "egg1", "egg2", "egg3", "salt"),
    /// advances a mixture ("mixture", "eMixture": `stage` 0 shows it lumpy, 1 smoother, 2 finished with a
    /// white blink) or pours the egg mixture out ("use"). Anything else is ignored.
    void fill(const std::string& name, int stage = 0);
    /// Whether (x, y), in the space of the bowl's parent (its scene), lies inside the bounds of any of the
    /// bowl's pictures, shown or hidden, whether or not the bowl takes touches.
    bool hitTestBowl(float x, float y) const;

    const std::shared_ptr<BrightFilter>& brightFilter() const { return _brightFilter; }
    const char* className() const override { return "BowlObj"; }

private:
    void drawScreen();
    engine::Timeline timeline();
    /// Shows `layer` transparent and fades it in over `seconds`.
    void fadeIn(engine::Image& layer, double seconds);
    void showMixture(engine::MovieClip& layer, int stage);
    void blink(engine::MovieClip& layer);
    void removeFilter();

    engine::Context& _context;
    UnknownCommands _unknown{"BowlObj"};
    std::shared_ptr<BrightFilter> _brightFilter;

    engine::MovieClip* bowlB = nullptr;
    engine::Image* milk = nullptr;
    engine::Image* wheat = nullptr;
    engine::Image* corn = nullptr;
    engine::Image* sugar = nullptr;
    engine::Image* pepper = nullptr;
    engine::Image* egg1 = nullptr;
    engine::Image* egg2 = nullptr;
    engine::Image* egg3 = nullptr;
    engine::Image* salt = nullptr;
    engine::MovieClip* mixture = nullptr;
    engine::MovieClip* eMixture = nullptr;
    engine::MovieClip* bowlF = nullptr;
};

}  // namespace objects
