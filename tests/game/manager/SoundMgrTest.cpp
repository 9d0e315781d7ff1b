/*
 * Checks the sound manager singleton first against a fake device that records what it is asked to
 * play, then against the real mixer and the built WAV files. The fixture binds the one shared
 * manager to a new fake, trace and log before each test and unbinds it afterwards. Tests call the
 * manager and then compare three records: the plays on the device, the events in the trace and the
 * error lines in the log. The final test bypasses the manager and reads the PCM samples straight
 * from disk.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/FakeAudioDevice.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "manager/SoundMgr.h"

namespace {

using manager::SoundMgr;

// The manager outlives each test while the fixture's device, trace and log do not, so TearDown
// lets go of them before they are destroyed. In SetUp, bind has to come before init, because init
// loads the banks through the bound device.
class SoundMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        trace.keepInMemory();
        log.setEchoToStderr(false);
        // Keeps Error lines only, so a test that counts errors is not disturbed by warnings or
        // lower levels.
        log.addSink([this](engine::Log::Level level, const std::string& m) {
            if (level == engine::Log::Level::Error) errors.push_back(m);
        });
        mgr.bind(audio, trace, log, "/assets");
        mgr.init();
        // Forgets what init made the fake record, so the play counts in the tests start from zero.
        audio.clear();
    }
    void TearDown() override { mgr.unbind(); }

    std::vector<std::string> playedPaths() const {
        std::vector<std::string> out;
        for (const auto& p : audio.plays()) out.push_back(p.path);
        return out;
    }
    // Lists every start of a track in order, restarts included: music 0 paused and continued gives
    // {0, 0}, while startedMusic() still gives {0}.
    std::vector<int> tracedMusic() const {
        std::vector<int> out;
        for (const auto& e : trace.events("music")) out.push_back(e["index"]);
        return out;
    }

    // A reference to the process-wide instance, so switch and music state would leak from test to
    // test if init in SetUp did not reset them.
    SoundMgr& mgr = SoundMgr::getInstance();
    engine::FakeAudioDevice audio;
    engine::Trace trace;
    engine::Log log;
    std::vector<std::string> errors;
};

const std::string kMusic0 = "/assets/sounds/music0.wav";

// The constructor can be called from outside but throws once the instance exists. The message is
// compared byte by byte, so the encoding of this source matters.
TEST_F(SoundMgrTest, IsASingleton) {
    EXPECT_EQ(&SoundMgr::getInstance(), &mgr);
    try {
        SoundMgr second;
        FAIL() << "a second instance was made";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "인스턴스 생성 오류");
    }
}

TEST_F(SoundMgrTest, InitLoadsTheBanksInOrder) {
    engine::FakeAudioDevice fresh;
    mgr.bind(fresh, trace, log, "/assets");
    mgr.init();
    // The comparison is exact, so a missing, extra or reordered file fails. The banks hold 13 + 1
    // + 22 + 2 = 38 files.
    std::vector<std::string> expected;
    for (int i = 0; i < 13; ++i) expected.push_back("/assets/sounds/csound" + std::to_string(i) + ".wav");
    expected.push_back("/assets/sounds/msound0.wav");
    for (int i = 0; i < 22; ++i) expected.push_back("/assets/sounds/sound" + std::to_string(i) + ".wav");
    expected.push_back(kMusic0);
    expected.push_back("/assets/sounds/music1.wav");
    EXPECT_EQ(fresh.loaded(), expected);
    EXPECT_EQ(mgr.volume(), 1);
    EXPECT_EQ(mgr.masterVolume(), 1);
}

TEST_F(SoundMgrTest, EffectsPlayWithTheirArgumentsAndAreTraced) {
    mgr.playCSound(SoundMgr::C_RANK, 2, 250);
    mgr.playMSound(SoundMgr::INTRO_BGM);
    // The returned channel is the caller's only handle on this one sound; the checks below prove
    // it is the same channel the device created.
    auto bubbling = mgr.playSound(18, 999);
    ASSERT_NE(bubbling, nullptr);
    ASSERT_EQ(audio.plays().size(), 3u);
    EXPECT_EQ(playedPaths(), (std::vector<std::string>{"/assets/sounds/csound8.wav", "/assets/sounds/msound0.wav",
                                                       "/assets/sounds/sound18.wav"}));
    EXPECT_EQ(audio.plays()[0].loops, 2);
    EXPECT_DOUBLE_EQ(audio.plays()[0].startMs, 250);
    EXPECT_EQ(audio.plays()[2].loops, 999);
    EXPECT_EQ(audio.plays()[2].channel, bubbling);

    const auto sounds = trace.events("sound");
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0]["bank"], "common");
    EXPECT_EQ(sounds[0]["index"], 8);
    EXPECT_EQ(sounds[0]["loops"], 2);
    EXPECT_EQ(sounds[1]["bank"], "title");
    EXPECT_EQ(sounds[2]["bank"], "game");
    EXPECT_EQ(sounds[2]["loops"], 999);

    // Of the three effects started, only the stopped one leaves the playing list, so the other two
    // remain.
    bubbling->stop();  // the caller stops a looping sound through its channel
    EXPECT_EQ(audio.playing().size(), 2u);
}

TEST_F(SoundMgrTest, SoundOffPlaysNoEffectAndReturnsNoChannel) {
    for (double off : {0.0, 0.5}) {  // anything but 1 switches off
        SCOPED_TRACE(off);
        // Switching on first makes each round a real change from on to off; otherwise the 0.5
        // round would begin with the sound already off.
        mgr.setVolume(1);
        mgr.setVolume(off);
        EXPECT_EQ(mgr.volume(), 0);
        audio.clear();
        trace.clearMemory();
        // While the sound is off there is no channel, so a caller that keeps the result to stop a
        // loop later has to expect null.
        EXPECT_EQ(mgr.playSound(9), nullptr);
        mgr.playCSound(SoundMgr::C_CLICK);
        mgr.playMSound(SoundMgr::INTRO_BGM);
        EXPECT_TRUE(audio.plays().empty());
        EXPECT_TRUE(trace.events("sound").empty());
    }
}

TEST_F(SoundMgrTest, SwitchingOffStopsEverySoundAtOnce) {
    mgr.playMusic(SoundMgr::BGM0);
    mgr.playSound(18, 999);
    mgr.playMSound(SoundMgr::INTRO_BGM);
    mgr.setVolume(0);
    EXPECT_TRUE(audio.playing().empty());
    EXPECT_EQ(mgr.masterVolume(), 0);
    // The device is silent, yet track 0 stays on the started list. That list is what switching on
    // again replays, so clearing it here would lose the music.
    EXPECT_EQ(mgr.startedMusic(), std::vector<int>{0});
}

// Continuing does not resume the old channel: it starts a new playback at 0 ms with the full loop
// count. The started list must not gain a duplicate from this, or the next switch-on would play
// the track twice.
TEST_F(SoundMgrTest, PauseAndContinueInTheGameRestartMusicFromItsBeginning) {
    mgr.playMusic(SoundMgr::BGM0);
    auto first = audio.plays().back().channel;
    mgr.pauseSound();
    EXPECT_EQ(mgr.volume(), 0);
    EXPECT_FALSE(first->playing());
    mgr.continueSound();
    EXPECT_EQ(mgr.volume(), 1);

    // One entry proves that the paused playback was really ended and does not run beside the new
    // one.
    const auto now = audio.playing();
    ASSERT_EQ(now.size(), 1u);
    const auto& again = now[0];
    EXPECT_EQ(again.path, kMusic0);
    EXPECT_DOUBLE_EQ(again.startMs, 0);
    EXPECT_EQ(again.loops, SoundMgr::MUSIC_LOOPS);
    EXPECT_DOUBLE_EQ(again.volume, 1);
    EXPECT_EQ(mgr.startedMusic(), std::vector<int>{0});
    EXPECT_EQ(tracedMusic(), (std::vector<int>{0, 0}));
    std::vector<double> volumes;
    for (const auto& e : trace.events("volume")) volumes.push_back(e["value"]);
    EXPECT_EQ(volumes, (std::vector<double>{0, 1}));
}

// Music is treated differently from effects: while off it is still started, at volume 0, and
// remembered, so that switching on can bring it back audibly.
TEST_F(SoundMgrTest, MusicStartedWhileOffIsSilentUntilSwitchedOn) {
    mgr.setVolume(0);
    mgr.playMusic(SoundMgr::BGM0);
    ASSERT_EQ(audio.plays().size(), 1u);
    EXPECT_DOUBLE_EQ(audio.plays()[0].volume, 0);
    EXPECT_EQ(audio.plays()[0].loops, SoundMgr::MUSIC_LOOPS);

    mgr.setVolume(1);
    ASSERT_EQ(audio.playing().size(), 1u);  // the silent playback does not go on underneath
    EXPECT_EQ(audio.playing()[0].path, kMusic0);
    EXPECT_DOUBLE_EQ(audio.playing()[0].volume, 1);
    EXPECT_DOUBLE_EQ(audio.playing()[0].startMs, 0);
}

// stopAll also empties the started list, which separates it from switching off: after it, an off
// and on cycle has nothing to replay.
TEST_F(SoundMgrTest, SwitchingOnRestartsOnlyMusicStartedSinceTheLastStopAll) {
    mgr.playMusic(SoundMgr::BGM0);
    mgr.stopAll();
    EXPECT_TRUE(mgr.startedMusic().empty());
    mgr.setVolume(0);
    audio.clear();
    mgr.setVolume(1);
    EXPECT_TRUE(audio.plays().empty());

    // The ending: everything stops, then music 1 is the only track that comes back.
    mgr.playMusic(SoundMgr::BGM0);
    mgr.stopAll();
    mgr.playMusic(1);
    mgr.pauseSound();
    mgr.continueSound();
    ASSERT_EQ(audio.playing().size(), 1u);
    EXPECT_EQ(audio.playing()[0].path, "/assets/sounds/music1.wav");
}

// A pause saves the current switch and continuing puts that value back. Off before the pause saves
// 0, so continuing gives 0 and no music; on before it saves 1, so the track restarts. Without a
// pause nothing is saved and the switch stays as it is.
TEST_F(SoundMgrTest, ContinueRestoresTheSwitchSavedByThePause) {
    struct Case {
        const char* what;
        std::function<void(SoundMgr&)> before;
        double volume;
        bool musicRestarts;
    } cases[] = {
        {"off, to the background and back: stays off",
         [](SoundMgr& m) {
             m.setVolume(0);
             m.pauseSound();
         },
         0, false},
        {"on, paused", [](SoundMgr& m) { m.pauseSound(); }, 1, true},
        {"never paused while on: left alone", [](SoundMgr&) {}, 1, false},
        {"never paused while off: left alone", [](SoundMgr& m) { m.setVolume(0); }, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed in every round, since all cases share one manager: the first case ends with the
        // switch at 0, while the second has to begin at 1.
        mgr.init();
        mgr.playMusic(SoundMgr::BGM0);
        c.before(mgr);
        // Drops the play made by playMusic above, so the count below covers only what
        // continueSound starts.
        audio.clear();
        mgr.continueSound();
        EXPECT_EQ(mgr.volume(), c.volume);
        EXPECT_EQ(audio.plays().size(), c.musicRestarts ? 1u : 0u);
    }
}

// Tries the first index past the end of each bank, and -1 for the game bank. A refused track must
// not reach the started list either, or a later switch-on would try to replay it.
TEST_F(SoundMgrTest, AnIndexOutsideItsBankIsALoggedErrorAndPlaysNothing) {
    struct Case {
        const char* what;
        std::function<void(SoundMgr&)> call;
    } cases[] = {
        {"game sound 22", [](SoundMgr& m) { EXPECT_EQ(m.playSound(22), nullptr); }},
        {"game sound -1", [](SoundMgr& m) { EXPECT_EQ(m.playSound(-1), nullptr); }},
        {"common sound 13", [](SoundMgr& m) { m.playCSound(13); }},
        {"title sound 1", [](SoundMgr& m) { m.playMSound(1); }},
        {"music 2", [](SoundMgr& m) { m.playMusic(2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        c.call(mgr);
        EXPECT_EQ(errors.size(), 1u);
    }
    EXPECT_TRUE(audio.plays().empty());
    EXPECT_TRUE(trace.events("sound").empty());
    EXPECT_TRUE(mgr.startedMusic().empty());
}

TEST_F(SoundMgrTest, EveryBuiltSoundLoadsAndLastsForItsMoment) {
    // The last argument 0 keeps a driver already set in the environment; otherwise SDL's dummy
    // driver lets the mixer open without sound hardware. It has to be set before open.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::MixerAudioDevice mixer(log);
    ASSERT_TRUE(mixer.open());
    // Passes every call on to the real device and notes the length of each loaded file on the way.
    // A sound that came back silent is stored as -1, which then fails the lower limit of 50 ms.
    struct Recorder : engine::AudioDevice {
        engine::AudioDevice& real;
        std::map<std::string, double> lengthMs;
        explicit Recorder(engine::AudioDevice& r) : real(r) {}
        engine::Sound load(const std::string& path) override {
            auto s = real.load(path);
            // Keeps the part after the last slash, so "/x/sounds/music0.wav" is stored as
            // "music0.wav". Without a slash, npos + 1 wraps to 0 and the whole path is the key.
            lengthMs[path.substr(path.rfind('/') + 1)] = s.silent() ? -1 : s.lengthMs;
            return s;
        }
        engine::SoundChannelPtr play(const engine::Sound& s, int l, double st, double v) override {
            return real.play(s, l, st, v);
        }
        void stopAll() override { real.stopAll(); }
    } recorder(mixer);
    mgr.bind(recorder, trace, log, POMI_TEST_ASSET_DIR);
    mgr.init();
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(recorder.lengthMs.size(), 38u);
    for (const auto& [name, ms] : recorder.lengthMs) {
        SCOPED_TRACE(name);
        EXPECT_GT(ms, 50);
        EXPECT_LT(ms, 30000);
    }
    const struct {
        const char* name;
        double minMs, maxMs;
    } moments[] = {
        {"msound0.wav", 15000, 25000},
        {"music0.wav", 20000, 30000},
        {"sound9.wav", 1200, 1800},
        {"sound0.wav", 50, 400},
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(m.name);
        // A name missing from the map would be inserted here with length 0 and fail the minimum.
        EXPECT_GE(recorder.lengthMs[m.name], m.minMs);
        EXPECT_LE(recorder.lengthMs[m.name], m.maxMs);
    }
    mgr.playMusic(SoundMgr::BGM0);
    EXPECT_TRUE(audio.plays().empty());  // went to the real mixer, not the fixture's fake
}

/// Samples of one of our built WAVs (16-bit PCM mono, plain 44-byte header); empty when the format differs.
std::vector<std::int16_t> readBuiltWav(const std::string& name) {
    // A file that cannot be opened gives no bytes and so takes the same empty return as one that
    // is too short.
    std::ifstream in(std::string(POMI_TEST_ASSET_DIR) + "/sounds/" + name, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44) return {};
    // Reads two bytes, low byte first: 0x34 0x12 gives 0x1234. The casts to unsigned char stop
    // bytes from 0x80 up from being sign-extended into the high bits.
    auto u16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                                                 << 8);
    };
    // In a plain WAV header offset 20 holds the format code (1 is PCM), 22 the channel count and
    // 34 the bits per sample.
    if (u16(20) != 1 || u16(22) != 1 || u16(34) != 16) return {};
    std::vector<std::int16_t> s((bytes.size() - 44) / 2);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(u16(44 + 2 * i));
    return s;
}

TEST(BuiltSounds, EffectsStartAndEndSilentlyAndLoopsJoinWithoutAClick) {
    const struct {
        const char* name;
        bool loops;
    } sounds[] = {
        {"sound0.wav", false},  {"sound9.wav", false}, {"sound19.wav", false}, {"csound8.wav", false},
        {"msound0.wav", false}, {"sound18.wav", true}, {"music0.wav", true},   {"music1.wav", true},
    };
    for (const auto& s : sounds) {
        SCOPED_TRACE(s.name);
        const auto pcm = readBuiltWav(s.name);
        // Also catches the empty result of a missing or differently formatted file, before front()
        // and back() are used.
        ASSERT_GT(pcm.size(), 1000u);
        int peak = 0;
        for (auto v : pcm) peak = std::max(peak, std::abs(int(v)));
        // The limit is 29490.3, so a peak of 29490 passes and 29491 fails.
        EXPECT_LE(peak, 32767 * 0.9);  // headroom: nothing clips
        if (!s.loops) {
            EXPECT_EQ(pcm.front(), 0);
            EXPECT_EQ(pcm.back(), 0);
            continue;
        }
        // Playing the end then the start again must look like any other step of the wave, starting near zero.
        EXPECT_LT(std::abs(int(pcm.front())), 400);
        std::vector<int> steps;
        for (std::size_t i = 1; i < pcm.size(); ++i) steps.push_back(std::abs(pcm[i] - pcm[i - 1]));
        // Puts the median step in the middle without sorting the rest; a few large jumps inside
        // the wave hardly move it.
        std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
        // The jump from the last sample to the first may be four median steps, but at least 200 is
        // allowed for quiet sounds: a median of 30 gives max(200, 120) = 200, a median of 80 gives
        // 320.
        EXPECT_LE(std::abs(pcm.front() - pcm.back()), std::max(200, 4 * steps[steps.size() / 2]));
    }
}

}  // namespace
