#pragma once
#include <set>
#include <string>

namespace engine {
class Log;
}

namespace objects {

/// The commands a tool was given and does not know. The tool ignores them; each is logged the first time,
/// so a mistyped one shows in the debug log without flooding it from a call made on every move.
class UnknownCommands {
public:
    explicit UnknownCommands(std::string tool) : _tool(std::move(tool)) {}
    void report(engine::Log& log, const std::string& command);
    bool seen(const std::string& command) const { return _seen.contains(command); }

private:
    std::string _tool;
    std::set<std::string> _seen;
};

}  // namespace objects
