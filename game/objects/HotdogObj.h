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

/// The hotdog on its stick, decorated in scene 7 and eaten at the ending.
class HotdogObj : public DishObj {
public:
    HotdogObj(engine::Context& context, screens::InGame& inGame);
    ~HotdogObj() override;

    /// Shows the dish and resets its decorations.
    void init() override;
    void setDeco(const std::string& name, int index = 0) override;
    void destroyEvent() override;
    void destroy() override;
    void rendering() override;
    void setMoveEvent() override;
    void removeMoveEvent() override;

    const char* className() const override { return "HotdogObj"; }

private:
    void drawScreen();

    [[maybe_unused]] engine::Context& _context;
    [[maybe_unused]] screens::InGame& _inGame;
};

}  // namespace objects
