#pragma once
#include <string>

#include "objects/DishObj.h"

namespace engine {
struct Context;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// The omelet on its plate, decorated in scene 10 and eaten at the ending.
class EggObj : public DishObj {
public:
    EggObj(engine::Context& context, screens::InGame& inGame);
    ~EggObj() override;

    /// Shows the dish and resets its decorations.
    void init() override;
    void setDeco(const std::string& name, int index = 0) override;
    void destroyEvent() override;
    void destroy() override;
    void rendering() override;
    void setMoveEvent() override;
    void removeMoveEvent() override;

    const char* className() const override { return "EggObj"; }

private:
    void drawScreen();

    [[maybe_unused]] engine::Context& _context;
    [[maybe_unused]] screens::InGame& _inGame;
};

}  // namespace objects
