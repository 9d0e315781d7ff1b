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

/// The popcorn in its container, decorated in scene 2 and eaten at the ending.
class PopCornObj : public DishObj {
public:
    PopCornObj(engine::Context& context, screens::InGame& inGame);
    ~PopCornObj() override;

    /// Shows the dish and resets its decorations.
    void init() override;
    void setDeco(const std::string& name, int index = 0) override;
    void destroyEvent() override;
    void destroy() override;
    void rendering() override;
    void setMoveEvent() override;
    void removeMoveEvent() override;

    const char* className() const override { return "PopCornObj"; }

private:
    void drawScreen();

    [[maybe_unused]] engine::Context& _context;
    [[maybe_unused]] screens::InGame& _inGame;
};

}  // namespace objects
