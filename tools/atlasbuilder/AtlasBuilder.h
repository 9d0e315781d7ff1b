#pragma once
#include <string>
#include <vector>

#include "Image.h"
#include "MaxRectsPacker.h"

namespace atlas {

/// One named picture going into an atlas.
struct SourceFrame {
    std::string name;
    Image image;
};

/// Where a frame ended up: `region` in the sheet; when trimmed, the region sits at (offsetX, offsetY)
/// inside a logical frame of frameWidth x frameHeight (the source picture's size).
struct PlacedFrame {
    std::string name;
    PackRect region;
    bool trimmed = false;
    int offsetX = 0, offsetY = 0;
    int frameWidth = 0, frameHeight = 0;
};

struct AtlasOptions {
    bool trim = true;    ///< cut transparent borders (the logical size is kept in the frame attributes)
    int padding = 2;     ///< pixels around each frame, filled by repeating its edge pixels
    int maxSide = 4096;  ///< largest sheet side
};

struct Atlas {
    Image sheet;
    std::vector<PlacedFrame> frames;  ///< sorted by name
};

/// Packs the frames into one power-of-two sheet. Throws std::runtime_error when they do not fit
/// or two frames share a name.
Atlas buildAtlas(std::vector<SourceFrame> frames, const AtlasOptions& options);

/// The atlas description: <TextureAtlas imagePath=...><SubTexture .../>...</TextureAtlas>.
std::string atlasXml(const Atlas& atlas, const std::string& imagePath);

/// Every "*.svg" directly inside `dir`, sorted by file name (byte order). Throws if `dir` cannot be read.
std::vector<std::string> listSvgFiles(const std::string& dir);

}  // namespace atlas
