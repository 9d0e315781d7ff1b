#pragma once
#include <string>

#include "objects/DishBase.h"

namespace engine {
struct Context;
class Image;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// The omelet on its plate, decorated in scene 10 and eaten at the ending.
class EggObj : public DishBase {
public:
    /// Plate back and front positions by plate choice (only plates 6 and up have a front).
    static constexpr PlatePositions posB = {{{10, 210},
                                             {-30, 200},
                                             {4, 210},
                                             {15, 210},
                                             {8, 227},
                                             {20, 130},
                                             {10, 161},
                                             {5, 180},
                                             {50, 257},
                                             {50, 255},
                                             {50, 255},
                                             {20, 295},
                                             {30, 272},
                                             {5, 191},
                                             {30, 252}}};
    static constexpr PlatePositions posF = {{{0, 0},
                                             {0, 0},
                                             {0, 0},
                                             {0, 0},
                                             {0, 0},
                                             {0, 0},
                                             {10, 315},
                                             {5, 315},
                                             {4, 335},
                                             {40, 335},
                                             {42, 335},
                                             {20, 370},
                                             {30, 350},
                                             {5, 330},
                                             {29, 334}}};

    EggObj(engine::Context& context, screens::InGame& inGame);
    ~EggObj() override;

    /// Shows the dish and resets its decorations (sauce hidden, plate 0 without a front).
    void init() override;
    /// "deco6" is the sauce, "deco8" the plate; the rest as for every dish.
    void setDeco(const std::string& name, int index = 0) override;

    const char* className() const override { return "EggObj"; }

private:
    void drawScreen();

    engine::Image* containerB = nullptr;
    engine::Image* egg = nullptr;
    engine::Image* sauce = nullptr;
    engine::Image* containerF = nullptr;
    engine::Image* spoon = nullptr;
};

}  // namespace objects
