#pragma once
// A seeded random player on the GameHarness: plays a scene as a four-year-old would (taps anywhere, drags
// past every edge, several fingers at once, long presses, the back key, leaving the app), then finishes it
// the plain way, and tells what it left behind: props out of reach, looping sounds that outlived the scene.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/FakeAudioDevice.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/runtime/RuntimeCore.h"
#include "objects/Props.h"
#include "support/GameHarness.h"
#include "ui/PopExit.h"

class RobotChild {
public:
    /// What a finger can still reach: the stage above the tallest banner strip.
    static constexpr engine::Rect REACH{0, 0, objects::Props::STAGE_WIDTH, objects::Props::FLOOR};
    /// How much of a prop's picture must lie there: a fingertip.
    static constexpr float FINGERTIP = 20;

    /// Where the tool's working point goes in one stroke, in stage units (read when the stroke starts).
    using Pattern = std::function<std::vector<engine::Point>(engine::Point workingPoint)>;

    RobotChild(GameHarness& h, std::uint32_t seed) : h_(h), rng_(seed) {}

    /// The scene panel whose props the child goes for and whose objects are checked.
    void setPanel(engine::DisplayObject* panel) { panel_ = panel; }

    /// Random child input for `seconds` of game time, stopping early once `stop` holds. Every finger is
    /// lifted, the app is active and the exit pop-up closed when it returns.
    void play(double seconds, const std::function<bool()>& stop) {
        const double end = h_.now() + seconds;
        double nextCheck = h_.now() + 5;
        while (h_.now() < end && !stop()) {
            act();
            if (h_.now() >= nextCheck && !stop()) {
                // Let released props settle (a slide home), then look for any a child can no longer take.
                h_.advance(1);
                checkReach("during the random play");
                nextCheck = h_.now() + 5;
            }
        }
        liftAll();
        if (ui::PopExit::getInstance().isOpen()) backKey();
    }

    // --- the plain route's moves ------------------------------------------------------------------------

    /// Objects of the panel that take touches now (shown, touchable, heard by a listener inside the panel)
    /// with a fingertip of picture in reach, in drawing order.
    std::vector<engine::DisplayObject*> listening() const {
        std::vector<engine::DisplayObject*> out;
        if (panel_) collect(*panel_, out);
        return out;
    }

    /// A full-screen ad page over the game (a banner the child tapped, an interstitial): its close button
    /// is tapped, as a grown-up would. Answers whether there was one.
    bool closeAdPage() {
        auto& overlay = h_.rt().overlay();
        std::vector<engine::DisplayObject*> buttons;
        findShown(overlay, "closeBtn", buttons);
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {  // topmost first
            const engine::Rect b = (*it)->getBounds(nullptr);
            const engine::Point c{b.x + b.width / 2, b.y + b.height / 2};
            engine::DisplayObject* hit = overlay.hitTest(c);
            if (!hit || !inside(*hit, **it)) {
                std::string by = hit ? hit->label() + "/" + hit->className() : "nothing";
                for (engine::DisplayObject* o = hit ? hit->parent() : nullptr; o; o = o->parent())
                    by += " in " + o->label();
                log("an ad page's close button is covered by " + by);
                continue;
            }
            const float sx = 480.f / overlay.stageWidth(), sy = 800.f / overlay.stageHeight();
            const engine::Point p{c.x * sx, c.y * sy};
            log("closes the ad page at" + at(p));
            queue(engine::TouchPhase::Began, 0, p);
            h_.frames(1);
            queue(engine::TouchPhase::Ended, 0, p);
            h_.frames(1);
            return true;
        }
        return false;
    }

    /// Taps `o` on a point of its picture that the stage gives to it.
    bool press(engine::DisplayObject& o) {
        engine::Point p;
        if (!grabPoint(o, p)) {
            const engine::Point c = centre(o);
            engine::DisplayObject* hit = h_.rt().stage().hitTest(c);
            log("press " + o.label() + ": covered at" + at(c) + " by " +
                (hit ? hit->label() + "/" + hit->className() : "nothing") +
                (takesTouches(o) ? "" : " (it takes no touches)"));
            return false;
        }
        log("press " + o.label() + at(p));
        queue(engine::TouchPhase::Began, 0, p);
        h_.frames(1);
        queue(engine::TouchPhase::Ended, 0, p);
        h_.frames(1);
        return true;
    }

