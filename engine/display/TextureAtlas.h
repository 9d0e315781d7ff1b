#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Texture.h"

namespace engine {

/// Named regions of one atlas texture, from the atlas XML
/// (`<TextureAtlas imagePath><SubTexture name x y width height [frameX frameY frameWidth frameHeight]/>…`).
/// A frame may lie on another atlas's texture, drawn together with that atlas's frames: its SubTexture names
/// that texture's `imagePath`, which `pages` resolves. The root's optional `whiteX whiteY whiteWidth
/// whiteHeight` mark opaque white pixels of the texture, from which the renderer may draw untextured quads.
/// A malformed document or entry is reported in `errors()` and skipped, never fatal.
class TextureAtlas {
public:
    /// The texture a SubTexture's `imagePath` names, or null when there is none.
    using PageLookup = std::function<std::shared_ptr<Texture>(const std::string& imagePath)>;

    TextureAtlas(std::shared_ptr<Texture> texture, const std::string& xml, const PageLookup& pages = {});

    /// A description larger or more deeply nested than this is refused whole (reported in errors()).
    static constexpr std::size_t kMaxXmlBytes = 4u << 20;
    static constexpr int kMaxXmlDepth = 32;

    /// The frame of exactly this name, or null.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    /// Frames whose names begin with `prefix`, in name order ignoring case (the order of image sequences).
    std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = {}) const;
    std::vector<std::string> getNames(const std::string& prefix = {}) const;

    /// Adds (or replaces) a frame by hand; `region` is in the pixels of `page` (by default the atlas texture).
    void addRegion(const std::string& name, Rect region, Rect frame = {}, const std::shared_ptr<Texture>& page = {});

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    int numFrames() const { return int(frames_.size()); }
    /// Problems met while reading the XML, one line each (for the log).
    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::shared_ptr<Texture> texture_;
    std::map<std::string, std::shared_ptr<Texture>> frames_;
    std::vector<std::string> errors_;
};

}  // namespace engine
