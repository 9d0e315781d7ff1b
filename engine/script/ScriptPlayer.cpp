/*
 * Plays a parsed script against a ScriptHost, with one update() per frame. Each call first
 * continues what is under way, be it the second half of a tap, a drag or a waitfor, and only then
 * takes new commands. Input commands end the frame's turn, while waits, screenshots and dumps let
 * the loop go on as long as resumeAt_ allows. Trace events come in through traced(), gather in
 * seen_ and are used up by takeMatch() when a waitfor looks for one.
 */
#include "engine/script/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

ScriptPlayer::ScriptPlayer(Script script, int fps, Log* log, std::function<double()> wallClock)
    : script_(std::move(script)), fps_(fps), log_(log), wallClock_(std::move(wallClock)) {
    for (const auto& c : script_.commands())
        if (c.kind == ScriptCommand::Kind::WaitFor) awaited_.insert(c.path);
}

// Events are kept from the start, not just during a waitfor, so one that came before its waitfor
// can still count. Names that no waitfor asks for are dropped.
void ScriptPlayer::traced(const nlohmann::json& event) {
    if (quit_ || !event.is_object()) return;
    auto ev = event.find("ev");
    if (ev != event.end() && ev->is_string() && awaited_.count(ev->get<std::string>())) seen_.push_back(event);
}

// Running out of commands is not enough: a final "wait 1" taken on frame 0 at 60 fps sets
// resumeAt_ to 60, and the script ends only when frame_ gets there.
bool ScriptPlayer::finished() const {
    return quit_ || (next_ >= script_.commands().size() && op_ == Op::None && !waiting_ && frame_ >= resumeAt_);
}

void ScriptPlayer::fail(const ScriptCommand& c, const std::string& reason) {
    ++failures_;
    if (log_)
        log_->error(script_.sourceName() + ":" + std::to_string(c.line) + ": " + ScriptCommand::kindName(c.kind) +
                    " failed: " + reason);
}

