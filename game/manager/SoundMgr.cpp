/*
 * Loads numbered sound files into four banks and plays effects and music under a single on/off
 * switch. Bank sounds go through start(), which checks the index, plays and writes a trace record;
 * playEmbedded() loads named files at first use instead. Effects are dropped while the switch is
 * off, but music is still started silently and listed, so that setVolume(1) can start it again.
 * bind() and then init() must run before the banks hold anything to play.
 */
#include "manager/SoundMgr.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "engine/runtime/Context.h"

namespace manager {

namespace {

struct BankInfo {
    const char* prefix;
    int count;
    const char* traceName;  ///< null: traced as "music"
};
// Indexed by the Bank enum, so the order must match it. The count gives file numbers from 0: 13
// means csound0 to csound12.
constexpr BankInfo kBanks[] = {
    {"csound", 13, "common"}, {"msound", 1, "title"}, {"sound", 22, "game"}, {"music", 2, nullptr}};

}  // namespace

void SoundMgr::bind(engine::Context& context) {
    bind(context.audio, context.trace, context.log, context.settings.assetsDir());
}

void SoundMgr::bind(engine::AudioDevice& audio, engine::Trace& trace, engine::Log& log, const std::string& assetsDir) {
    _audio = &audio;
    _trace = &trace;
    _log = &log;
    _assetsDir = Assets::folder(assetsDir);
}

void SoundMgr::unbind() {
    _audio = nullptr;
    _trace = nullptr;
    _log = nullptr;
    for (auto& bank : _banks) bank.clear();
    _embedded.clear();
    _musicChannels.clear();
}

void SoundMgr::init() {
    _master = 1;
    _volume = 1;
    _pauseVolume.reset();
    _musicList.clear();
    _musicChannels.clear();
    for (auto& bank : _banks) bank.clear();
    if (!_audio) return;
    for (int b = 0; b < BankCount; ++b)
        for (int i = 0; i < kBanks[b].count; ++i)
            _banks[b].push_back(_audio->load(_assetsDir + "/sounds/" + kBanks[b].prefix + std::to_string(i) + ".wav"));
}

bool SoundMgr::inRange(Bank bank, int index) const {
    if (index >= 0 && index < static_cast<int>(_banks[bank].size())) return true;
    if (_log)
        _log->error(std::string("SoundMgr: no ") + kBanks[bank].prefix + std::to_string(index) + " (bank holds " +
                    std::to_string(_banks[bank].size()) + " sounds); nothing plays");
    return false;
}

engine::SoundChannelPtr SoundMgr::start(Bank bank, int index, int loops, double startMs, double volume) {
    if (!_audio || !inRange(bank, index)) return nullptr;  // unbound: _trace is null too
    auto channel = _audio->play(_banks[bank][index], loops, startMs, volume);
    // Music has a null traceName, which must not be used as a text value, so it takes its own form
    // of record.
    if (bank == Music)
        _trace->write("music", {{"index", index}, {"volume", volume}});
    else
        _trace->write("sound", {{"bank", kBanks[bank].traceName}, {"index", index}, {"loops", loops}});
    return channel;
}

void SoundMgr::playCSound(int index, int loops, double startMs) {
    // The exact comparison works because _volume is only ever set to 0 or 1.
    if (_volume == 1) start(Common, index, loops, startMs, 1);
}

void SoundMgr::playMSound(int index, int loops) {
    if (_volume == 1) start(Title, index, loops, 0, 1);
}

engine::SoundChannelPtr SoundMgr::playSound(int index, int loops, double startMs) {
    if (_volume != 1) return nullptr;
    return start(Game, index, loops, startMs, 1);
}

void SoundMgr::playEmbedded(const std::string& name) {
    if (_volume != 1 || !_audio) return;
    auto it = std::find_if(_embedded.begin(), _embedded.end(), [&](const auto& e) { return e.first == name; });
    if (it == _embedded.end()) {
        _embedded.emplace_back(name, _audio->load(_assetsDir + "/sounds/" + name + ".wav"));
        // emplace_back may move the vector's storage, so the iterator is taken anew.
        it = std::prev(_embedded.end());
    }
    _audio->play(it->second);
    _trace->write("sound", {{"bank", "embedded"}, {"name", name}, {"loops", 1}});
}

void SoundMgr::playMusic(int index, int loops) {
    auto channel = start(Music, index, loops, 0, _master);
    if (!channel) return;
    // A track played twice is listed twice, and both start again when sound is switched on.
    _musicList.push_back(index);
    _musicChannels.push_back(channel);
}

void SoundMgr::setVolume(double value) {
    if (_trace) _trace->write("volume", {{"value", value}});
    if (value == 1) {
        _volume = 1;
        _master = 1;
        // Started again from the beginning: the old playback (silent while off) must not go on underneath.
        for (auto& channel : _musicChannels)
            if (channel) channel->stop();
        _musicChannels.clear();
        // Uses MUSIC_LOOPS whatever loop count playMusic() was given. start() may return null
        // here, which is why the stop loop tests each channel.
        for (int index : _musicList) _musicChannels.push_back(start(Music, index, MUSIC_LOOPS, 0, _master));
    } else {
        // Any value but 1 lands here, 0.5 included. Unlike in stopAll(), _musicList is kept, for
        // switching on again.
        _volume = 0;
        _master = 0;
        if (_audio) _audio->stopAll();
    }
}

void SoundMgr::stopAll() {
    if (_audio) _audio->stopAll();
    _musicList.clear();
    _musicChannels.clear();
}

void SoundMgr::pauseSound() {
    // Saved first, because setVolume(0) overwrites _volume.
    _pauseVolume = _volume;
    setVolume(0);
}

void SoundMgr::continueSound() {
    if (_pauseVolume) setVolume(*_pauseVolume);
}

}  // namespace manager
