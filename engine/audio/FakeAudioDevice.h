#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

/// AudioDevice for tests: makes no sound and records every call with its arguments.
/// Playbacks never end by themselves; a test ends them with finishAll() or they are stopped.
class FakeAudioDevice : public AudioDevice {
public:
    struct Play {
        std::string path;  ///< of the sound played
        int loops;
        double startMs;
        double volume;
        std::shared_ptr<SoundChannel> channel;
    };
    enum class Op { Load, Play, Stop, StopAll };
    struct Call {
        Op op;
        std::string path;  ///< Load, Play, Stop
    };

    FakeAudioDevice();

    Sound load(const std::string& path) override;
    SoundChannelPtr play(const Sound& sound, int loops = 1, double startMs = 0, double volume = 1) override;
    void stopAll() override;

    /// Paths that load() reports missing (silent handle), like a broken file would.
    void failLoading(const std::string& path) { failing_.push_back(path); }
    /// Ends every playback as if each had run to its end.
    void finishAll();

    const std::vector<std::string>& loaded() const { return loaded_; }
    const std::vector<Play>& plays() const { return plays_; }
    const std::vector<Call>& calls() const;
    /// Playbacks still sounding, oldest first.
    std::vector<Play> playing() const;
    void clear();

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    std::vector<std::string> failing_;
    std::vector<std::string> loaded_;
    std::vector<Play> plays_;
};

}  // namespace engine
