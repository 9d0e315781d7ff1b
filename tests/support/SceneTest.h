#pragma once
#include <cmath>
#include <memory>
#include <optional>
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

    /// From a decoration scene, as a child goes on: its next button, the ending, the ending's replay button,
    /// back at the snack choice.
    void replayFromTheEnding() {
        h->tapOn("inGame/nextBtn");
        h->advance(2.2 + 2.5);
        ASSERT_EQ(h->inGame().currentScene(), 15);
        h->tapOn("endingScreen/replayBtn");
        ASSERT_EQ(h->inGame().currentScene(), 0);
    }
    /// One of the panel's children as it stands at the start: where, whether shown, and (when given) its
    /// pivot and whether it takes touches.
    struct Layer {
        const char* label;
        float x, y;
        bool shown;
        std::optional<bool> touchable = {};
        std::optional<engine::Point> pivot = {};
    };
    /// Checks each layer, and that they are drawn in the order listed (bottom first).
    void expectLayers(const std::vector<Layer>& layers) {
        auto& panel = h->find<engine::Sprite>(panel_);
        int previous = -1;
        for (const auto& c : layers) {
            SCOPED_TRACE(c.label);
            auto& o = obj(c.label);
            EXPECT_FLOAT_EQ(o.x(), c.x);
            EXPECT_FLOAT_EQ(o.y(), c.y);
            EXPECT_EQ(o.visible(), c.shown);
            if (c.touchable) {
                EXPECT_EQ(o.touchable(), *c.touchable);
            }
            if (c.pivot) {
                EXPECT_FLOAT_EQ(o.pivotX(), c.pivot->x);
                EXPECT_FLOAT_EQ(o.pivotY(), c.pivot->y);
            }
            EXPECT_GT(panel.getChildIndex(&o), previous) << "drawn out of order";
            previous = panel.getChildIndex(&o);
        }
    }

    std::unique_ptr<GameHarness> h;

private:
    std::string panel_;
};
