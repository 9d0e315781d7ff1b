#pragma once
#include <memory>

namespace engine {

/// Anything a Juggler advances. The juggler holds it by a non-owning pointer checked against
/// `animLifetime()`, so destroying an animatable simply drops it from its juggler.
class Animatable {
public:
    Animatable() : animAlive_(std::make_shared<char>(0)) {}
    virtual ~Animatable() = default;
    Animatable(const Animatable&) = delete;
    Animatable& operator=(const Animatable&) = delete;

    /// Moves the animation on by `seconds` of game time.
    virtual void advanceTime(double seconds) = 0;

    std::weak_ptr<void> animLifetime() const { return animAlive_; }

private:
    std::shared_ptr<char> animAlive_;
};

}  // namespace engine
