/*
 * Turns script text into a list of checked commands. Script::parse strips each line of its comment
 * and outer blanks and gives what is left to parseLine, which splits it into words and fills one
 * ScriptCommand. The helpers throw LineError for a bad word; parse catches it, adds the source and
 * line number and goes on, then throws a single ScriptError if any line failed. Ranges are checked
 * here, so whoever plays the commands gets finite, non-negative times and small touch ids.
 */
#include "engine/script/Script.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

/// A bad line's reason; caught per line so every error is reported at once.
struct LineError {
    std::string reason;
};

std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The same blanks the word splitter skips: a line of only a vertical tab or form feed is blank too.
constexpr const char* kBlanks = " \t\r\n\v\f";

std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(kBlanks);
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(kBlanks);
    return s.substr(b, e - b + 1);
}

// The whole word must be used up, so "12px" fails; "nan", "inf" and an overflowing "1e999" get
// through strtod but are turned away by isfinite. `what` names the argument in the message.
double number(const std::string& what, const std::string& w) {
    char* end = nullptr;
    double v = std::strtod(w.c_str(), &end);
    if (w.empty() || end != w.c_str() + w.size() || !std::isfinite(v))
        throw LineError{what + " '" + w + "' is not a number"};
    return v;
}

// from_chars accepts no sign for an unsigned type, so "-1" and "+1" fail instead of wrapping, as
// do "1.5" and values above 64 bits.
std::uint64_t whole(const std::string& what, const std::string& w) {
    std::uint64_t v = 0;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (w.empty() || ec != std::errc() || p != w.data() + w.size())
        throw LineError{what + " '" + w + "' is not a non-negative whole number"};
    return v;
}

// words[0] is the command itself, so `n` counts only what follows: a lone "wait" reports 0
// arguments where 1 is needed.
void expectArgs(const std::string& cmd, const std::vector<std::string>& words, std::size_t n, const char* usage) {
    if (words.size() - 1 != n)
        throw LineError{"'" + cmd + "' takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments") + " (" +
                        usage + "), got " + std::to_string(words.size() - 1)};
}

