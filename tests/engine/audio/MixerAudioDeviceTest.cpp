/*
 * Drives the SDL-backed mixer device with generated WAV files and checks loading, channel reuse,
 * retained memory and the samples that come out. The base fixture picks the dummy audio driver
 * unless the environment already names one, and gathers the errors the device logs. The disk
 * fixture builds on it and switches to the driver that writes its output to a file. Drivers are
 * chosen through environment variables, which have to be set before a device opens. Generated
 * files share one directory per process.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/MixerAudioDevice.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

fs::path tempDir() {
    // The process id keeps test programs running side by side out of each other's files.
    // create_directories accepts a directory that already exists, so callers need no check.
    fs::path dir = fs::temp_directory_path() / ("pomi_audio_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

/// Removes the test's files when the program ends.
class TempDirCleanup : public ::testing::Environment {
public:
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        fs::remove_all(tempDir(), ec);
    }
};
// GoogleTest takes ownership of the environment, so nothing here deletes it. The initializer runs
// during static initialization, which registers it before the tests start.
const auto* const cleanup = ::testing::AddGlobalTestEnvironment(new TempDirCleanup);

// Writes the lowest `bytes` bytes of v, least significant first as RIFF wants, whatever the host's
// byte order: 22050 is 0x5622 and goes out in two bytes as 22 56.
void put(std::ofstream& f, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

/// A mono 16-bit WAV holding a 440 Hz tone of `ms` milliseconds.
fs::path writeTone(const std::string& name, int ms, int rate = 22050) {
    const fs::path path = tempDir() / name;
    // Multiplying first keeps short tones exact: 400 ms at 22050 Hz gives 8820 samples. The
    // product has to fit an int, which at 44100 Hz holds up to about 48 seconds.
    const int n = rate * ms / 1000;
    std::ofstream f(path, std::ios::binary);
    f.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 bytes of headers and two bytes per sample.
    put(f, 36 + n * 2, 4);
    f.write("WAVEfmt ", 8);
    put(f, 16, 4);
    put(f, 1, 2);
    put(f, 1, 2);
    put(f, rate, 4);
    put(f, rate * 2, 4);
    put(f, 2, 2);
    put(f, 16, 2);
    f.write("data", 4);
    put(f, n * 2, 4);
    // The peak of 12000 fits 16 bits and lies far above the threshold of 200 that audibleMs uses.
    // Casting through int16_t to uint16_t keeps the bit pattern of negative samples for put to
    // split.
    for (int i = 0; i < n; ++i)
        put(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * 440 * i / rate))), 2);
    return path;
}

// Gathers error-level messages so a test can check what was reported and how often. The sink
// captures this, so the object must not move or go away while the log is still being written to.
struct Collected {
    std::vector<std::string> errors;
    void attach(engine::Log& log) {
        log.setEchoToStderr(false);
        log.addSink([this](engine::Log::Level level, const std::string& m) {
            if (level == engine::Log::Level::Error) errors.push_back(m);
        });
    }
};

class MixerAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 leaves a driver already set in the environment alone.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        collected.attach(log);
    }
    // Devices are handed this log and live inside the tests' own scopes, so they are destroyed
    // before it.
    engine::Log log;
    Collected collected;
};

TEST_F(MixerAudioDeviceTest, BrokenFilesAreNamedInTheLogAndPlaySilently) {
    const fs::path corrupt = tempDir() / "corrupt.wav";
    std::ofstream(corrupt) << "RIFF this is not a wave file at all";
    const fs::path truncated = tempDir() / "truncated.wav";
    // The explicit length of 16 is needed because the header contains zero bytes, where streaming
    // the literal would stop. The file ends right after the fmt tag, before that chunk's size.
    std::ofstream(truncated, std::ios::binary).write("RIFF\x24\x00\x00\x00WAVEfmt ", 16);
    for (const fs::path& path : {tempDir() / "missing.wav", corrupt, truncated}) {
        SCOPED_TRACE(path.string());
        engine::MixerAudioDevice device(log);
        ASSERT_TRUE(device.open());
        // Messages from opening are dropped, so the count below belongs to load alone.
        collected.errors.clear();
        const engine::Sound sound = device.load(path.string());
        EXPECT_TRUE(sound.silent());
        ASSERT_EQ(collected.errors.size(), 1u);
        EXPECT_NE(collected.errors[0].find(path.string()), std::string::npos) << collected.errors[0];
        // A silent sound still yields a channel object, so callers can use it without a null
        // check.
        auto channel = device.play(sound, 3, 100, 1);
        ASSERT_NE(channel, nullptr);
        EXPECT_FALSE(channel->playing());
        channel->stop();
    }
}

TEST_F(MixerAudioDeviceTest, ManyOverlappingSoundsAllPlay) {
    // Starting from 4 mixer channels, 40 overlapping plays pass only if the device adds channels
    // instead of refusing or cutting off sounds.
    engine::MixerAudioDevice device(log, {.mixerChannels = 4});
    const engine::Sound tone = device.load(writeTone("long.wav", 2000).string());
    ASSERT_FALSE(tone.silent());
    EXPECT_NEAR(tone.lengthMs, 2000, 1);
    std::vector<engine::SoundChannelPtr> channels;
    for (int i = 0; i < 40; ++i) channels.push_back(device.play(tone));
    for (auto& c : channels) EXPECT_TRUE(c->playing());
    EXPECT_GE(device.mixerChannels(), 40);
    device.stopAll();
    for (auto& c : channels) EXPECT_FALSE(c->playing());
}

TEST_F(MixerAudioDeviceTest, AStaleChannelNeverStopsTheSoundThatReusedItsMixerChannel) {
    // Held by pointer so that the device can be destroyed while both channels still exist.
    auto device =
        std::make_unique<engine::MixerAudioDevice>(log, engine::MixerAudioDevice::Options{.mixerChannels = 1});
    const engine::Sound tone = device->load(writeTone("reuse.wav", 2000).string());
    auto first = device->play(tone);
    first->stop();
    auto second = device->play(tone);  // takes the only mixer channel again
    // The mixer channel now belongs to second, so stop and setVolume through first must do
    // nothing; otherwise second would end or report a volume of 0.
    first->stop();
    first->setVolume(0);
    EXPECT_TRUE(second->playing());
    EXPECT_DOUBLE_EQ(second->volume(), 1.0);
    device.reset();  // channels outlive the device harmlessly
    EXPECT_FALSE(second->playing());
    second->stop();
    second->setVolume(0.5);
}

#if defined(__GLIBC__)
TEST_F(MixerAudioDeviceTest, ALoadedSoundHoldsNoMoreThanItsOutputSamples) {
    // Converting passes through wider samples; only the result may stay, whichever way it was loaded.
    for (int rate : {22050, 44100}) {
        for (int channels : {1, 2}) {
            SCOPED_TRACE(std::to_string(rate) + " Hz into " + std::to_string(channels) + " channels");
            engine::MixerAudioDevice device(log, {.frequency = 44100, .channels = channels});
            const fs::path wav = writeTone("sized" + std::to_string(rate) + ".wav", 2000, rate);
            // The WAV is written before this reading so that its buffers do not count. Temporary
            // memory that load frees again cancels out of the difference.
            const auto before = mallinfo2();
            const engine::Sound tone = device.load(wav.string());
            const auto after = mallinfo2();
            ASSERT_FALSE(tone.silent());
            EXPECT_NEAR(tone.lengthMs, 2000, 1);
            // uordblks covers blocks in use inside malloc's arenas, hblkhd those mapped
            // separately, as large sample buffers often are, so both are needed.
            const double kept = double(after.uordblks + after.hblkhd) - double(before.uordblks + before.hblkhd);
            // Two seconds of 16-bit samples at 44100 Hz: 176400 bytes in mono, 352800 in stereo.
            // The extra 20 percent allows for bookkeeping but not for a buffer of twice the width.
            const double output = 2.0 * 44100 * 2 * channels;
            EXPECT_LT(kept, output * 1.2);
        }
    }
}
#endif

/// Plays through SDL's disk driver and counts the output frames that carry the tone.
class DiskRecording : public MixerAudioDeviceTest {
protected:
    // Plays one file into a raw recording and returns the milliseconds of output that were
    // audible. The inner block destroys the device before the recording is read.
    double audibleMs(const fs::path& wav, int loops, double startMs) {
        const fs::path out = tempDir() / "disk.raw";
        // Without this, a case whose device failed to open would count the previous case's
        // recording.
        fs::remove(out);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        {
            engine::MixerAudioDevice device(log, {.frequency = 44100, .channels = 2, .bufferFrames = 512});
            EXPECT_TRUE(device.open());
            auto channel = device.play(device.load(wav.string()), loops, startMs);
            // The disk driver writes in real time; a busy machine only makes the wait longer, never the count wrong.
            for (int waited = 0; channel->playing() && waited < 5000; waited += 10) SDL_Delay(10);
            EXPECT_FALSE(channel->playing());
            // A buffer of 512 frames lasts about 12 ms, so this leaves time for the last mixed
            // ones to reach the file.
            SDL_Delay(50);
        }
        // Tests that run later in this process need the dummy driver back, and SetUp does not
        // overwrite a value that is already set.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::ifstream in(out, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto* s = reinterpret_cast<const std::int16_t*>(bytes.data());
        std::size_t audible = 0;
        // The output is interleaved stereo, so a step of 2 reads the left sample and counts each
        // frame once. Near its zero crossings the tone falls under the threshold, which loses
        // about 1 percent of the frames at full volume.
        for (std::size_t i = 0; i + 1 < bytes.size() / 2; i += 2)
            if (std::abs(s[i]) > 200) ++audible;
        return 1000.0 * audible / 44100;
    }
};

TEST_F(DiskRecording, TheOutputCarriesEachPlayForItsLength) {
    // 22.05 kHz goes through SDL's conversion, 44.1 kHz (the output's rate) is widened to stereo directly.
    const fs::path slow = writeTone("disk_tone.wav", 400), direct = writeTone("disk_tone44.wav", 400, 44100);
    // loops is the total number of plays. The expected length is that number times what remains
    // after the start offset, not below zero: 2 plays from 350 of 400 ms give 2 * 50 = 100.
    struct Case {
        const fs::path& tone;
        int loops;
        double startMs;
        double expectMs;
    } cases[] = {
        {slow, 1, 0, 400},                       // the whole sound
        {slow, 3, 300, 300},                     // a start offset applies to every repetition
        {slow, 1, 350, 50},  {slow, 1, 500, 0},  // past the end: nothing
        {direct, 1, 0, 400}, {direct, 2, 350, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tone.filename().string() + " loops " + std::to_string(c.loops) + " start " +
                     std::to_string(c.startMs));
        const double ms = audibleMs(c.tone, c.loops, c.startMs);
        // 12 ms is about one output buffer, and the 3 percent covers samples near zero: 24 ms of
        // tolerance for 400 expected, 12 ms for 0.
        EXPECT_NEAR(ms, c.expectMs, 12 + c.expectMs * 0.03);
    }
    EXPECT_TRUE(collected.errors.empty());
}

}  // namespace
