/*
 * Parses a particle configuration and, if it reads, attaches a new particle system to both the
 * display parent and the juggler. A configuration that does not parse costs a warning and a null
 * result, with the scene left unchanged.
 */
#include "Emitters.h"

#include "Assets.h"
#include "engine/anim/Juggler.h"
#include "engine/core/Log.h"
#include "engine/display/Sprite.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Context.h"

engine::ParticleSystem* addEmitter(engine::Context& context, engine::Sprite& parent, const std::string& owner,
                                   const std::string& label, const std::string& configName,
                                   std::shared_ptr<engine::Texture> image) {
    std::string error;
    // Only parse failures lead to null; an unknown name or unreadable file throws AssetError from
    // create.
    auto config = engine::ParticleConfig::parse(Assets::create(configName).text, &error);
    if (!config) {
        context.log.warn(owner + ": " + label + " left out, " + configName + " does not read: " + error);
        return nullptr;
    }
    auto* ps =
        parent.make<engine::ParticleSystem>(engine::Label(label), *config, std::move(image), context.effectsRandom);
    ps->setTouchable(false);
    context.juggler.add(*ps);
    return ps;
}