ScriptCommand parseLine(const std::string& body) {
    // words[0] exists only because parse skips blank lines; a blank body must not get here.
    auto words = splitWords(body);
    const std::string& cmd = words[0];
    ScriptCommand c;
    using K = ScriptCommand::Kind;
    if (cmd == "wait") {
        expectArgs(cmd, words, 1, "wait SECONDS");
        c.kind = K::Wait;
        c.seconds = number("seconds", words[1]);
        if (c.seconds < 0) throw LineError{"seconds must not be negative"};
    } else if (cmd == "waitfor") {
        // Only a lower bound, since any number of FIELD=VALUE words may follow the event.
        if (words.size() < 3)
            throw LineError{"'waitfor' takes a limit and an event (waitfor SECONDS EVENT [FIELD=VALUE]...)"};
        c.kind = K::WaitFor;
        c.seconds = number("seconds", words[1]);
        if (c.seconds <= 0) throw LineError{"the waitfor limit must be positive"};
        c.path = words[2];
        for (std::size_t i = 3; i < words.size(); ++i) {
            // Splits at the first '=', so "url=a=b" is field "url" with value "a=b". "name=" gives
            // an empty value, while "=x" has no field name and fails.
            auto eq = words[i].find('=');
            if (eq == std::string::npos || eq == 0) throw LineError{"'" + words[i] + "' is not FIELD=VALUE"};
            c.fields.emplace_back(words[i].substr(0, eq), words[i].substr(eq + 1));
        }
    } else if (cmd == "frames") {
        expectArgs(cmd, words, 1, "frames N");
        c.kind = K::Frames;
        c.frames = whole("frame count", words[1]);
    } else if (cmd == "tap") {
        expectArgs(cmd, words, 2, "tap X Y");
        c.kind = K::Tap;
        c.x = float(number("x", words[1]));
        c.y = float(number("y", words[2]));
    } else if (cmd == "down" || cmd == "move" || cmd == "up") {
        // The usage text is a temporary that lives until the call returns, long enough for the
        // message made inside it.
        expectArgs(cmd, words, 3, (cmd + " ID X Y").c_str());
        c.kind = cmd == "down" ? K::Down : cmd == "move" ? K::Move : K::Up;
        std::uint64_t id = whole("touch id", words[1]);
        // Checked while still 64 bits wide, so the cast to int below cannot change the value.
        if (id > 1000) throw LineError{"touch id " + words[1] + " is too large (at most 1000)"};
        c.id = int(id);
        c.x = float(number("x", words[2]));
        c.y = float(number("y", words[3]));
    } else if (cmd == "drag") {
        expectArgs(cmd, words, 5, "drag X1 Y1 X2 Y2 SECONDS");
        c.kind = K::Drag;
        c.x = float(number("x1", words[1]));
        c.y = float(number("y1", words[2]));
        c.x2 = float(number("x2", words[3]));
        c.y2 = float(number("y2", words[4]));
        c.seconds = number("seconds", words[5]);
        if (c.seconds <= 0) throw LineError{"drag seconds must be positive"};
    } else if (cmd == "key") {
        expectArgs(cmd, words, 1, "key back");
        if (words[1] != "back") throw LineError{"unknown key '" + words[1] + "' (only 'back')"};
        c.kind = K::KeyBack;
    } else if (cmd == "deactivate" || cmd == "activate" || cmd == "quit") {
        expectArgs(cmd, words, 0, cmd.c_str());
        c.kind = cmd == "deactivate" ? K::Deactivate : cmd == "activate" ? K::Activate : K::Quit;
    } else if (cmd == "screenshot" || cmd == "dump") {
        // The path is the rest of the line, so it may hold spaces.
        std::string path = trim(body.substr(cmd.size()));
        if (path.empty()) throw LineError{"'" + cmd + "' needs a file path"};
        c.kind = cmd == "screenshot" ? K::Screenshot : K::Dump;
        c.path = path;
    } else {
        throw LineError{"unknown command '" + cmd + "'"};
    }
    return c;
}

}  // namespace

const char* ScriptCommand::kindName(Kind kind) {
    switch (kind) {
    case Kind::Wait:
        return "wait";
    case Kind::WaitFor:
        return "waitfor";
    case Kind::Frames:
        return "frames";
    case Kind::Tap:
        return "tap";
    case Kind::Down:
        return "down";
    case Kind::Move:
        return "move";
    case Kind::Up:
        return "up";
    case Kind::Drag:
        return "drag";
    case Kind::KeyBack:
        return "key";
    case Kind::Deactivate:
        return "deactivate";
    case Kind::Activate:
        return "activate";
    case Kind::Screenshot:
        return "screenshot";
    case Kind::Dump:
        return "dump";
    case Kind::Quit:
        return "quit";
    }
    return "?";
}

Script Script::parse(const std::string& text, const std::string& sourceName) {
    Script script;
    script.source_ = sourceName;
    std::string errors;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Counted before blank and comment lines are skipped, so the number is the one an editor
        // shows.
        ++lineNo;
        std::string body = raw;
        // The comment goes before the words are split, and there is no escape: "dump a#1.json" is
        // left with the path "a".
        if (auto hash = body.find('#'); hash != std::string::npos) body.erase(hash);
        body = trim(body);
        if (body.empty()) continue;
        try {
            ScriptCommand c = parseLine(body);
            c.line = lineNo;
            script.commands_.push_back(std::move(c));
        } catch (const LineError& e) {
            // One bad line does not stop the loop, but any text in `errors` discards the commands
            // that did parse.
            errors += sourceName + ":" + std::to_string(lineNo) + ": " + e.reason + "\n";
        }
    }
    if (!errors.empty()) {
        errors.pop_back();
        throw ScriptError(errors);
    }
    return script;
}

Script Script::load(const std::string& path) {
    // Binary mode may leave a '\r' at a line's end; trim takes it off.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path + ": cannot read the script file");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

}  // namespace engine
