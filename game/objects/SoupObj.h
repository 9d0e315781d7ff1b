#pragma once
#include <string>

#include "objects/DishBase.h"

namespace engine {
struct Context;
class Image;
class MovieClip;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// The soup in its bowl, decorated in scene 14 and eaten at the ending.
class SoupObj : public DishBase {
public:
    /// Plate back and front positions by plate choice (only plates 6 and up have a front).
    static constexpr PlatePositions posB = {{{10, 220},
                                             {-30, 220},
                                             {4, 230},
                                             {15, 230},
                                             {8, 247},
                                             {20, 150},
                                             {10, 181},
                                             {5, 200},
                                             {50, 257},
                                             {50, 255},
                                             {50, 255},
                                             {20, 255},
                                             {30, 257},
                                             {5, 201},
                                             {30, 252}}};
    static constexpr PlatePositions posF = {{{0, 0},
                                             {0, 0},
                                             {0, 0},
                                             {0, 0},
                                             {0, 0},
                                             {0, 0},
                                             {10, 335},
                                             {5, 335},
                                             {4, 335},
                                             {40, 335},
                                             {42, 335},
                                             {20, 330},
                                             {30, 335},
                                             {5, 340},
                                             {29, 334}}};

    SoupObj(engine::Context& context, screens::InGame& inGame);
    ~SoupObj() override;

    /// Shows the soup of the taste it had last.
    void init() override;
    /// Shows the soup of `taste` (0 mushroom, 1 potato, 2 broccoli) and resets its decorations (plate 0
    /// without a front).
    void init(int taste);
    /// "deco8" is the plate; the rest as for every dish.
    void setDeco(const std::string& name, int index = 0) override;

    const char* className() const override { return "SoupObj"; }

private:
    void drawScreen();

    engine::Image* containerB = nullptr;
    engine::Image* soup = nullptr;
    engine::MovieClip* vegetable = nullptr;
    engine::Image* containerF = nullptr;
    engine::Image* spoon = nullptr;
};

}  // namespace objects
