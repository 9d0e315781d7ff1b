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

/// The popcorn in its container, decorated in scene 2 and eaten at the ending. The container front
/// covers the popcorn and its decorations; the container chosen last stays into the next game.
class PopCornObj : public DishBase {
public:
    /// Number of containers (frames of the container front).
    static constexpr int CONTAINERS = 13;

    PopCornObj(engine::Context& context, screens::InGame& inGame);
    ~PopCornObj() override;

    /// Shows the dish and resets its decorations; the container front keeps its frame.
    void init() override;
    /// "deco0" chooses the container; the rest as for every dish.
    void setDeco(const std::string& name, int index = 0) override;

    const char* className() const override { return "PopCornObj"; }

private:
    void drawScreen();

    engine::Image* containerB = nullptr;
    engine::Image* corn = nullptr;
    engine::MovieClip* containerF = nullptr;
};

}  // namespace objects
