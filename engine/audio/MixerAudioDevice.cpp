/*
 * Plays loaded files through SDL_mixer. load() turns a file into a chunk in the output's own
 * format and hands back its index as the sound id; play() picks that chunk or a view that begins
 * later in it, finds an idle mixer channel and starts it there. Each SoundChannel carries the
 * channel number and the generation counted at its start, and acts only while they still match the
 * shared state. When the output cannot be opened, open_ stays false and play() gives channels that
 * do nothing.
 */
#include "engine/audio/MixerAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"

namespace engine {

struct MixerAudioDevice::State {
    bool alive = true;
    /// Bumped each time a mixer channel starts a new playback, so an old SoundChannel never touches a newer one.
    std::vector<unsigned long> generation;
};

namespace {

int mixVolume(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME)); }

class MixerChannel : public SoundChannel {
public:
    MixerChannel(std::weak_ptr<MixerAudioDevice::State> state, int channel, unsigned long generation, double volume)
        : state_(std::move(state)), channel_(channel), generation_(generation), volume_(std::clamp(volume, 0.0, 1.0)) {}

    void stop() override {
        if (owns()) Mix_HaltChannel(channel_);
    }
    bool playing() const override { return owns() && Mix_Playing(channel_); }
    void setVolume(double volume) override {
        volume_ = std::clamp(volume, 0.0, 1.0);
        if (owns()) Mix_Volume(channel_, mixVolume(volume_));
    }
    double volume() const override { return volume_; }

private:
    // False once the device is gone, for channel -1, or after the mixer channel began a newer
    // playback: with generation 3 here and 4 in the state, stop() leaves the new sound alone.
    bool owns() const {
        const auto s = state_.lock();
        return s && s->alive && channel_ >= 0 && channel_ < static_cast<int>(s->generation.size()) &&
               s->generation[channel_] == generation_;
    }

    std::weak_ptr<MixerAudioDevice::State> state_;
    int channel_;
    unsigned long generation_;
    double volume_;
};

// 16-bit PCM at the output's rate, the usual kind of sound file, is widened to the output's channels here:
// several times faster than SDL's general conversion, which passes through floats. Null for anything else.
Mix_Chunk* loadPcm16(const std::string& path, int frequency, int channels) {
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // An output that is not 16-bit comes in as 0 channels and is turned away before the file is
    // read.
    if (channels < 1 || channels > 2 || !SDL_LoadWAV(path.c_str(), &wav, &data, &length)) return nullptr;
    if (wav.format != AUDIO_S16SYS || wav.freq != frequency || wav.channels < 1 || wav.channels > channels) {
        SDL_FreeWAV(data);
        return nullptr;
    }
    // A 16-bit sample takes 2 bytes: 1000 bytes of mono are 500 frames, which become 2000 bytes in
    // stereo.
    const Uint32 frames = length / (2 * wav.channels);
    Uint8* samples = data;
    if (wav.channels != channels) {
        samples = static_cast<Uint8*>(SDL_malloc(std::max<Uint32>(1, frames * 4)));
        if (samples) {
            const auto* mono = reinterpret_cast<const Sint16*>(data);
            auto* stereo = reinterpret_cast<Sint16*>(samples);
            for (Uint32 i = 0; i < frames; ++i) stereo[2 * i] = stereo[2 * i + 1] = mono[i];
        }
        SDL_FreeWAV(data);
        if (!samples) return nullptr;
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples, frames * 2 * channels);
    if (!chunk) {
        SDL_free(samples);
        return nullptr;
    }
    // The chunk owns the samples: Mix_FreeChunk frees them with SDL_free, as SDL_FreeWAV would.
    chunk->allocated = 1;
    return chunk;
}

}  // namespace

MixerAudioDevice::MixerAudioDevice(Log& log) : MixerAudioDevice(log, Options{}) {}

MixerAudioDevice::MixerAudioDevice(Log& log, const Options& options) : log_(log), state_(std::make_shared<State>()) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.error(std::string("audio: SDL audio unavailable, sound is off: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(options.frequency, AUDIO_S16SYS, options.channels, options.bufferFrames) != 0) {
        log_.error(std::string("audio: cannot open the audio output, sound is off: ") + Mix_GetError());
        // Undone here because the destructor quits the subsystem only when open_ is set.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    int channels = 0;
    // The output may differ from what was asked for, so later arithmetic uses the values really in
    // effect.
    Mix_QuerySpec(&frequency_, &format, &channels);
    frameBytes_ = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels);
    channels_ = format == AUDIO_S16SYS ? channels : 0;
    state_->generation.assign(Mix_AllocateChannels(std::max(1, options.mixerChannels)), 0);
    open_ = true;
    log_.info("audio: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + " driver, " +
              std::to_string(frequency_) + " Hz, " + std::to_string(channels) + " channels");
}

