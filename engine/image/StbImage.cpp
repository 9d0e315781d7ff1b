// stb's PNG decoder and its writers, built here rather than taken from the system's library: only PNG is
// compiled in (JPEG goes through libjpeg-turbo: this stb's JPEG decoder overruns its Huffman tables on
// broken files), and no single buffer the decoder asks for may pass what the largest allowed picture needs,
// so a zlib stream that inflates without end stops there.
#include <cstddef>
#include <cstdlib>

#include "engine/image/Bitmap.h"

namespace {

// 16-bit RGBA rows of the largest picture, with their filter bytes.
constexpr std::size_t kMaxBuffer = engine::Bitmap::kMaxPixels * 8 + std::size_t(engine::Bitmap::kMaxSide) * 8 + 4096;

void* boundedMalloc(std::size_t n) { return n > kMaxBuffer ? nullptr : std::malloc(n); }
void* boundedRealloc(void* p, std::size_t n) { return n > kMaxBuffer ? nullptr : std::realloc(p, n); }

}  // namespace

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MALLOC(n) boundedMalloc(n)
#define STBI_REALLOC(p, n) boundedRealloc(p, n)
#define STBI_FREE(p) std::free(p)
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
