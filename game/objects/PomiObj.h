#pragma once
#include <string>

#include "engine/display/Sprite.h"

namespace engine {
struct Context;
}  // namespace engine

namespace objects {

/// The chef behind the table: the snack's costume, blinking eyes and the happy faces of a cleared scene.
class PomiObj : public engine::Sprite {
public:
    explicit PomiObj(engine::Context& context);
    ~PomiObj() override;

    /// Shows the chef in the costume of snack `kind`, eyes open and blinking.
    void init(int kind);
    /// "d" blinking eyes, "g0" and "g1" the two happy faces; anything else only closes the eyes.
    void setEyes(const std::string& mode);
    int type() const { return _type; }

    const char* className() const override { return "PomiObj"; }

private:
    void drawScreen();

    engine::Context& _context;
    int _type = 0;
};

}  // namespace objects
