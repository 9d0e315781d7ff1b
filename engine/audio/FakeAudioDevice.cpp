/*
 * Records loads, plays and stops instead of making sound. The device and its channels append to
 * one shared call list, so it shows their true order. Channels hold that list weakly, so one that
 * outlives the device can still be stopped.
 */
#include "engine/audio/FakeAudioDevice.h"

#include <algorithm>

namespace engine {

struct FakeAudioDevice::Shared {
    std::vector<FakeAudioDevice::Call> calls;
};

namespace {

class FakeChannel : public SoundChannel {
public:
    FakeChannel(std::weak_ptr<FakeAudioDevice::Shared> shared, std::string path, double volume, bool playing)
        : shared_(std::move(shared)),
          path_(std::move(path)),
          volume_(std::clamp(volume, 0.0, 1.0)),
          playing_(playing) {}

    // Only the first stop of a running channel is recorded; one that is silent, ended or already
    // stopped adds nothing.
    void stop() override {
        if (!playing_) return;
        playing_ = false;
        if (auto s = shared_.lock()) s->calls.push_back({FakeAudioDevice::Op::Stop, path_});
    }
    bool playing() const override { return playing_; }
    void setVolume(double volume) override { volume_ = std::clamp(volume, 0.0, 1.0); }
    double volume() const override { return volume_; }
    void end() { playing_ = false; }

private:
    std::weak_ptr<FakeAudioDevice::Shared> shared_;
    std::string path_;
    double volume_;
    bool playing_;
};

}  // namespace

FakeAudioDevice::FakeAudioDevice() : shared_(std::make_shared<Shared>()) {}

Sound FakeAudioDevice::load(const std::string& path) {
    shared_->calls.push_back({Op::Load, path});
    Sound sound;
    sound.path = path;
    if (std::find(failing_.begin(), failing_.end(), path) != failing_.end()) return sound;
    sound.id = static_cast<int>(loaded_.size());
    sound.lengthMs = 1000;
    loaded_.push_back(path);
    return sound;
}

SoundChannelPtr FakeAudioDevice::play(const Sound& sound, int loops, double startMs, double volume) {
    shared_->calls.push_back({Op::Play, sound.path});
    auto channel = std::make_shared<FakeChannel>(shared_, sound.path, volume, !sound.silent());
    // The record keeps the arguments unclamped: a volume of 1.5 is listed as 1.5 while the channel
    // reports 1.
    plays_.push_back({sound.path, loops, startMs, volume, channel});
    return channel;
}

void FakeAudioDevice::stopAll() {
    shared_->calls.push_back({Op::StopAll, ""});
    // finishAll() uses end(), which records nothing, so only StopAll appears in the calls, without
    // a Stop per channel.
    finishAll();
}

void FakeAudioDevice::finishAll() {
    for (auto& p : plays_) static_cast<FakeChannel&>(*p.channel).end();
}

std::vector<FakeAudioDevice::Play> FakeAudioDevice::playing() const {
    std::vector<Play> out;
    for (const auto& p : plays_)
        if (p.channel->playing()) out.push_back(p);
    return out;
}

const std::vector<FakeAudioDevice::Call>& FakeAudioDevice::calls() const { return shared_->calls; }

void FakeAudioDevice::clear() {
    // loaded_ and failing_ are kept, so sound ids continue and failing paths still fail.
    shared_->calls.clear();
    plays_.clear();
}

}  // namespace engine
