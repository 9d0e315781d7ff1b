#pragma once
#include <string>

#include "engine/audio/Sound.h"
#include "engine/audio/SoundChannel.h"

namespace engine {

/// Sound playback: load once, play many times, overlapping freely.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// Loads a sound file (WAV). A missing or unreadable file logs an error naming it and gives a silent handle.
    virtual Sound load(const std::string& path) = 0;
    /// Plays `sound` `loops` times in a row (1 = once; values below 1 play once), starting `startMs` into it
    /// (each repetition starts there too), at `volume` in [0, 1]. Never null; a silent sound gives a channel
    /// that is not playing.
    virtual SoundChannelPtr play(const Sound& sound, int loops = 1, double startMs = 0, double volume = 1) = 0;
    /// Stops every playback at once.
    virtual void stopAll() = 0;
};

}  // namespace engine
