#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/script/Script.h"
#include "engine/script/ScriptHost.h"

namespace engine {

class Log;

/// Plays a Script on the frame clock: update() once per frame runs the commands that are due.
///
/// Timing: wait/frames hold the script for whole frames; every input command (down, move, up,
/// key back, deactivate, activate) takes its own frame; a tap is a down on one frame and an up on
/// the next; a drag is a down, one move per frame over its duration ending on the end point, then an up.
/// dump, screenshot and quit run at once and let the next command follow in the same frame.
/// waitfor holds the script until the trace shows a matching event, counting every event since the
/// previous waitfor matched (so one traced during a tap is not missed); it runs the next command in the
/// frame after the event. Past its limit it fails and ends the script. The limit is read on `wallClock`
/// when one is given (seconds), so an unpaced run on a busy machine is not cut short; else on game frames.
class ScriptPlayer {
public:
    ScriptPlayer(Script script, int fps, Log* log = nullptr, std::function<double()> wallClock = {});

    /// An event the trace wrote (the runtime forwards them all).
    void traced(const nlohmann::json& event);

    /// Runs what is due this frame.
    void update(ScriptHost& host);
    /// True once every command has run (or quit was played).
    bool finished() const;
    /// Commands (screenshot, dump) that reported a failure.
    int failures() const { return failures_; }
    /// Frames update() has been called for.
    std::uint64_t framesPlayed() const { return frame_; }

private:
    enum class Op { None, TapUp, Drag };

    void fail(const ScriptCommand& c, const std::string& reason);
    std::uint64_t framesFor(double seconds) const;
    bool takeMatch(const ScriptCommand& c);

    Script script_;
    int fps_;
    Log* log_;
    std::size_t next_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t resumeAt_ = 0;
    Op op_ = Op::None;
    ScriptCommand opCmd_;
    std::uint64_t opStep_ = 0;
    std::uint64_t opSteps_ = 0;
    bool quit_ = false;
    std::function<double()> wallClock_;
    std::set<std::string> awaited_;    // event names some waitfor names
    std::deque<nlohmann::json> seen_;  // those events since the last match
    bool waiting_ = false;
    std::uint64_t waitUntilFrame_ = 0;
    double waitUntilWall_ = 0;
    int failures_ = 0;
};

}  // namespace engine
