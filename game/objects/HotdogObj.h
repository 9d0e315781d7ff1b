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

/// The hotdog on its stick, decorated in scene 7 and eaten at the ending.
class HotdogObj : public DishBase {
public:
    HotdogObj(engine::Context& context, screens::InGame& inGame);
    ~HotdogObj() override;

    /// Shows the dish and resets its decorations (the sauce hidden).
    void init() override;
    /// "deco6" is the sauce; the rest as for every dish.
    void setDeco(const std::string& name, int index = 0) override;

    const char* className() const override { return "HotdogObj"; }

private:
    void drawScreen();

    engine::Image* stick = nullptr;
    engine::Image* hotdog = nullptr;
    engine::Image* sauce = nullptr;
};

}  // namespace objects
