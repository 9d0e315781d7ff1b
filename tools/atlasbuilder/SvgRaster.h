#pragma once
#include <string>

#include "Image.h"

namespace atlas {

/// Rasterises an SVG at its own width/height, one SVG unit to one pixel (sizes rounded up).
/// Throws std::runtime_error whose message starts with `path` when the file cannot be read or has no size.
Image rasterizeSvg(const std::string& path);

}  // namespace atlas
