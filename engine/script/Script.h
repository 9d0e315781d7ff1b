#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// One line of a play script. Coordinates are logical stage units.
struct ScriptCommand {
    enum class Kind {
        Wait,
        WaitFor,
        Frames,
        Tap,
        Down,
        Move,
        Up,
        Drag,
        KeyBack,
        Deactivate,
        Activate,
        Screenshot,
        Dump,
        Quit
    };

    Kind kind = Kind::Wait;
    int line = 0;                                             ///< 1-based line in the script text
    double seconds = 0;                                       ///< wait, drag; the limit of waitfor
    std::uint64_t frames = 0;                                 ///< frames
    int id = 0;                                               ///< touch id of down / move / up (tap and drag use 0)
    float x = 0, y = 0;                                       ///< tap, down, move, up; start of a drag
    float x2 = 0, y2 = 0;                                     ///< end of a drag
    std::string path;                                         ///< screenshot, dump; the event name of waitfor
    std::vector<std::pair<std::string, std::string>> fields;  ///< waitfor: FIELD=VALUE the event must carry

    static const char* kindName(Kind kind);
};

/// A script that did not parse. what() lists every bad line as "SOURCE:LINE: reason".
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A parsed play script: one command per line, '#' starts a comment, blank lines are skipped.
/// Parsing is all or nothing, so a typo on line 40 is caught before line 1 runs.
class Script {
public:
    Script() = default;

    /// Throws ScriptError naming each bad line and the reason.
    static Script parse(const std::string& text, const std::string& sourceName = "script");
    /// Reads and parses a file; an unreadable file is a ScriptError too.
    static Script load(const std::string& path);

    const std::vector<ScriptCommand>& commands() const { return commands_; }
    const std::string& sourceName() const { return source_; }

private:
    std::vector<ScriptCommand> commands_;
    std::string source_;
};

}  // namespace engine