    /// Takes `tool` where the stage gives it to the finger and moves the finger so that the tool's working
    /// point (its position) follows `points`, at most 24 units a frame, then lifts.
    bool stroke(engine::DisplayObject& tool, const std::vector<engine::Point>& points) {
        engine::Point finger;
        if (!grabPoint(tool, finger)) return false;
        log("stroke " + tool.label() + at(finger) + " through " + std::to_string(points.size()) + " points");
        queue(engine::TouchPhase::Began, 0, finger);
        h_.frames(1);
        for (const engine::Point& target : points) {
            for (int k = 0; k < 40; ++k) {
                if (!tool.parent()) break;
                const engine::Point wp = workingPoint(tool);
                float dx = target.x - wp.x, dy = target.y - wp.y;
                const float d = std::hypot(dx, dy);
                if (d < 1) break;
                if (d > 24) dx *= 24 / d, dy *= 24 / d;
                const engine::Point next{std::clamp(finger.x + dx, 0.f, 479.f), std::clamp(finger.y + dy, 0.f, 799.f)};
                if (next.x == finger.x && next.y == finger.y) break;
                finger = next;
                queue(engine::TouchPhase::Moved, 0, finger);
                h_.frames(1);
            }
        }
        queue(engine::TouchPhase::Ended, 0, finger);
        h_.frames(1);
        return true;
    }

    /// The plain route: until `done` holds or `seconds` pass, acts on the panel's listening objects in
    /// turn: a stroke of its pattern for a tool in `tools` (by label), a tap for anything else. While the
    /// scene is cleared and the next one not yet there, the child taps all over the celebration instead.
    bool finish(const std::map<std::string, Pattern>& tools, const std::function<bool()>& done, double seconds) {
        const double end = h_.now() + seconds;
        std::size_t turn = 0;
        while (!done()) {
            if (h_.now() > end) return false;
            if (closeAdPage()) continue;
            if (celebrating()) {
                tapAround();
                continue;
            }
            auto objects = listening();
            if (objects.empty()) {
                h_.frames(6);
                continue;
            }
            engine::DisplayObject& o = *objects[turn++ % objects.size()];
            auto tool = tools.find(o.label());
            if (tool != tools.end())
                stroke(o, tool->second(workingPoint(o)));
            else
                press(o);
            h_.frames(6);
        }
        return true;
    }

    /// From a clear until the next scene has started.
    bool celebrating() const {
        auto* shield = h_.rt().stage().findByLabel("clearShield");
        return shield && shield->visible();
    }
    /// A few taps anywhere, a frame or two apart.
    void tapAround() {
        for (int i = 0, n = 2 + pick(4); i < n; ++i) {
            const engine::Point p{uniform(0, 480), uniform(0, 800)};
            queue(engine::TouchPhase::Began, 0, p);
            h_.frames(1);
            queue(engine::TouchPhase::Ended, 0, p);
            h_.frames(1 + pick(2));
        }
    }

