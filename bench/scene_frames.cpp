// CPU per frame of each scene at its busiest moment: the real game, offline, headless on the GPU context,
// played by touches as in the tests. For every case: CPU of a whole frame (update and draw submission), of
// the draw submission alone (the same frame drawn again), median and 99th percentile, and draw calls.
// Run by hand:  bench_scene_frames [repeats] [case-name-filter] [game options...]
//
// A later scene adds itself to kScenes: where it starts, how a child plays it to its busiest moment, how
// long that moment lasts, and optionally what to force on every frame of it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <time.h>

#include "../tests/support/GameHarness.h"
#include "engine/display/Image.h"
#include "engine/render/Renderer.h"
#include "objects/FrypanObj.h"

namespace {

struct SceneCase {
    const char* name;
    int kind, scene;  ///< kind -1: the title screen, once the logo has gone
    /// Plays from the scene's start to its busiest moment.
    std::function<void(GameHarness&)> toBusiest;
    double seconds;  ///< measured from there
    /// Runs one measured frame, `frame` counting from 0 (null: a frame without input).
    std::function<void(GameHarness&, int frame)> step = nullptr;
    /// Extra command-line options (a device-sized screen, for instance).
    std::vector<std::string> args = {};
};

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// ---- popcorn (scene 1) ----
double gameSound(GameHarness& h, int index, double from) {
    return h.timeOf("sound", {{"bank", "game"}, {"index", index}}, from);
}
double tapProp(GameHarness& h, const std::string& label) {
    const double before = h.now();
    h.tapOn("menuObj1/" + label);
    return gameSound(h, 0, before);
}
void until(GameHarness& h, double t, double seconds) {
    if (double left = t + seconds - h.now(); left > 0) h.advance(left);
}
void popcornToButter(GameHarness& h) {
    until(h, tapProp(h, "power"), 0.95);
    until(h, tapProp(h, "butter"), 0.7);
    h.down(264, 260);  // on the butter's pivot
}
/// One move of the butter to the centre of cell `i` (0 to 43), or just beside cell 43 from 44 on.
void spreadButter(GameHarness& h, int i) {
    const int c = std::min(i, 43);
    h.move(objects::FrypanObj::CELL_LEFT + 30 * float(c % 8) + 15 + float(i >= 44 ? i - 43 : 0),
           objects::FrypanObj::CELL_TOP + 20 * float(c / 8) + 10);
}
double popcornToCorn(GameHarness& h) {
    popcornToButter(h);
    for (int i = 0; i <= 44; ++i) spreadButter(h, i);
    h.up(200, 300);
    h.advance(0.35);
    return tapProp(h, "corn");
}
/// Knob, butter pack, the butter spread over the pan, the corn and the salt; answers the salt tap's time.
double popcornToSalt(GameHarness& h) {
    until(h, popcornToCorn(h), 2.65);
    return tapProp(h, "salt");
}
void showEveryKernel(GameHarness& h, int) {
    for (int i = 0; i < objects::FrypanObj::CORNS; ++i)
        h.find("menuObj1/frypanObj/vCorn[" + std::to_string(i) + "]").setAlpha(1);
    h.frames(1);
}

// ---- ending (scene 15) ----
void endingOpened(GameHarness& h) { h.advance(2.2); }  // the white fade and the bubble are over
void endingDrawing(GameHarness& h) {
    endingOpened(h);
    h.tapOn("endingScreen/decoBtn");
    h.down(40, 100);
}
/// A finger sweeping across the picture, 12 units a frame, row after row.
void sweep(GameHarness& h, int f) {
    const int x = (f * 12) % 800, row = (f * 12) / 800;
    h.move(float(40 + (x < 400 ? x : 800 - x)), float(100 + (row % 10) * 50));
}
void bite(GameHarness& h, int f) {
    const float x = float(120 + (f * 37) % 240), y = float(200 + (f * 53) % 200);
    if (f % 2 == 0)
        h.down(x, y);
    else
        h.up(x, y);
}

// ---- decoration (scenes 2, 7, 10, 14) ----
void pick(GameHarness& h, int category, int item) {
    h.inGame().showDisplayPop(category);
    h.advance(0.4);
    h.tapOn("displayObj/vIcon" + std::to_string(category) + "[" + std::to_string(item) + "]");
    h.advance(0.3);
}
/// Container, side food and nine loose items spread over the popcorn, then a finger on the last one.
void popcornDecorated(GameHarness& h) {
    pick(h, 0, 5);
    pick(h, 3, 12);
    for (int i = 0; i < 8; ++i) {
        pick(h, 1 + (i % 2), i);
        h.drag(220, 220, float(90 + 40 * i), float(250 + 25 * (i % 3)), 0.2);
    }
    pick(h, 4, 3);
    h.down(220, 220);
}
/// The finger circling with the item under it.
void circleItem(GameHarness& h, int f) {
    const double a = f * 0.15;
    h.move(float(240 + 120 * std::cos(a)), float(380 + 120 * std::sin(a)));
}

// ---- deep frying and soup in the pot (scenes 6 and 13) ----
double touchAt(GameHarness& h, const std::string& path) {
    const double t = h.now();
    h.tapOn(path);
    return t;
}
/// The knob, then the oil bottle; answers the bottle's touch time.
double hotdogToPour(GameHarness& h) {
    until(h, touchAt(h, "menuObj6/power"), 0.85);
    return touchAt(h, "menuObj6/oil");
}
/// The sausage dragged down into the pot.
void hotdogToFrying(GameHarness& h) {
    until(h, hotdogToPour(h), 3.35);
    const engine::Point p = h.centreOf("menuObj6/hotdog");
    h.down(p.x, p.y);
    h.move(p.x, p.y + 2);
    h.up(p.x, p.y + 2);
}
/// Knob, butter, water and cream, then a finger on the ladle at home.
void soupToLadle(GameHarness& h) {
    until(h, touchAt(h, "menuObj13/power"), 0.85);
    until(h, touchAt(h, "menuObj13/butter"), 1.25);
    until(h, touchAt(h, "menuObj13/water"), 2.95);
    until(h, touchAt(h, "menuObj13/cream"), 3.05);
    h.down(310, 175);
}
/// One stirring move a frame, to and fro over the pot.
void stirLadle(GameHarness& h, int f) { h.move(f % 2 == 0 ? 340 : 310, 175); }
/// The soup stirred to its end and both dishes tipped in.
void soupToLid(GameHarness& h) {
    soupToLadle(h);
    for (int f = 0; f < 120; ++f) stirLadle(h, f);
    h.up(310, 175);
    h.advance(0.85);
    until(h, touchAt(h, "menuObj13/dish"), 0.85);
    touchAt(h, "menuObj13/dish");
}

// ---- cutting and frying (scenes 11 and 12) ----
/// Knife strokes down through the cut line, the finger 30 units below the knife's pivot.
void knifeStrokes(GameHarness& h, int n) {
    for (int i = 0; i < n; ++i) {
        h.advance(0.6);  // the line is in place
        auto& line = h.find("menuObj11/line");
        const float x = line.x() + 20, top = line.y();
        for (float y = top - 30; y <= top + 90; y += 20) h.move(x, y + 30);
    }
}
/// The onion cut, the potato chosen, and a finger on the peeler's handle.
void soupToPeeler(GameHarness& h) {
    h.down(415, 400);
    knifeStrokes(h, 9);
    h.up(200, 500);
    h.advance(0.6);
    h.tapOn("menuObj11/vImg[1]");
    h.advance(0.4);
    h.down(230, 450);
}
/// The peeler drawn down over the potato, column after column: an erase into the skin's mask each move.
void peelMove(GameHarness& h, int f) { h.move(float(170 + 22 * ((f / 10) % 6)), float(380 + 15 * (f % 10))); }
/// Knob, oil and the onion's dish, then a finger on the paddle 100 units above its working point.
void soupToPaddle(GameHarness& h) {
    until(h, touchAt(h, "menuObj12/power"), 0.95);
    until(h, touchAt(h, "menuObj12/oil"), 3.25);
    until(h, touchAt(h, "menuObj12/dish"), 0.95);
    h.down(240, 200);
}
/// The paddle circling over the pan's floor: one stirring step a frame among the 60 onion pieces.
void stirOnions(GameHarness& h, int f) {
    const double a = f * 0.35;
    h.move(float(240 + 90 * std::cos(a)), float(220 + 70 * std::sin(a)));
}

// ---- egg dish (scenes 8 and 9) ----
/// Three eggs cracked into the bowl; answers the salt shaker's touch time.
double eggToSalt(GameHarness& h) {
    until(h, touchAt(h, "menuObj8/egg"), 1.65);
    until(h, touchAt(h, "menuObj8/egg"), 1.65);
    until(h, touchAt(h, "menuObj8/egg"), 2.25);
    return touchAt(h, "menuObj8/salt");
}
/// The salt shaken, then a finger on the whisk's handle at home.
void eggToWhisk(GameHarness& h) {
    until(h, eggToSalt(h), 3.05);
    h.down(310, 250);
}
/// One whisk move a frame, to and fro over the bowl.
void whiskMove(GameHarness& h, int f) { h.move(f % 2 == 0 ? 316 : 304, 250); }
/// Knob, oil, the bowl poured, then a finger on the paddle's handle at home.
void eggToPaddle(GameHarness& h) {
    until(h, touchAt(h, "menuObj9/power"), 0.95);
    until(h, touchAt(h, "menuObj9/oil"), 3.25);
    until(h, touchAt(h, "menuObj9/bowlObj"), 1.65);
    h.down(240, 150);
}
/// The finger circling, its paddle point over the pan: one stirring step a frame.
void circlePaddle(GameHarness& h, int f) {
    const double a = f * 0.2;
    h.move(float(240 + 70 * std::cos(a)), float(160 + 45 * std::sin(a)));
}

// ---- hotdog preparation (scenes 3 to 5) ----
/// Scene 3's items tapped in turn as each takes touches, milk (0) to the second egg (6); answers the last tap's time.
double batterTo(GameHarness& h, int last) {
    struct Item {
        const char* label;
        double next;
    };  // the next item takes touches this long after the tap
    const Item items[] = {{"milk", 2.9},   {"wheat", 3.4}, {"corn", 3.4}, {"sugar", 2.9},
                          {"pepper", 2.4}, {"egg", 1.6},   {"egg", 0}};
    double t = touchAt(h, "menuObj3/milk");
    for (int i = 1; i <= last; ++i) {
        until(h, t, items[i - 1].next + 0.05);
        t = touchAt(h, std::string("menuObj3/") + items[i].label);
    }
    return t;
}
/// Both eggs in, the paddle home, a finger on its handle (its point 100 below the finger).
void batterToPaddle(GameHarness& h) {
    until(h, batterTo(h, 6), 2.35);
    h.down(310, 255);
}
/// One paddle move a frame, to and fro over the bowl.
void stirBatter(GameHarness& h, int f) { h.move(f % 2 == 0 ? 250 : 310, 255); }
/// A finger on the middle of the sausage at its home; its point lies 85 left of and 85 below the finger.
void grabSausage(GameHarness& h) { h.down(365, 315); }
void grabCoated(GameHarness& h) { h.down(315, 295); }
/// One move a frame, to and fro over the bowl or the tray.
void dipSausage(GameHarness& h, int f) { h.move(f % 2 == 0 ? 335 : 365, f % 2 == 0 ? 330 : 315); }
void rollSausage(GameHarness& h, int f) { h.move(f % 2 == 0 ? 285 : 315, f % 2 == 0 ? 310 : 295); }

const std::vector<SceneCase> kScenes = {
    // Each move stamps the butter into the render texture.
    {"popcorn/butter spread", 0, 1, popcornToButter, 0.75, spreadButter},
    {"popcorn/corn pouring", 0, 1, [](GameHarness& h) { until(h, popcornToCorn(h), 0.3); }, 2.0},
    {"popcorn/salt particles", 0, 1, [](GameHarness& h) { until(h, popcornToSalt(h), 0.3); }, 1.6},
    {"popcorn/popping", 0, 1, [](GameHarness& h) { until(h, popcornToSalt(h), 4.5); }, 3.0},
    // Every kernel and every popcorn drawn, with the steam, the lid lifting, the sparkles, then the clear effect.
    {"popcorn/all corn shown", 0, 1, [](GameHarness& h) { until(h, popcornToSalt(h), 7.6); }, 4.0, showEveryKernel},
    // The white fade, the sounds, the bubble growing and the chef blinking.
    {"ending/opening", 0, 15, [](GameHarness&) {}, 0.7},
    // A bite on every other frame: an erase stamp into the baked dish.
    {"ending/biting", 0, 15, endingOpened, 2.0, bite},
    // Stamps along the finger on the device-pixel canvas, copied to the overlay's texture every frame.
    {"ending/drawing", 0, 15, endingDrawing, 2.0, sweep},
    {"ending/drawing 1080x1920", 0, 15, endingDrawing, 2.0, sweep, {"--screen", "1080x1920"}},
    // The title: its tap-to-start picture pulsing.
    {"title/waiting for a tap", -1, 0, [](GameHarness&) {}, 2.0},
    // A new game: the four cards sliding in under the fading cover.
    {"choice/cards sliding", 0, 0, [](GameHarness& h) { h.inGame().initialize(); }, 0.5},
    // The exit pop-up over the snack cards: its dim, art and the exit banner on the overlay (no server: no icons).
    {"exit/pop-up open", 0, 0, [](GameHarness& h) { h.rt().backKey(); }, 1.0},
    // The celebration over a scene, with the light, the hearts and the stars.
    {"clear/celebration", 2, 8, [](GameHarness& h) { h.inGame().clearScene(); }, 2.0},
    // A loose item dragged over the decorated popcorn: nine items, the container, the side food.
    {"deco/popcorn drag", 0, 2, popcornDecorated, 2.0, circleItem},
    // The bottle's seven strokes down the hotdog while the tinted sauce fades in.
    {"deco/hotdog sauce", 1, 7,
     [](GameHarness& h) {
         pick(h, 3, 4);
         pick(h, 5, 2);
         h.inGame().setDeco("deco6", 3);
     },
     1.7},
    // The pop-up's 44 icons growing and standing over the egg dish on its plate.
    {"deco/egg pop-up 44", 2, 10,
     [](GameHarness& h) {
         pick(h, 8, 9);
         h.inGame().showDisplayPop(7);
     },
     1.0},
    // The soup's strip gliding to its end and easing back after a flick.
    {"deco/soup strip glide", 3, 14,
     [](GameHarness& h) {
         pick(h, 8, 13);
         h.drag(400, 80, 100, 80, 0.25);
     },
     1.5},
    // The next button's celebration ending in the bake and the ending's first frames.
    {"deco/popcorn bake", 0, 2,
     [](GameHarness& h) {
         popcornDecorated(h);
         h.up(220, 220);
         h.tapOn("nextBtn");
         h.advance(2.1);
     },
     0.5},
    // The wheat's particles falling into the bowl while the flour fades in.
    {"hotdog/flour particles", 1, 3, [](GameHarness& h) { until(h, batterTo(h, 1), 0.3); }, 2.0},
    // A paddle move every frame: the batter's stages, the blink at the 120th move, the paddle leaving, the clear.
    {"hotdog/batter stirring", 1, 3, batterToPaddle, 2.5, stirBatter},
    // A move every frame through the batter: the coat thickening, then growing to full size at the 149th.
    {"hotdog/dipping", 1, 4, grabSausage, 2.5, dipSausage},
    // A move every frame over the tray: the crumbs covering the sausage by the 200th.
    {"hotdog/crumbs", 1, 5, grabCoated, 3.5, rollSausage},
    // The oil stream, the oil rising in the pot and its bubbles.
    {"hotdog/oil pouring", 1, 6, [](GameHarness& h) { until(h, hotdogToPour(h), 0.3); }, 2.0},
    // The sausage in the bubbling oil, its raw coat fading, then bobbing up and the celebration.
    {"hotdog/frying", 1, 6, hotdogToFrying, 3.5},
    // A ladle move every frame over the pot: the steam and the soup from the 40th, the blink at the 120th.
    {"soup/stirring", 3, 13, soupToLadle, 2.0, stirLadle},
    // The taste's vegetable fading in, the lid dropping under the steam, then the celebration.
    {"soup/lid and steam", 3, 13, soupToLid, 2.5},
    // The peeler rubbing the potato's skin off: its mask erased and the skin drawn through it.
    {"soup/peeling", 3, 11, soupToPeeler, 1.5, peelMove},
    // The paddle shoving the 60 onion pieces about, under the steam and the bubbles, one step a frame.
    {"soup/onions stirred", 3, 12, soupToPaddle, 2.5, stirOnions},
    // The salt particles falling into the bowl over the three eggs.
    {"egg/salt particles", 2, 8, [](GameHarness& h) { until(h, eggToSalt(h), 0.3); }, 1.6},
    // A whisk move every frame over the bowl: the mixture's stages, the blink and the whisk sliding away at 80.
    {"egg/whisking", 2, 8, eggToWhisk, 1.5, whiskMove},
    // The oil film spreading and the bubbles under three streams from the bottle.
    {"egg/oil pouring", 2, 9,
     [](GameHarness& h) {
         until(h, touchAt(h, "menuObj9/power"), 0.95);
         touchAt(h, "menuObj9/oil");
     },
     2.5},
    // A paddle step every frame: the world steps the omelet and 19 egg pieces, the steam, the bubbles.
    {"egg/omelet stirring", 2, 9, eggToPaddle, 2.5, circlePaddle},
};

struct Samples {
    std::vector<double> frame, draw;
    std::vector<int> calls;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

void measureFrame(GameHarness& h, const SceneCase& c, int frame, Samples& s) {
    auto* renderer = h.rt().core().renderer();
    double t0 = threadCpuMs();
    if (c.step)
        c.step(h, frame);
    else
        h.frames(1);
    double t1 = threadCpuMs();
    const int calls = renderer->drawCalls();
    renderer->renderFrame(h.rt().stage(), h.rt().overlay());
    double t2 = threadCpuMs();
    s.frame.push_back(t1 - t0);
    s.draw.push_back(t2 - t1);
    s.calls.push_back(calls);
}

void run(const SceneCase& c, int repeats, const std::vector<std::string>& extraArgs) {
    Samples s;
    for (int r = 0; r < repeats; ++r) {
        auto o = GameHarness::offline();
        o.gpu = true;
        o.args = {"--hardware-gpu", "--seed", std::to_string(1 + r)};
        o.args.insert(o.args.end(), c.args.begin(), c.args.end());
        o.args.insert(o.args.end(), extraArgs.begin(), extraArgs.end());
        GameHarness h(o);
        if (c.kind >= 0)
            h.startScene(c.kind, c.scene);
        else if (!h.runUntil([&] { return h.game() && !h.main().logoShown(); }))
            throw std::runtime_error("the title never came");
        h.advance(0.5);
        c.toBusiest(h);
        const int frames = int(c.seconds * 60 + 0.5);
        for (int f = 0; f < frames; ++f) measureFrame(h, c, f, s);
    }
    int maxCalls = 0;
    for (int v : s.calls) maxCalls = std::max(maxCalls, v);
    std::vector<double> update(s.frame.size());
    for (std::size_t i = 0; i < update.size(); ++i) update[i] = std::max(0.0, s.frame[i] - s.draw[i]);
    std::vector<double> calls(s.calls.begin(), s.calls.end());
    std::printf("%-24s %6zu  %6.2f %6.2f   %6.2f %6.2f   %6.2f %6.2f   %4d %6.1f\n", c.name, s.frame.size(),
                percentile(s.frame, 0.5), percentile(s.frame, 0.99), percentile(update, 0.5), percentile(update, 0.99),
                percentile(s.draw, 0.5), percentile(s.draw, 0.99), maxCalls, percentile(calls, 0.5));
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string filter = argc > 2 ? argv[2] : "";
    // The rest go to every case's game, as `--screen 960x1600` to match a phone's drawable.
    const std::vector<std::string> extraArgs(argv + std::min(argc, 3), argv + argc);
    std::printf("CPU ms per frame (thread CPU time), %d run(s) each; draw = the frame drawn again on its own\n",
                repeats);
    std::printf("%-24s %6s  %13s   %13s   %13s   %11s\n", "case", "frames", "frame med p99", "update med p99",
                "draw med p99", "calls max med");
    for (const auto& c : kScenes)
        if (filter.empty() || std::string(c.name).find(filter) != std::string::npos) run(c, repeats, extraArgs);
    return 0;
}