MixerAudioDevice::~MixerAudioDevice() {
    state_->alive = false;
    if (!open_) return;
    // Playback stops before the chunks it reads from are freed, and the chunks go before the mixer
    // closes.
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : subChunks_) Mix_FreeChunk(chunk);  // views: frees the header only
    for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Sound MixerAudioDevice::load(const std::string& path) {
    Sound sound;
    sound.path = path;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        log_.error("audio: sound file \"" + path + "\" is missing; it will be silent");
        return sound;
    }
    if (!open_) return sound;
    Mix_Chunk* chunk = loadPcm16(path, frequency_, channels_);
    if (!chunk) chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        log_.error("audio: cannot read sound file \"" + path + "\" (" + Mix_GetError() + "); it will be silent");
        return sound;
    }
    // SDL converts through a wider intermediate format and keeps that buffer: twice the sound, or more.
    if (chunk->allocated && chunk->alen > 0)
        if (void* tight = SDL_realloc(chunk->abuf, chunk->alen)) chunk->abuf = static_cast<Uint8*>(tight);
    sound.id = static_cast<int>(chunks_.size());
    // Whole frames over the rate: 176400 bytes at 4 per frame are 44100 frames, or 1000 ms at
    // 44100 Hz.
    sound.lengthMs = 1000.0 * (chunk->alen / frameBytes_) / frequency_;
    chunks_.push_back(chunk);
    return sound;
}

// Returns null for a silent id or an offset at or past the end, which play() turns into an inert
// channel. Views point into the whole chunk's samples, so that buffer must not move or be freed
// while they are in use.
Mix_Chunk* MixerAudioDevice::chunkFrom(const Sound& sound, double startMs) {
    if (sound.id < 0 || sound.id >= static_cast<int>(chunks_.size())) return nullptr;
    Mix_Chunk* whole = chunks_[sound.id];
    const long frames = static_cast<long>(whole->alen / frameBytes_);
    // 250 ms at 44100 Hz is frame 11025; an offset that rounds to 0 uses the whole chunk.
    const long start = startMs > 0 ? std::lround(startMs * frequency_ / 1000.0) : 0;
    if (start == 0) return whole;
    if (start >= frames) return nullptr;
    // SDL_mixer cannot seek a chunk: play a view that begins at the offset, kept for later plays.
    auto& view = subChunks_[{sound.id, start}];
    if (!view)
        view =
            Mix_QuickLoad_RAW(whole->abuf + start * frameBytes_, static_cast<Uint32>((frames - start) * frameBytes_));
    return view;
}

SoundChannelPtr MixerAudioDevice::play(const Sound& sound, int loops, double startMs, double volume) {
    Mix_Chunk* chunk = open_ ? chunkFrom(sound, startMs) : nullptr;
    if (!chunk) return std::make_shared<MixerChannel>(state_, -1, 0, volume);
    auto& gens = state_->generation;
    int channel = -1;
    for (int i = 0; i < static_cast<int>(gens.size()) && channel < 0; ++i)
        if (!Mix_Playing(i)) channel = i;
    if (channel < 0) {  // every channel busy: grow rather than cut a sound off
        channel = static_cast<int>(gens.size());
        // With 16 channels busy, the new sound takes channel 16 and the mixer grows to 32.
        gens.resize(Mix_AllocateChannels(static_cast<int>(gens.size()) * 2), 0);
    }
    // From here on, the SoundChannel that used this mixer channel before no longer owns it.
    ++gens[channel];
    // A mixer channel keeps its volume between playbacks, so it is set anew each time.
    Mix_Volume(channel, mixVolume(volume));
    // SDL_mixer counts the repeats after the first play: 3 loops pass 2, while 0 or -1 pass 0,
    // since a count of -1 would repeat forever.
    if (Mix_PlayChannel(channel, chunk, std::max(1, loops) - 1) < 0) {
        log_.error("audio: cannot play \"" + sound.path + "\": " + Mix_GetError());
        return std::make_shared<MixerChannel>(state_, -1, 0, volume);
    }
    return std::make_shared<MixerChannel>(state_, channel, gens[channel], volume);
}

void MixerAudioDevice::stopAll() {
    if (open_) Mix_HaltChannel(-1);
}

int MixerAudioDevice::mixerChannels() const { return static_cast<int>(state_->generation.size()); }

}  // namespace engine
