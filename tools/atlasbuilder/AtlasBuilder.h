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
    /// Whose frame it is: 0 for the sheet's own atlas, i for the i-th other atlas the sheet holds frames of.
    int owner = 0;
    /// Lies on another sheet: it only keeps its place here, so that the others keep theirs.
    bool away = false;
};

/// Where a frame ended up: `region` in the sheet; when trimmed, the region sits at (offsetX, offsetY)
/// inside a logical frame of frameWidth x frameHeight (the source picture's size).
struct PlacedFrame {
    std::string name;
    PackRect region;
    bool trimmed = false;
    int offsetX = 0, offsetY = 0;
    int frameWidth = 0, frameHeight = 0;
    int owner = 0;
    bool away = false;  ///< its place is kept empty and it is not described
};

struct AtlasOptions {
    bool trim = true;    ///< cut transparent borders (the logical size is kept in the frame attributes)
    int padding = 2;     ///< pixels around each frame, filled by repeating its edge pixels
    int maxSide = 4096;  ///< largest sheet side
    /// Also packs a small block of opaque white, so untextured quads can be drawn from the sheet.
    bool white = false;
};

struct Atlas {
    Image sheet;
    std::vector<PlacedFrame> frames;  ///< sorted by name, then owner
    PackRect white;                   ///< the white block (zero size: none)
};

/// Packs the frames into one power-of-two sheet: the own frames (owner 0) where they would lie alone, the
/// others and the white block around them. Throws std::runtime_error when they do not fit or two frames of
/// one owner share a name.
Atlas buildAtlas(std::vector<SourceFrame> frames, const AtlasOptions& options);

/// One <SubTexture .../> element of a description, with its frame name to sort by.
struct XmlEntry {
    std::string name;
    std::string element;
};

/// The elements of `owner`'s frames; with a `pageImagePath`, each names the sheet it lies on
/// (for an atlas whose frames these are but whose own sheet is another).
std::vector<XmlEntry> atlasEntries(const Atlas& atlas, int owner, const std::string& pageImagePath = {});
/// The elements of a description written before, as they are. Throws naming `what` when it does not read.
std::vector<XmlEntry> readEntries(const std::string& xml, const std::string& what);
/// A description: <TextureAtlas imagePath=... [whiteX whiteY whiteWidth whiteHeight]> with the elements by name.
/// Throws when two elements share a name.
std::string describeAtlas(const std::string& imagePath, std::vector<XmlEntry> entries, const PackRect& white = {});
/// The description of the sheet's own frames and its white block.
std::string atlasXml(const Atlas& atlas, const std::string& imagePath);

/// Frame names from a list file: one a line, a name or a prefix ending in '*'; '#' starts a comment.
class FrameList {
public:
    FrameList() = default;
    /// Throws naming `path` when it cannot be read.
    static FrameList read(const std::string& path);
    bool matches(const std::string& name) const;
    /// Lines that matched none of `names` (a typo or a frame that went away).
    std::vector<std::string> unmatched(const std::vector<std::string>& names) const;

private:
    std::vector<std::string> lines_;
};

/// Every "*.svg" directly inside `dir`, sorted by file name (byte order). Throws if `dir` cannot be read.
std::vector<std::string> listSvgFiles(const std::string& dir);

}  // namespace atlas