namespace {

// Script lengths may be as long as anyone writes them: saturate rather than let a huge wait wrap round
// (or a rounding past long long's range make it negative) and end at once.
constexpr std::uint64_t kForever = std::numeric_limits<std::uint64_t>::max();

// Compares with the room left above `now`, as adding first could already have wrapped.
std::uint64_t later(std::uint64_t now, std::uint64_t frames) {
    return frames > kForever - now ? kForever : now + frames;
}

// Numbers compare by value, so "2" and "2.0" both match 2; strings must be equal character for
// character.
bool fieldMatches(const nlohmann::json& value, const std::string& wanted) {
    if (value.is_string()) return value.get<std::string>() == wanted;
    if (value.is_number()) {
        char* end = nullptr;
        double w = std::strtod(wanted.c_str(), &end);
        return !wanted.empty() && end == wanted.c_str() + wanted.size() && value.get<double>() == w;
    }
    return value.dump() == wanted;  // true, false, null
}

std::string seconds(double s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

std::string describe(const ScriptCommand& c) {
    std::string what = "'" + c.path;
    for (const auto& [k, v] : c.fields) what += " " + k + "=" + v;
    return what + "'";
}

}  // namespace

// Takes the oldest match and drops everything before it too, so waits follow the trace's order:
// with A, B, C seen, a waitfor B leaves only C, and a later waitfor A needs a new A. Without a
// match seen_ stays as it was.
bool ScriptPlayer::takeMatch(const ScriptCommand& c) {
    for (auto it = seen_.begin(); it != seen_.end(); ++it) {
        if (it->value("ev", "") != c.path) continue;
        bool all = true;
        for (const auto& [k, v] : c.fields) {
            auto f = it->find(k);
            if (f == it->end() || !fieldMatches(*f, v)) {
                all = false;
                break;
            }
        }
        if (all) {
            seen_.erase(seen_.begin(), it + 1);
            return true;
        }
    }
    return false;
}

std::uint64_t ScriptPlayer::framesFor(double seconds) const {
    const double frames = std::round(seconds * fps_);
    // The bound lies just under 2^64, about 1.845e19, past which the cast would be undefined.
    return frames >= 1.8e19 ? kForever : std::uint64_t(frames);
}

void ScriptPlayer::update(ScriptHost& host) {
    using K = ScriptCommand::Kind;
    using P = ScriptHost::Finger;
    const std::uint64_t now = frame_++;
    if (quit_) return;

    if (op_ == Op::TapUp) {
        host.scriptTouch(P::Up, 0, opCmd_.x, opCmd_.y);
        op_ = Op::None;
        // A tap with its down on frame 5 has its up on 6, and the next command runs on 7.
        resumeAt_ = now + 1;
        return;
    }
    if (op_ == Op::Drag) {
        // At 60 fps a 1 s drag begun on frame 0 sends moves on frames 1 to 60 and the up on 61.
        if (opStep_ < opSteps_) {
            ++opStep_;
            float f = float(opStep_) / float(opSteps_);
            float x = opStep_ == opSteps_ ? opCmd_.x2 : opCmd_.x + (opCmd_.x2 - opCmd_.x) * f;
            float y = opStep_ == opSteps_ ? opCmd_.y2 : opCmd_.y + (opCmd_.y2 - opCmd_.y) * f;
            host.scriptTouch(P::Move, 0, x, y);
        } else {
            host.scriptTouch(P::Up, 0, opCmd_.x2, opCmd_.y2);
            op_ = Op::None;
            resumeAt_ = now + 1;
        }
        return;
    }

    const auto& cmds = script_.commands();
    if (waiting_) {
        const ScriptCommand& c = cmds[next_ - 1];
        if (takeMatch(c)) {
            waiting_ = false;
        } else {
            // Tested only after the match failed, so an event that arrives just in time still
            // wins. Frames serve as the limit when no wall clock was given.
            if (wallClock_ ? wallClock_() >= waitUntilWall_ : now >= waitUntilFrame_) {
                fail(c, "no " + describe(c) + " within " + seconds(c.seconds) + " s");
                quit_ = true;
                host.scriptQuit();
            }
            return;
        }
    }
    // A wait that rounds to 0 frames leaves resumeAt_ at `now`, so the next command still runs
    // this frame.
    while (next_ < cmds.size() && now >= resumeAt_) {
        const ScriptCommand& c = cmds[next_++];
        switch (c.kind) {
        case K::Wait:
            resumeAt_ = later(now, framesFor(c.seconds));
            break;
        case K::WaitFor:
            if (takeMatch(c)) break;
            waiting_ = true;
            if (wallClock_)
                waitUntilWall_ = wallClock_() + c.seconds;
            else
                waitUntilFrame_ = later(now, std::max<std::uint64_t>(1, framesFor(c.seconds)));
            return;
        case K::Frames:
            resumeAt_ = later(now, c.frames);
            break;
        case K::Tap:
            host.scriptTouch(P::Down, 0, c.x, c.y);
            op_ = Op::TapUp;
            opCmd_ = c;
            return;
        case K::Down:
        case K::Move:
        case K::Up:
            host.scriptTouch(c.kind == K::Down ? P::Down : c.kind == K::Move ? P::Move : P::Up, c.id, c.x, c.y);
            resumeAt_ = now + 1;
            return;
        case K::Drag: {
            host.scriptTouch(P::Down, 0, c.x, c.y);
            op_ = Op::Drag;
            opCmd_ = c;
            opStep_ = 0;
            // At least one move, so even a drag shorter than half a frame reaches its end point.
            opSteps_ = std::max<std::uint64_t>(1, framesFor(c.seconds));
            return;
        }
        case K::KeyBack:
            host.scriptBackKey();
            resumeAt_ = now + 1;
            return;
        case K::Deactivate:
            host.scriptDeactivate();
            resumeAt_ = now + 1;
            return;
        case K::Activate:
            host.scriptActivate();
            resumeAt_ = now + 1;
            return;
        case K::Screenshot:
            if (auto err = host.scriptScreenshot(c.path); !err.empty()) fail(c, err);
            break;
        case K::Dump:
            if (auto err = host.scriptDump(c.path); !err.empty()) fail(c, err);
            break;
        case K::Quit:
            quit_ = true;
            host.scriptQuit();
            return;
        }
    }
}

}  // namespace engine
