// Atlas and sticker-sheet descriptions (both are TextureAtlas XML): any text through the loader, then the
// look-ups the game makes of it (every name, a prefix sequence, one frame).
#include <cstdint>
#include <string>

#include "engine/display/TextureAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    engine::TextureAtlas atlas(nullptr, xml);
    const auto names = atlas.getNames();
    if (!names.empty()) {
        const std::string& first = names.front();
        atlas.getTextures(first.substr(0, first.size() / 2));
        if (!atlas.getTexture(first)) __builtin_trap();
    }
    return 0;
}
