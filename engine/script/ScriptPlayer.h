#pragma once
#include <cstdint>
#include <string>
#include <vector>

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
class ScriptPlayer {
public:
    ScriptPlayer(Script script, int fps, Log* log = nullptr);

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
    int failures_ = 0;
};

}  // namespace engine
