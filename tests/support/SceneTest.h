#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/FakeAudioDevice.h"
#include "engine/audio/SoundChannel.h"
#include "support/GameHarness.h"

/// A scene of a game started the way the sequencer starts it (GameHarness::startScene), played by touch, with
/// the helpers every scene test reads it through: its objects by label, sounds on the trace, frames run up to
/// a moment of the scene's timeline.
class SceneTest : public ::testing::Test {
public:  // the case tables of some scene tests call the helpers
    static constexpr double kFrame = 1.0 / 60;

    struct Start {
        int kind, scene;
        std::string panel;    ///< the scene panel's label, which `obj` and `tap` look under
        int taste = -1;       ///< a soup game's taste, as the cutting scene chose it
        double settle = 0.5;  ///< game time run before the test goes on: the change cover fades in 0.5 s
    };
    /// Starts the scene as the sequencer does and runs `settle` seconds.
    void startScene(Start s, GameHarness::Options o = GameHarness::offline()) {
        panel_ = s.panel;
        h = std::make_unique<GameHarness>(o);
        h->startScene(s.kind, s.scene, s.taste);
        if (s.settle > 0) h->advance(s.settle);
    }
    void startScene(Start s, std::vector<std::string> args) {
        auto o = GameHarness::offline();
        o.args = std::move(args);
        startScene(std::move(s), o);
    }

    engine::DisplayObject& obj(const std::string& label) { return h->find(panel_ + "/" + label); }
    template <class T>
    T& obj(const std::string& label) {
        return h->find<T>(panel_ + "/" + label);
    }

    /// When game sound `index` (of `bank`) first played from `from` on; -1 when it did not.
    double sound(int index, double from, const char* bank = "game") {
        return h->timeOf("sound", {{"bank", bank}, {"index", index}}, from);
    }
    /// How many times it played from `from` on.
    int sounds(int index, double from, const char* bank = "game") {
        int n = 0;
        for (const auto& e : h->trace("sound"))
            if (e["t"].get<double>() >= from - 1e-9 && e["bank"] == bank && e["index"] == index) ++n;
        return n;
    }
    /// The channel of the latest play of game sound `index`; null when it never played.
    std::shared_ptr<engine::SoundChannel> channel(int index) {
        const std::string file = "/sound" + std::to_string(index) + ".wav";
        const auto& plays = h->rt().audio().plays();
        for (auto it = plays.rbegin(); it != plays.rend(); ++it)
            if (it->path.ends_with(file)) return it->channel;
        return nullptr;
    }
    /// Taps the middle of the prop and answers the time of the click it made (-1 when it made none).
    double tap(const std::string& label) {
        const double before = h->now();
        h->tapOn(panel_ + "/" + label);
        return sound(0, before);
    }
    /// Runs every frame up to and including the one whose timed work the trace shows at `seconds` after `t`.
    void through(double t, double seconds) {
        const double last = h->now();  // what the last frame's tweens and delayed calls were stamped
        const int n = int(std::lround((t + seconds - last) / kFrame));
        if (n > 0) h->frames(n);
    }

    std::unique_ptr<GameHarness> h;

private:
    std::string panel_;
};
