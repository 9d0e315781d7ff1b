/*
 * Warns once per distinct command, relying on set insertion to tell a repeat.
 */
#include "objects/UnknownCommands.h"

#include "engine/core/Log.h"

namespace objects {

void UnknownCommands::report(engine::Log& log, const std::string& command) {
    if (_seen.insert(command).second) log.warn(_tool + ": unknown command \"" + command + "\" ignored");
}

}  // namespace objects
