#pragma once
#include <memory>
#include <string>

namespace engine {
struct Context;
class ParticleSystem;
class Sprite;
class Texture;
}  // namespace engine

/// A particle emitter built from the embedded configuration `configName` with `image`, added to `parent`
/// under `label`, untouchable and advanced by the game stage's juggler, drawing from the effects' random
/// stream. Null, with a log line naming
/// `owner`, when the configuration does not read: the scene then goes on without it.
engine::ParticleSystem* addEmitter(engine::Context& context, engine::Sprite& parent, const std::string& owner,
                                   const std::string& label, const std::string& configName,
                                   std::shared_ptr<engine::Texture> image);
