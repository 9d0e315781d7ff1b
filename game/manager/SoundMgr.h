#pragma once
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Singleton.h"
#include "engine/audio/AudioDevice.h"

namespace engine {
struct Context;
class Log;
class Trace;
}  // namespace engine

namespace manager {

/// Loads every sound once, plays effects and music, and keeps the single sound switch (not stored: every run
/// starts with sound on). Process-wide; reach it through getInstance().
class SoundMgr : public Singleton<SoundMgr> {
public:
    static constexpr int BGM0 = 0;       ///< music: in-game background
    static constexpr int INTRO_BGM = 0;  ///< title sound: title music
    static constexpr int C_POP_OPEN = 0;
    static constexpr int C_CLICK = 1;
    static constexpr int C_WARN = 2;
    static constexpr int C_START = 3;
    static constexpr int C_OVER0 = 4;
    static constexpr int C_OVER1 = 5;
    static constexpr int C_POMI_LAUGH = 6;
    static constexpr int C_POMI_CRY = 7;
    static constexpr int C_RANK = 8;
    static constexpr int C_LEVELUP0 = 9;
    static constexpr int C_LEVELUP1 = 10;
    static constexpr int C_CLEAR0 = 11;
    static constexpr int C_CLEAR1 = 12;

    /// Loops of a music track started by playMusic or restarted by switching sound on.
    static constexpr int MUSIC_LOOPS = 99999;

    /// Throws std::runtime_error("인스턴스 생성 오류") when an instance already exists.
    SoundMgr() = default;

    /// Reaches the engine's audio, trace and log; sounds come from <settings assets dir>/sounds/.
    void bind(engine::Context& context);
    /// The same without a whole runtime (tests, tools). An empty assetsDir means the build's asset folder.
    void bind(engine::AudioDevice& audio, engine::Trace& trace, engine::Log& log, const std::string& assetsDir);
    /// Forgets the engine (when the runtime goes away); every call does nothing until bound again.
    void unbind();

    /// Master level 1, switch on, no started music, no pause pending; loads the banks (common, title, game, music).
    void init();

    void playCSound(int index, int loops = 1, double startMs = 0);
    void playMSound(int index, int loops = 1);
    /// The channel to stop the sound early, or nullptr when sound is off (or the index is wrong).
    engine::SoundChannelPtr playSound(int index, int loops = 1, double startMs = 0);
    /// Plays the embedded sound `name` (<assets>/sounds/NAME.wav, loaded at its first use) once, when sound
    /// is on; traced as "sound" {bank "embedded", name, loops}.
    void playEmbedded(const std::string& name);
    /// Plays at the master level even when off (silently then) and remembers it for switching on again.
    void playMusic(int index, int loops = MUSIC_LOOPS);

    /// The switch: 1 on, 0 off.
    double volume() const { return _volume; }
    /// 1: on, and every started music track begins again from its start. Anything else: off, everything stops.
    void setVolume(double value);
    /// Stops every sound and forgets the started music.
    void stopAll();
    /// Remembers the switch and turns sound off.
    void pauseSound();
    /// Restores the switch saved by the last pause. With no pause before it, the switch stays as it is.
    void continueSound();

    /// Music started since the last stopAll, in order.
    const std::vector<int>& startedMusic() const { return _musicList; }
    /// Master level applied to music: 1 on, 0 off.
    double masterVolume() const { return _master; }

private:
    enum Bank { Common, Title, Game, Music, BankCount };

    engine::SoundChannelPtr start(Bank bank, int index, int loops, double startMs, double volume);
    bool inRange(Bank bank, int index) const;

    engine::AudioDevice* _audio = nullptr;
    engine::Trace* _trace = nullptr;
    engine::Log* _log = nullptr;
    std::string _assetsDir;

    double _volume = 1;
    double _master = 1;
    std::optional<double> _pauseVolume;
    std::array<std::vector<engine::Sound>, BankCount> _banks;
    std::vector<std::pair<std::string, engine::Sound>> _embedded;
    std::vector<int> _musicList;
    std::vector<engine::SoundChannelPtr> _musicChannels;
};

}  // namespace manager
