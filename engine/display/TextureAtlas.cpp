/*
 * Turns an atlas description into a map from frame names to textures, each covering one rectangle
 * of its page's source. The constructor checks the size, parses, checks the nesting and only then
 * reads the entries one by one. A document that fails as a whole leaves the map empty, while a bad
 * entry costs only itself; both leave a line in errors_. Accepted entries pass through addRegion,
 * which also serves callers adding frames by hand, and the lookups read the same map.
 */
#include "engine/display/TextureAtlas.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <pugixml.hpp>

#include "engine/display/XmlDepth.h"

namespace engine {

namespace {
// Compares lower-cased bytes first, then length, then the exact bytes. "Run_01" thus sorts before
// "run_02" despite the capital. The last step gives names that differ only in case a fixed order,
// "Run" before "run", so only identical names compare as equal.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // tolower is undefined for negative values other than EOF, which a plain char above 127
        // may become; hence the cast.
        int ca = std::tolower(static_cast<unsigned char>(a[i])), cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

// The root's white area, in the atlas texture's pixels; an empty rectangle when there is none.
Rect whiteArea(const pugi::xml_node& root, std::vector<std::string>& errors) {
    if (!root.attribute("whiteWidth")) return {};
    const Rect white{root.attribute("whiteX").as_float(), root.attribute("whiteY").as_float(),
                     root.attribute("whiteWidth").as_float(), root.attribute("whiteHeight").as_float()};
    const bool sane = std::isfinite(white.x) && std::isfinite(white.y) && std::isfinite(white.width) &&
                      std::isfinite(white.height) && white.x >= 0 && white.y >= 0 && white.width >= 1 &&
                      white.height >= 1;
    if (!sane) {
        errors.push_back("atlas XML's white area is not a rectangle; ignored");
        return {};
    }
    return white;
}
}  // namespace

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, const std::string& xml, const PageLookup& pages)
    : texture_(std::move(texture)) {
    if (xml.size() > kMaxXmlBytes) {
        errors_.push_back("atlas XML of " + std::to_string(xml.size()) + " bytes refused (at most " +
                          std::to_string(kMaxXmlBytes) + ")");
        return;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size());
    if (!res) {
        errors_.push_back(std::string("atlas XML unreadable: ") + res.description() + " at offset " +
                          std::to_string(res.offset));
        return;
    }
    // The document's children count as level 1, so a plain atlas measures 2: the root and its
    // SubTexture entries.
    if (xmlDepth(doc) > kMaxXmlDepth) {
        errors_.push_back("atlas XML nested deeper than " + std::to_string(kMaxXmlDepth) + " levels refused");
        return;
    }
    pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) {
        errors_.push_back("atlas XML has no TextureAtlas element");
        return;
    }
    // The area is given relative to the atlas, which may itself be part of a larger source. With
    // the atlas region at (100, 50), a white area at (2, 3) is stored as (102, 53).
    if (const Rect white = whiteArea(root, errors_); !white.empty() && texture_ && texture_->source()) {
        const Rect& base = texture_->region();
        texture_->source()->white = {base.x + white.x, base.y + white.y, white.width, white.height};
    }
    const std::string ownPage = root.attribute("imagePath").as_string();
    std::map<std::string, std::shared_ptr<Texture>> otherPages;
    for (pugi::xml_node st : root.children("SubTexture")) {
        std::string name = st.attribute("name").as_string();
        if (name.empty()) {
            errors_.push_back("SubTexture without a name skipped");
            continue;
        }
        if (!st.attribute("x") || !st.attribute("y") || !st.attribute("width") || !st.attribute("height")) {
            errors_.push_back("SubTexture \"" + name + "\" lacks x, y, width or height; skipped");
            continue;
        }
        Rect region{st.attribute("x").as_float(), st.attribute("y").as_float(), st.attribute("width").as_float(),
                    st.attribute("height").as_float()};
        auto finite = [](const Rect& r) {
            return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
        };
        if (!finite(region)) {
            errors_.push_back("SubTexture \"" + name + "\" has a position or size that is not a number; skipped");
            continue;
        }
        if (region.width < 0 || region.height < 0) {
            errors_.push_back("SubTexture \"" + name + "\" has a negative size; skipped");
            continue;
        }
        Rect frame;
        // A frame counts only when both its sizes are given; a missing frameX or frameY then reads
        // as 0.
        if (st.attribute("frameWidth") && st.attribute("frameHeight"))
            frame = {st.attribute("frameX").as_float(), st.attribute("frameY").as_float(),
                     st.attribute("frameWidth").as_float(), st.attribute("frameHeight").as_float()};
        if (!finite(frame)) {
            errors_.push_back("SubTexture \"" + name + "\" has a frame that is not a number; skipped");
            continue;
        }
        std::shared_ptr<Texture> page;
        // An entry naming the root's own imagePath leaves page null, which addRegion takes to mean
        // the atlas texture.
        if (const std::string path = st.attribute("imagePath").as_string(); !path.empty() && path != ownPage) {
            // Each other page is looked up once per document. A failed lookup stays in the map as
            // null, so later entries on that page are skipped without asking again. With no lookup
            // function, every entry on another page is skipped.
            auto [it, fresh] = otherPages.try_emplace(path);
            if (fresh && pages) it->second = pages(path);
            if (!it->second) {
                errors_.push_back("SubTexture \"" + name + "\" lies on \"" + path + "\", which is not loaded; skipped");
                continue;
            }
            page = it->second;
        }
        addRegion(name, region, frame, page);
    }
}

// Shifts the region by the page's own origin: (10, 20) on a page starting at (100, 50) becomes
// (110, 70). A repeated name replaces the map's entry, so the later one wins, while holders of the
// earlier texture keep it.
void TextureAtlas::addRegion(const std::string& name, Rect region, Rect frame, const std::shared_ptr<Texture>& page) {
    const std::shared_ptr<Texture>& on = page ? page : texture_;
    Rect base = on ? on->region() : Rect{};
    Rect r{base.x + region.x, base.y + region.y, region.width, region.height};
    frames_[name] = std::make_shared<Texture>(on ? on->source() : nullptr, r, frame, name);
}

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::string> names;
    // The map is sorted by exact bytes, so names sharing a prefix lie side by side and the walk
    // can stop at the first mismatch. Matching the prefix therefore respects case, although the
    // result is sorted without it.
    for (auto it = frames_.lower_bound(prefix); it != frames_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
         ++it)
        names.push_back(it->first);
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<std::shared_ptr<Texture>> out;
    for (auto& n : getNames(prefix)) out.push_back(frames_.at(n));
    return out;
}

}  // namespace engine
