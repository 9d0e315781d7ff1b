// Play scripts: any text through the parser; it either parses or names its bad lines.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/script/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto script = engine::Script::parse(text, "fuzz");
        for (const auto& c : script.commands())
            if (c.line < 1 || !engine::ScriptCommand::kindName(c.kind)) std::abort();
    } catch (const engine::ScriptError& e) {
        if (std::string(e.what()).rfind("fuzz:", 0) != 0) std::abort();
    }
    return 0;
}
