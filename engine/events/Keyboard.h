#pragma once

namespace engine {

/// Key codes the game handles. The platform maps its keys onto these (the desktop maps Escape to BACK).
struct Keyboard {
    static constexpr int BACK = 0x01000016;
    static constexpr int MENU = 0x01000012;
    static constexpr int SEARCH = 0x0100001F;
    static constexpr int ESCAPE = 27;
    static constexpr int ENTER = 13;
    static constexpr int SPACE = 32;
};

}  // namespace engine
