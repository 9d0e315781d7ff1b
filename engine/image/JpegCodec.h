#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/image/Bitmap.h"

namespace engine {

/// JPEG bytes to an opaque RGBA bitmap through libjpeg-turbo; null and a reason for a broken file, an
/// unsupported one or one past Bitmap's size limits, which are checked from the header before any pixels.
std::unique_ptr<Bitmap> decodeJpeg(const std::uint8_t* bytes, std::size_t size, std::string* error);

}  // namespace engine
