#pragma once
#include <string>

#include "engine/display/Sprite.h"

namespace engine {
struct Context;
class MovieClip;
}  // namespace engine

namespace objects {

/// The chef behind the table: the snack's costume, blinking eyes and the happy faces of a cleared scene.
class PomiObj : public engine::Sprite {
public:
    explicit PomiObj(engine::Context& context);
    ~PomiObj() override;

    /// Shows the chef in the costume of snack `kind` (0 to 3), eyes open and blinking.
    void init(int kind);
    /// "d" blinking eyes on the ordinary face, "g0" and "g1" the two happy faces; anything else only
    /// closes the blinking eyes.
    void setEyes(const std::string& mode);

    int type() const { return _type; }
    const char* className() const override { return "PomiObj"; }

private:
    void drawScreen();

    engine::Context& _context;
    int _type = 0;

    engine::MovieClip* body = nullptr;
    engine::MovieClip* face = nullptr;
    engine::MovieClip* eyes = nullptr;
    engine::MovieClip* hair = nullptr;
};

}  // namespace objects
