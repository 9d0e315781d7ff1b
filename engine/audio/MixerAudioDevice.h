#pragma once
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

class Log;

/// AudioDevice on SDL_mixer. Opens the audio output on construction; when that fails (no device) it logs the
/// reason and keeps working silently. Mixer channels are added as more sounds overlap.
class MixerAudioDevice : public AudioDevice {
public:
    struct Options {
        int frequency = 44100;
        int channels = 2;
        int bufferFrames = 1024;
        int mixerChannels = 16;  ///< initial number; doubled whenever all are busy
    };

    explicit MixerAudioDevice(Log& log);
    MixerAudioDevice(Log& log, const Options& options);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    /// True when an audio output is open (false means everything is silent).
    bool open() const { return open_; }
    Sound load(const std::string& path) override;
    SoundChannelPtr play(const Sound& sound, int loops = 1, double startMs = 0, double volume = 1) override;
    void stopAll() override;
    /// Mixer channels currently allocated.
    int mixerChannels() const;

    struct State;  // shared with the channels, which outlive the device safely

private:
    Mix_Chunk* chunkFrom(const Sound& sound, double startMs);

    Log& log_;
    bool open_ = false;
    int frequency_ = 0;
    int frameBytes_ = 4;
    int channels_ = 0;  ///< of a 16-bit output (0 for any other format)
    std::vector<Mix_Chunk*> chunks_;
    std::map<std::pair<int, long>, Mix_Chunk*> subChunks_;  ///< (sound id, start frame) → view into the chunk
    std::shared_ptr<State> state_;
};

}  // namespace engine
