#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/events/ListenerScope.h"
#include "objects/DishObj.h"

namespace engine {
struct Context;
class Image;
class RenderTexture;
class Sprite;
}  // namespace engine

namespace objects {

/// What the four dishes share: the decoration layer with its loose items, the side food, the baked
/// 480 × 800 picture and the bite. Each dish builds its own layers around these, in its drawing order.
class DishBase : public DishObj {
public:
    /// Sauce tints by sauce choice (hotdog and egg dish).
    static constexpr std::array<std::uint32_t, 6> colorArr = {0xE21414, 0xFFBF00, 0x993300,
                                                              0xF1165B, 0x8333A7, 0xFFD8AC};
    /// Top-left corner of each side food.
    static constexpr std::array<engine::Point, 24> posArr = {{
        {320, 510}, {320, 510}, {320, 510}, {290, 490}, {340, 480}, {350, 450}, {360, 435}, {310, 490},
        {310, 490}, {330, 490}, {280, 450}, {310, 430}, {290, 400}, {290, 480}, {240, 450}, {250, 510},
        {250, 510}, {250, 460}, {260, 500}, {260, 500}, {280, 510}, {260, 475}, {270, 500}, {280, 490},
    }};
    using PlatePositions = std::array<engine::Point, 15>;

    explicit DishBase(engine::Context& context);
    ~DishBase() override;

    /// Side food ("deco3") or a loose item (any other name); dishes handle their own categories first.
    void setDeco(const std::string& name, int index = 0) override;
    void destroyEvent() override;
    void destroy() override { destroyEvent(); }
    void rendering() override;
    void setMoveEvent() override;
    void removeMoveEvent() override;

    /// Erases the bite stamp from the baked picture around a stage point, with sound 4.
    void bite(engine::Point stagePoint);

    engine::RenderTexture& bakedPicture() const { return *renderTexture; }
    engine::Image& renderImage() const { return *renderImg; }
    engine::Sprite& decoLayer() const { return *decoObj; }
    engine::Image& sideFood() const { return *food; }
    const std::vector<engine::Image*>& looseItems() const { return vDeco; }
    bool eating() const { return !_eatInput.empty(); }

protected:
    // Layers shared by every dish, added on top of what the dish has built so far.
    void makeRenderImg();
    engine::Sprite* makeDecoObj();
    void makeFood();
    /// The part of `init` every dish does: side food hidden, decoration layer shown, baked picture cleared.
    void resetBase();
    /// Shows `sauce` in colour `index`, on top of the decoration layer, fading in over 1 s.
    void applySauce(engine::Image& sauce, int index);
    /// Plate `index`: its back at `posB`, its front (plates 6 and up) at `posF`.
    void applyPlate(engine::Image& back, engine::Image& front, const PlatePositions& posB, const PlatePositions& posF,
                    int index);
    /// Plate 0 at `posB` without a front, as every game starts.
    void resetPlate(engine::Image& back, engine::Image& front, const PlatePositions& posB);
    /// Sound 4, which every choice but the sauce plays.
    static void decoSound();

    engine::Context& _context;

private:
    void addLoose(const std::string& name, int index);
    void setFood(int index);

    std::unique_ptr<engine::RenderTexture> renderTexture;
    engine::Image* renderImg = nullptr;
    engine::Sprite* decoObj = nullptr;
    std::vector<engine::Image*> vDeco;
    engine::Image* food = nullptr;
    std::unique_ptr<engine::Image> eat;

    engine::ListenerScope _decoInput;
    engine::ListenerScope _eatInput;
};

}  // namespace objects
