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

/// The soup in its bowl, decorated in scene 14 and eaten at the ending.
class SoupObj : public DishObj {
public:
    SoupObj(engine::Context& context, screens::InGame& inGame);
    ~SoupObj() override;

    /// Shows the dish and resets its decorations.
    void init() override;
    /// The soup of `taste` (0 mushroom, 1 potato, 2 broccoli).
    void init(int taste);
    void setDeco(const std::string& name, int index = 0) override;
    void destroyEvent() override;
    void destroy() override;
    void rendering() override;
    void setMoveEvent() override;
    void removeMoveEvent() override;

    const char* className() const override { return "SoupObj"; }

private:
    void drawScreen();

    [[maybe_unused]] engine::Context& _context;
    [[maybe_unused]] screens::InGame& _inGame;
};

}  // namespace objects
