// Pictures from outside (server pictures, the photo picker, cached files): any bytes through the decoder
// the loader uses; a decoded picture must be as large as it says and encode again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/image/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto bitmap = engine::Bitmap::decode(data, size, &error);
    if (!bitmap) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (bitmap->pixels().size() != std::size_t(bitmap->width()) * std::size_t(bitmap->height()) * 4) std::abort();
    if (bitmap->width() * bitmap->height() <= 64 * 64) bitmap->encodePNG();
    return 0;
}
