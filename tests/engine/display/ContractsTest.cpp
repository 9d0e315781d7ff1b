#include <memory>

#include <gtest/gtest.h>

#include "engine/display/Sprite.h"

using namespace engine;

// Where the engine's contracts are checked (builds without NDEBUG: the debug and sanitizer presets), breaking
// one stops the program, naming it; so the whole suite passing there shows that no other test breaks one.
TEST(ContractsDeathTest, AChildAddedWhileItStillHasAParentStops) {
#ifdef NDEBUG
    GTEST_SKIP() << "the contracts are compiled away in this build";
#else
    Sprite first, second;
    auto* child = first.addChild(std::make_unique<Sprite>());
    EXPECT_DEATH(second.addChild(std::unique_ptr<DisplayObject>(child)), "a child is added once");
#endif
}