    static engine::Point centre(const engine::DisplayObject& o) {
        const engine::Rect b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    static engine::Point workingPoint(const engine::DisplayObject& o) {
        return o.parent() ? o.parent()->localToGlobal({o.x(), o.y()}) : engine::Point{o.x(), o.y()};
    }

    // --- what it left behind ----------------------------------------------------------------------------

    /// Objects a robot finger began on that still take touches but show less than a fingertip of picture
    /// in reach, or none that the stage gives to a finger there; each named with where its picture is.
    std::vector<std::string> outOfReach() const {
        std::vector<std::string> out;
        for (const auto& [o, life] : touched_) {
            if (life.expired()) continue;
            engine::DisplayObject* listener = listenerOf(o);
            if (!listener || !takesTouches(*listener) || onAStrip(*listener)) continue;
            if (!inReach(*listener) || !pictureInReach(*listener)) {
                const engine::Rect b = listener->getBounds(nullptr);
                std::ostringstream s;
                s << listener->label() << " at (" << b.x << ", " << b.y << ") " << b.width << " x " << b.height;
                out.push_back(s.str());
            }
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
    /// Found by the checks made while playing ("during the random play: butter at …").
    const std::vector<std::string>& problems() const { return problems_; }
    void checkReach(const std::string& when) {
        for (const auto& p : outOfReach()) problems_.push_back(when + ": " + p);
    }

    /// Sounds of at least 10 loops started before play index `firstOfNext` that still sound (music aside).
    std::vector<std::string> loopsLeft(std::size_t firstOfNext) const {
        std::vector<std::string> out;
        auto& plays = h_.rt().audio().plays();
        for (std::size_t i = 0; i < std::min(firstOfNext, plays.size()); ++i) {
            const auto& p = plays[i];
            if (p.loops < 10 || p.path.find("/music") != std::string::npos) continue;
            if (p.channel && p.channel->playing()) out.push_back(p.path + " × " + std::to_string(p.loops));
        }
        return out;
    }

    /// What the screen is like now, for the message of a failing seed.
    std::string state() {
        std::ostringstream s;
        auto& st = h_.rt().stage();
        s << "stage " << (st.visible() ? "shown" : "hidden") << (st.touchable() ? " touchable" : " untouchable")
          << ", ";
        s << "scene " << h_.inGame().currentScene() << ", game "
          << (h_.game()->touchable() ? "touchable" : "untouchable") << ", exit pop-up "
          << (ui::PopExit::getInstance().isOpen() ? "open" : "closed") << ", listening:";
        for (auto* o : listening()) {
            const engine::Rect b = o->getBounds(nullptr);
            s << " " << o->label() << "(" << int(b.x) << "," << int(b.y) << " " << int(b.width) << "x" << int(b.height)
              << ")";
        }
        s << "; overlay:";
        collectShown(h_.rt().overlay(), s, 0);
        return s.str();
    }

    /// Every action, for the message of a failing seed.
    std::string history() const {
        std::string s;
        for (const auto& l : log_) s += "  " + l + "\n";
        return s;
    }

private:
    using Phase = engine::TouchPhase;

    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    static std::string at(engine::Point p) {
        return " (" + std::to_string(int(std::lround(p.x))) + ", " + std::to_string(int(std::lround(p.y))) + ")";
    }
    void log(std::string line) {
        std::ostringstream t;
        t.precision(3);
        t << std::fixed << h_.now() << " " << line;
        log_.push_back(t.str());
    }

    void queue(Phase phase, int id, engine::Point p) {
        if (phase == Phase::Began) {
            remember(p);
            held_.push_back({id, p});
        } else {
            for (auto& f : held_)
                if (f.id == id) f.at = p;
            if (phase == Phase::Ended) std::erase_if(held_, [id](const Finger& f) { return f.id == id; });
        }
        h_.rt().core().stageTouch(phase, id, p.x, p.y);
    }
    void remember(engine::Point p) {
        engine::DisplayObject* hit = h_.rt().stage().hitTest(p);
        if (!hit || !panel_ || !inside(*hit, *panel_)) return;
        for (const auto& [o, life] : touched_)
            if (o == hit && !life.expired()) return;
        touched_.push_back({hit, hit->lifetime()});
    }
    void liftAll() {
        if (held_.empty()) return;
        for (auto f : std::vector<Finger>(held_)) queue(Phase::Ended, f.id, f.at);
        h_.frames(1);
    }
    void backKey() {
        log("back key");
        h_.rt().backKey();
    }

    /// Anywhere, past every edge too, or under the banner strip.
    engine::Point anywhere() {
        if (chance(0.25)) return {uniform(0, 480), uniform(REACH.bottom(), 800)};
        return {uniform(-120, 600), uniform(-120, 920)};
    }
    /// A point a finger lands on: mostly on a prop that listens, else anywhere on the screen.
    engine::Point landing() {
        auto objects = listening();
        engine::Point p;
        if (!objects.empty() && chance(0.7) && grabPoint(*objects[size_t(pick(int(objects.size())))], p, true))
            return p;
        return {uniform(0, 480), uniform(0, 800)};
    }

    struct Finger {
        int id;
        engine::Point at;
    };

    void act() {
        switch (pick(10)) {
        case 0: {  // a tap anywhere on the screen
            const engine::Point p{uniform(0, 480), uniform(0, 800)};
            log("tap" + at(p));
            queue(Phase::Began, 0, p);
            h_.frames(1 + pick(3));
            queue(Phase::Ended, 0, p);
            h_.frames(1);
            break;
        }
        case 1:
        case 2:
        case 3: {  // a drag from a prop (or anywhere) to anywhere, past the edges, under the banner
            engine::Point p = landing();
            const engine::Point to = anywhere();
            const int steps = 3 + pick(50);
            log("drag" + at(p) + " to" + at(to) + " in " + std::to_string(steps) + " frames");
            queue(Phase::Began, 0, p);
            h_.frames(1);
            const engine::Point from = p;
            for (int i = 1; i <= steps; ++i) {
                const float f = float(i) / float(steps);
                p = {from.x + (to.x - from.x) * f + uniform(-4, 4), from.y + (to.y - from.y) * f + uniform(-4, 4)};
                queue(Phase::Moved, 0, p);
                h_.frames(1);
            }
            if (chance(0.3)) h_.frames(1 + pick(30));
            queue(Phase::Ended, 0, p);
            h_.frames(1);
            break;
        }
        case 4: {  // two or three fingers landing in one frame, moving, lifting together or apart
            const int n = 2 + pick(2);
            const engine::Point first = landing();
            std::vector<engine::Point> at0;
            for (int i = 0; i < n; ++i)
                at0.push_back(chance(0.5) ? engine::Point{first.x + uniform(-8, 8), first.y + uniform(-8, 8)}
                                          : landing());
            log(std::to_string(n) + " fingers from" + at(at0[0]));
            for (int i = 0; i < n; ++i) queue(Phase::Began, i + 1, at0[size_t(i)]);
            h_.frames(1);
            const int moves = pick(30);
            const engine::Point d{uniform(-15, 15), uniform(-15, 15)};
            for (int k = 0; k < moves; ++k) {
                for (int i = 0; i < n; ++i) {
                    at0[size_t(i)].x += d.x;
                    at0[size_t(i)].y += d.y;
                    queue(Phase::Moved, i + 1, at0[size_t(i)]);
                }
                h_.frames(1);
            }
            for (int i = 0; i < n; ++i) {
                queue(Phase::Ended, i + 1, at0[size_t(i)]);
                if (chance(0.5)) h_.frames(1);
            }
            h_.frames(1);
            break;
        }
        case 5: {  // a long press
            const engine::Point p = landing();
            const int frames = 30 + pick(150);
            log("long press" + at(p) + " for " + std::to_string(frames) + " frames");
            queue(Phase::Began, 0, p);
            h_.frames(frames);
            queue(Phase::Ended, 0, p);
            h_.frames(1);
            break;
        }
        case 6: {  // the back key and back again, sometimes with a finger on a prop moving meanwhile
            const bool holding = chance(0.5);
            engine::Point p = landing();
            if (holding) queue(Phase::Began, 0, p), h_.frames(1);
            backKey();
            for (int k = 0, n = pick(40); k < n; ++k) {
                if (holding) {
                    p.x += uniform(-8, 8);
                    p.y += uniform(-8, 8);
                    queue(Phase::Moved, 0, p);
                }
                h_.frames(1);
            }
            backKey();
            if (holding) {
                for (int k = 0, n = pick(20); k < n; ++k) {
                    p.x += uniform(-8, 8);
                    queue(Phase::Moved, 0, p);
                    h_.frames(1);
                }
                queue(Phase::Ended, 0, p);
                h_.frames(1);
            }
            break;
        }
        case 7: {  // leaving the app and coming back, sometimes mid-drag
            const bool holding = chance(0.6);
            engine::Point p = landing();
            if (holding) {
                queue(Phase::Began, 0, p);
                h_.frames(1);
                for (int k = 0, n = pick(10); k < n; ++k) {
                    p.y += uniform(-10, 10);
                    queue(Phase::Moved, 0, p);
                    h_.frames(1);
                }
            }
            log(std::string("leaves the app") + (holding ? " mid-drag" : ""));
            h_.rt().deactivate();
            held_.clear();  // the platform forgets the finger with the app
            h_.frames(pick(60));
            h_.rt().activate();
            if (holding) {
                queue(Phase::Moved, 0, {p.x + 5, p.y});
                h_.frames(1);
                queue(Phase::Ended, 0, {p.x + 5, p.y});
                h_.frames(1);
            }
            break;
        }
        case 8: {  // a burst of taps, a few frames apart
            const int n = 4 + pick(10);
            log("burst of " + std::to_string(n) + " taps");
            for (int i = 0; i < n; ++i) {
                const engine::Point p = chance(0.5) ? landing() : engine::Point{uniform(0, 480), uniform(0, 800)};
                queue(Phase::Began, 0, p);
                h_.frames(1);
                queue(Phase::Ended, 0, p);
                h_.frames(1 + pick(3));
            }
            break;
        }
        default: {  // the child looks at the screen
            const int frames = 6 + pick(90);
            log("waits " + std::to_string(frames) + " frames");
            h_.frames(frames);
            break;
        }
        }
    }

    static void collectShown(engine::DisplayObject& o, std::ostringstream& s, int depth) {
        if (!o.visible() || depth > 2) return;
        if (depth == 1) s << " " << o.label() << "/" << o.className();
        if (auto* sp = dynamic_cast<engine::Sprite*>(&o))
            for (int i = 0; i < sp->numChildren(); ++i) collectShown(*sp->getChildAt(i), s, depth + 1);
    }
    static void findShown(engine::DisplayObject& o, const std::string& label,
                          std::vector<engine::DisplayObject*>& out) {
        if (!o.visible()) return;
        if (o.label() == label && takesTouches(o)) out.push_back(&o);
        if (auto* sp = dynamic_cast<engine::Sprite*>(&o))
            for (int i = 0; i < sp->numChildren(); ++i) findShown(*sp->getChildAt(i), label, out);
    }
    static bool inside(const engine::DisplayObject& o, const engine::DisplayObject& panel) {
        for (const engine::DisplayObject* p = &o; p; p = p->parent())
            if (p == &panel) return true;
        return false;
    }
    /// Items of a scrolling strip leave the screen by design: the strip brings them back.
    static bool onAStrip(const engine::DisplayObject& o) {
        for (const engine::DisplayObject* p = o.parent(); p; p = p->parent())
            if (std::string_view(p->className()) == "ScrollSprite") return true;
        return false;
    }
    static bool takesTouches(const engine::DisplayObject& o) {
        for (const engine::DisplayObject* p = &o; p; p = p->parent())
            if (!p->visible() || !p->touchable()) return false;
        return true;
    }
    /// The object whose own listener hears a touch on `o`: `o` or an ancestor below the panel.
    engine::DisplayObject* listenerOf(engine::DisplayObject* o) const {
        for (engine::DisplayObject* p = o; p && p != panel_; p = p->parent())
            if (p->hasEventListener(engine::Event::TOUCH)) return p;
        return nullptr;
    }
    static bool inReach(const engine::DisplayObject& o) {
        const engine::Rect b = o.getBounds(nullptr);
        const engine::Rect in = b.intersected(REACH);
        return !in.empty() && in.width >= std::min(FINGERTIP, b.width - 0.5f) &&
               in.height >= std::min(FINGERTIP, b.height - 0.5f);
    }
    void collect(engine::DisplayObject& o, std::vector<engine::DisplayObject*>& out) const {
        if (!o.visible() || !o.touchable()) return;
        if (&o != panel_ && o.hasEventListener(engine::Event::TOUCH) && takesTouches(o) && inReach(o))
            out.push_back(&o);
        if (auto* s = dynamic_cast<engine::Sprite*>(&o))
            for (int i = 0; i < s->numChildren(); ++i) collect(*s->getChildAt(i), out);
    }
    /// Some of `o`'s own picture (not its bounding box's empty corners) lies in reach, covered or not.
    static bool pictureInReach(engine::DisplayObject& o) {
        const engine::Rect b = o.getBounds(nullptr).intersected(REACH);
        constexpr int N = 12;
        for (int j = 0; j < N; ++j)
            for (int i = 0; i < N; ++i) {
                const engine::Point p{b.x + b.width * (float(i) + 0.5f) / N, b.y + b.height * (float(j) + 0.5f) / N};
                if (o.hitTest(o.globalToLocal(p))) return true;
            }
        return false;
    }
    /// A point in reach that the stage gives to `o` (or something inside it): the one nearest its working
    /// point, or a random one.
    bool grabPoint(engine::DisplayObject& o, engine::Point& out, bool random = false) {
        const engine::Rect b = o.getBounds(nullptr).intersected(REACH);
        if (b.empty()) return false;
        const engine::Point wp = workingPoint(o);
        std::vector<engine::Point> hits;
        constexpr int N = 12;
        for (int j = 0; j < N; ++j)
            for (int i = 0; i < N; ++i) {
                const engine::Point p{b.x + b.width * (float(i) + 0.5f) / N, b.y + b.height * (float(j) + 0.5f) / N};
                engine::DisplayObject* hit = h_.rt().stage().hitTest(p);
                if (hit && inside(*hit, o)) hits.push_back(p);
            }
        if (hits.empty()) return false;
        if (random) {
            out = hits[size_t(pick(int(hits.size())))];
            return true;
        }
        out = *std::min_element(hits.begin(), hits.end(), [&](engine::Point a, engine::Point c) {
            return std::hypot(a.x - wp.x, a.y - wp.y) < std::hypot(c.x - wp.x, c.y - wp.y);
        });
        return true;
    }

    GameHarness& h_;
    std::mt19937 rng_;
    engine::DisplayObject* panel_ = nullptr;
    std::vector<Finger> held_;
    std::vector<std::pair<engine::DisplayObject*, std::weak_ptr<void>>> touched_;
    std::vector<std::string> problems_;
    std::vector<std::string> log_;
};
