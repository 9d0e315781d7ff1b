#pragma once
#include <memory>

namespace engine {

/// One playback of a sound. The caller may keep it to stop the sound early or change its volume.
/// Safe to use after the sound ended or the device went away: it then does nothing.
class SoundChannel {
public:
    virtual ~SoundChannel() = default;
    /// Stops this playback only (never another sound that reuses the mixer channel later).
    virtual void stop() = 0;
    virtual bool playing() const = 0;
    /// Volume in [0, 1]; values outside are clamped.
    virtual void setVolume(double volume) = 0;
    virtual double volume() const = 0;
};

using SoundChannelPtr = std::shared_ptr<SoundChannel>;

}  // namespace engine
