/*
 * Follows a celebration of about two seconds from init until it hides itself: it grows in, lights
 * up, shows hearts and stars, then shrinks away. The Clear helper remembers when a celebration
 * started, so that the tests can step to moments counted from there. Further tests cover the
 * placing of the parts, the repeat of the effect and the message by language.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/Ease.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "manager/SoundMgr.h"
#include "objects/EffectClear.h"
#include "support/GameHarness.h"

namespace {

struct Clear {
    explicit Clear(std::vector<std::string> args = {}) : h(GameHarness::offline(GameHarness::Options{.args = args})) {
        h.startScene(0, 1);
        h.advance(0.5);
    }
    objects::EffectClear& effect() { return h.find<objects::EffectClear>("effectClear"); }
    engine::MovieClip& clip(const std::string& label) { return h.find<engine::MovieClip>("effectClear/" + label); }
    /// Starts a celebration; later times are counted from here.
    void start() {
        // Must be noted before init, since the first sound is expected at this very moment.
        started = h.now();
        effect().init();
    }
    // Goes to t seconds after start, not t seconds further: after until(0.3), until(0.4) advances
    // by 0.1. Calls therefore have to come with rising times.
    void until(double t) { h.advance(started + t - h.now()); }

    GameHarness h;
    double started = 0;
};

}  // namespace

TEST(EffectClearTest, PicturesInTheirPlaces) {
    Clear c;
    auto& shield = c.h.find<engine::Quad>("effectClear/shield");
    EXPECT_FLOAT_EQ(shield.quadWidth(), 480);
    EXPECT_FLOAT_EQ(shield.quadHeight(), 1000);
    // Half of 480 and half of 1000, which centres the shield on the effect's origin.
    EXPECT_FLOAT_EQ(shield.x(), -240);
    EXPECT_FLOAT_EQ(shield.y(), -500);
    EXPECT_FLOAT_EQ(shield.alpha(), 0);
    EXPECT_EQ(shield.color(), 0x000000u);

    auto& light = c.h.find<engine::Image>("effectClear/light");
    EXPECT_FLOAT_EQ(light.pivotX(), std::floor(light.imageWidth() / 2));
    EXPECT_FLOAT_EQ(light.pivotY(), std::floor(light.imageHeight() / 2));
    auto& pomi = c.h.find<engine::Image>("effectClear/pomi");
    EXPECT_FLOAT_EQ(pomi.x(), std::floor(-pomi.imageWidth() / 2));
    EXPECT_FLOAT_EQ(pomi.y(), std::floor(-pomi.imageHeight() / 2));
    auto& txt = c.clip("txt");
    // A pivot 10 units right of the middle shifts the message 10 units to the left.
    EXPECT_FLOAT_EQ(txt.pivotX(), std::floor(txt.imageWidth() * 0.5f + 10));
    EXPECT_FLOAT_EQ(txt.pivotY(), std::floor(txt.imageHeight() * 0.5f));
    EXPECT_FLOAT_EQ(txt.y(), 95);

    struct Sparkle {
        const char* label;
        float x, y, scaleX, scaleY;
    };
    for (auto s : {Sparkle{"star[0]", 30, 45, 1, 1}, Sparkle{"star[1]", -80, 30, 1.3f, 1.3f},
                   Sparkle{"heart[0]", -230, 35, 1, 1}, Sparkle{"heart[1]", 220, 35, -1, 1}}) {
        auto& m = c.clip(s.label);
        EXPECT_FLOAT_EQ(m.x(), s.x) << s.label;
        EXPECT_FLOAT_EQ(m.y(), s.y) << s.label;
        EXPECT_FLOAT_EQ(m.scaleX(), s.scaleX) << s.label;
        EXPECT_FLOAT_EQ(m.scaleY(), s.scaleY) << s.label;
        EXPECT_FLOAT_EQ(m.fps(), 30) << s.label;
        EXPECT_FALSE(m.loop()) << s.label;
    }
    // The shield's middle is the effect's origin.
    EXPECT_FALSE(c.effect().visible());
}

TEST(EffectClearTest, TheTwoSecondsStepByStep) {
    Clear c;
    c.start();
    auto& e = c.effect();
    auto& light = c.h.find("effectClear/light");
    EXPECT_TRUE(e.visible());
    EXPECT_FLOAT_EQ(e.scaleX(), 0.1f);
    EXPECT_FLOAT_EQ(e.alpha(), 0);
    EXPECT_FALSE(light.visible());
    for (const char* s : {"star[0]", "star[1]", "heart[0]", "heart[1]"}) EXPECT_FALSE(c.clip(s).visible()) << s;
    // The laugh belongs to the init call itself, while the second sound waits until the effect has
    // grown to full size at 0.3 s.
    EXPECT_NEAR(c.h.timeOf("sound", {{"bank", "common"}, {"index", manager::SoundMgr::C_POMI_LAUGH}}, c.started),
                c.started, 1e-9);

    c.until(0.15);  // growing with a slight overshoot
    // Steady growth from 0.1 to 1 would be at exactly 0.55 after half of the 0.3 s, so a larger
    // value shows the easing.
    EXPECT_GT(e.scaleX(), 0.55f);
    c.until(0.29);
    EXPECT_FALSE(light.visible());
    EXPECT_FALSE(c.clip("heart[0]").visible());
    c.until(0.3);
    EXPECT_FLOAT_EQ(e.scaleX(), 1);
    EXPECT_FLOAT_EQ(e.alpha(), 1);
    EXPECT_TRUE(light.visible());
    EXPECT_FLOAT_EQ(light.rotation(), 0);
    EXPECT_FLOAT_EQ(light.alpha(), 1);
    for (const char* s : {"heart[0]", "heart[1]"}) {
        EXPECT_TRUE(c.clip(s).visible()) << s;
        EXPECT_TRUE(c.clip(s).isPlaying()) << s;
    }
    EXPECT_FALSE(c.clip("star[1]").visible());
    const double sound2 = c.h.timeOf("sound", {{"bank", "game"}, {"index", 2}}, c.started);
    EXPECT_NEAR(sound2 - c.started, 0.3, 1e-9);

    // The stars appear in reverse order of their index: star[1] at 0.4 s, star[0] at 0.5 s.
    c.until(0.39);
    EXPECT_FALSE(c.clip("star[1]").visible());
    c.until(0.4);
    EXPECT_TRUE(c.clip("star[1]").visible());
    EXPECT_TRUE(c.clip("star[1]").isPlaying());
    EXPECT_FALSE(c.clip("star[0]").visible());
    c.until(0.5);
    EXPECT_TRUE(c.clip("star[0]").visible());

    c.until(0.9);  // the light has turned by 3 radians and faded out
    EXPECT_FLOAT_EQ(light.rotation(), 3);
    EXPECT_FLOAT_EQ(light.alpha(), 0);

    c.until(1.7);
    EXPECT_FLOAT_EQ(e.scaleX(), 1);
    c.until(1.95);  // backing in: a little growth first, then fast down
    // The shrink runs from 1.7 to 2.0 s, so at 1.95 s it is 0.25 / 0.3 = 0.83 of the way. The
    // scale falls from 1 to 0.1, hence the factor 0.9, while the alpha falls all the way to 0.
    const float backed = engine::Ease::backIn(0.25f / 0.3f);
    EXPECT_NEAR(e.scaleX(), 1 - 0.9f * backed, 1e-3);
    EXPECT_NEAR(e.alpha(), 1 - backed, 1e-3);
    c.until(1.99);
    EXPECT_TRUE(e.visible());
    c.until(2.0);
    EXPECT_FALSE(e.visible());
    // Hiding the effect is not enough: the clips inside it must be stopped as well.
    for (const char* s : {"star[0]", "star[1]", "heart[0]", "heart[1]"}) EXPECT_FALSE(c.clip(s).isPlaying()) << s;
}

TEST(EffectClearTest, EveryCelebrationLooksLikeTheFirst) {
    Clear c;
    // What shows: a hidden part counts only as hidden.
    auto snapshot = [&] {
        // The list gets shorter when a part is hidden, as a frame or angle left over from the last
        // run can't be seen. The flag pushed before each optional value keeps lists of different
        // shape from comparing equal.
        std::vector<float> v;
        auto& e = c.effect();
        v.insert(v.end(), {float(e.visible()), e.scaleX(), e.scaleY(), e.alpha()});
        auto& light = c.h.find("effectClear/light");
        v.push_back(float(light.visible()));
        if (light.visible()) v.insert(v.end(), {light.alpha(), light.rotation()});
        for (const char* s : {"star[0]", "star[1]", "heart[0]", "heart[1]", "txt"}) {
            auto& m = c.clip(s);
            v.push_back(float(m.visible()));
            if (m.visible()) v.push_back(float(m.currentFrame()));
        }
        return v;
    };
    auto run = [&] {
        std::vector<std::vector<float>> frames;
        c.start();
        // 130 frames of 1/60 s are about 2.17 s, enough to take in the end of the effect. The
        // picture is taken before the frame runs, so the first one shows the state straight after
        // init.
        for (int f = 0; f < 130; ++f) {
            frames.push_back(snapshot());
            c.h.frames(1);
        }
        c.h.advance(0.5);
        return frames;
    };
    const auto first = run();
    // Compared exactly, with no tolerance, so any state carried over from an earlier run shows up.
    // The third run would also reveal a change that needs two celebrations to build up.
    EXPECT_EQ(run(), first);
    EXPECT_EQ(run(), first);
}

TEST(EffectClearTest, TheMessageInThePlayersLanguage) {
    for (auto [locale, frame] : {std::pair{"ko-KR", 0}, std::pair{"en-GB", 1}}) {
        // The language is given as a start argument, so each locale gets a game of its own.
        Clear c({"--locale", locale});
        c.start();
        EXPECT_EQ(c.clip("txt").currentFrame(), frame) << locale;
    }
}
