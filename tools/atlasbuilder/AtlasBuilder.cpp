/*
 * Turns named pictures into one sheet image and an XML text saying where each picture lies.
 * buildAtlas sorts and crops the frames, gets cells for them from MaxRectsPacker and draws into
 * those cells. Its Atlas then goes through atlasEntries, whose elements describeAtlas sorts and
 * wraps into a document. readEntries brings an existing description into the same element form, so
 * old and new elements can go to describeAtlas in one list. FrameList and listSvgFiles take no
 * part in packing: they match names against a list and collect input paths.
 */
#include "AtlasBuilder.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <pugixml.hpp>

namespace atlas {

namespace {

// Single quotes pass through unchanged, which is enough because the attributes written here are
// always in double quotes.
std::string escapeAttr(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Copies `src` box of `img` to (dx, dy) of `sheet` and repeats its edge pixels `pad` pixels outwards,
// so filtering at the frame's border never samples a neighbour.
void blitExtruded(Image& sheet, const Image& img, const PixelBox& box, int dx, int dy, int pad) {
    // Needs a non-empty box, since the clamps have no valid range otherwise. With pad 2 and a box
    // 3 wide, x runs from -2 to 4 and reads source columns 0,0,0,1,2,2,2. Corners come out as
    // copies of the corner pixel, because both axes are clamped.
    for (int y = -pad; y < box.height + pad; ++y) {
        const int sy = box.y + std::clamp(y, 0, box.height - 1);
        const int ty = dy + y;
        if (ty < 0 || ty >= sheet.height) continue;
        for (int x = -pad; x < box.width + pad; ++x) {
            const int tx = dx + x;
            if (tx < 0 || tx >= sheet.width) continue;
            sheet.at(tx, ty) = img.at(box.x + std::clamp(x, 0, box.width - 1), sy);
        }
    }
}

constexpr int kWhiteSide = 4;

Image solidWhite() {
    Image img(kWhiteSide, kWhiteSide);
    std::fill(img.pixels.begin(), img.pixels.end(), 0xffffffffu);
    return img;
}

}  // namespace

Atlas buildAtlas(std::vector<SourceFrame> frames, const AtlasOptions& options) {
    std::sort(frames.begin(), frames.end(), [](const SourceFrame& a, const SourceFrame& b) {
        return a.name != b.name ? a.name < b.name : a.owner < b.owner;
    });
    // Sorting has put equal name and owner pairs next to each other, so comparing neighbours finds
    // every duplicate. The same name under two owners is allowed.
    for (std::size_t i = 1; i < frames.size(); ++i)
        if (frames[i].name == frames[i - 1].name && frames[i].owner == frames[i - 1].owner)
            throw std::runtime_error("two frames named " + frames[i].name);

    const int pad = std::max(options.padding, 0);
    std::vector<PixelBox> boxes;
    std::map<std::vector<std::uint32_t>, std::size_t> seen;
    std::vector<PackRect> sizes;
    std::vector<std::size_t> packedIndex(frames.size());  // frame index -> index into sizes
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const SourceFrame& f = frames[i];
        PixelBox box{0, 0, f.image.width, f.image.height};
        if (options.trim) {
            box = opaqueBounds(f.image);
            // A fully transparent picture keeps one transparent pixel, so its frame still gets a
            // region and an entry. For a picture of zero width or height the minimum is 0, and the
            // check below rejects it.
            if (box.empty()) box = {0, 0, std::min(1, f.image.width), std::min(1, f.image.height)};
        }
        if (box.empty()) throw std::runtime_error(f.name + ": picture has no pixels");
        boxes.push_back(box);
    }
    // The sheet's own frames first, then the rest in the room they leave: its own frames keep the places they
    // have without guests, so a frame drawn smaller (from the mipmaps, which depend on where it lies) looks
    // the same whatever else the sheet holds.
    std::size_t ownRegions = 0;
    for (const bool own : {true, false}) {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if ((frames[i].owner == 0) != own) continue;
            const PixelBox& box = boxes[i];
            // Frames that repeat (held poses in a sequence) share one region of the sheet.
            std::vector<std::uint32_t> key{std::uint32_t(box.width), std::uint32_t(box.height)};
            for (int y = 0; y < box.height; ++y)
                for (int x = 0; x < box.width; ++x) key.push_back(frames[i].image.at(box.x + x, box.y + y));
            // The value offered is the index a new cell is about to get. If the key is known,
            // emplace keeps the old entry and its index is used. The map serves both passes, so a
            // guest identical to an own frame reuses the own cell and adds nothing to pack.
            auto [it, fresh] = seen.emplace(std::move(key), sizes.size());
            packedIndex[i] = it->second;
            // The cell includes the padding on both sides: a 10x6 box with pad 2 asks for 14x10,
            // and its region later starts 2 pixels in from the cell's corner.
            if (fresh) sizes.push_back({0, 0, box.width + 2 * pad, box.height + 2 * pad});
        }
        if (own) ownRegions = sizes.size();
    }
    // Must stay the last size added, because the white block's cell is fetched below as the last
    // place. It also falls after ownRegions, so it is packed with the guests.
    if (options.white) sizes.push_back({0, 0, kWhiteSide + 2 * pad, kWhiteSide + 2 * pad});

    // Cutting at ownRegions keeps the order of sizes. Own places followed by extra places
    // therefore still line up with packedIndex.
    const std::vector<PackRect> ownSizes(sizes.begin(), sizes.begin() + std::ptrdiff_t(ownRegions));
    const std::vector<PackRect> extraSizes(sizes.begin() + std::ptrdiff_t(ownRegions), sizes.end());
    auto packed = MaxRectsPacker::packSmallest(ownSizes, options.maxSide);
    if (packed && !extraSizes.empty()) {
        std::vector<std::pair<int, int>> bins;
        // The first candidate is the own frames' sheet itself, so it grows only if the extras do
        // not fit in the room left. Neither side ever shrinks, which keeps the fixed places
        // inside.
        for (int w = packed->width; w <= options.maxSide; w *= 2)
            for (int h = packed->height; h <= options.maxSide; h *= 2) bins.emplace_back(w, h);
        // Smallest area first. Ties keep the order of generation, narrower first: from 256x128,
        // the 256x256 sheet is tried before 512x128.
        std::stable_sort(bins.begin(), bins.end(), [](auto a, auto b) {
            return std::int64_t(a.first) * a.second < std::int64_t(b.first) * b.second;
        });
        std::optional<MaxRectsPacker::Result> grown;
        for (auto [w, h] : bins)
            if (auto extra = MaxRectsPacker::packAround(packed->places, extraSizes, w, h)) {
                grown = MaxRectsPacker::Result{w, h, packed->places};
                grown->places.insert(grown->places.end(), extra->begin(), extra->end());
                break;
            }
        // If no candidate took the extras, grown is empty and this clears packed too, which leads
        // to the exception below. The loop reads packed->places, so the assignment has to wait
        // until it ends.
        packed = std::move(grown);
    }
    if (!packed)
        throw std::runtime_error("frames do not fit in one " + std::to_string(options.maxSide) + "x" +
                                 std::to_string(options.maxSide) + " sheet");

    Atlas out;
    out.sheet = Image(packed->width, packed->height);
    // Tracked by cell, not by frame, since several frames may share one.
    std::vector<bool> drawn(sizes.size(), false);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const PixelBox& box = boxes[i];
        const PackRect& cell = packed->places[packedIndex[i]];
        // An away frame does not mark its cell as drawn, so a later frame with the same pixels
        // that is not away still draws it. If all users of a cell are away, it stays transparent,
        // as Image starts with zero pixels.
        if (!drawn[packedIndex[i]] && !frames[i].away) {
            blitExtruded(out.sheet, frames[i].image, box, cell.x + pad, cell.y + pad, pad);
            drawn[packedIndex[i]] = true;
        }
        PlacedFrame pf;
        pf.name = frames[i].name;
        pf.region = {cell.x + pad, cell.y + pad, box.width, box.height};
        pf.frameWidth = frames[i].image.width;
        pf.frameHeight = frames[i].image.height;
        // Compares with the full source size, so a frame whose opaque pixels reach all four
        // borders counts as untrimmed even when trimming is on.
        pf.trimmed = box.x != 0 || box.y != 0 || box.width != pf.frameWidth || box.height != pf.frameHeight;
        pf.offsetX = box.x;
        pf.offsetY = box.y;
        pf.owner = frames[i].owner;
        pf.away = frames[i].away;
        out.frames.push_back(pf);
    }
    if (options.white) {
        const PackRect& cell = packed->places.back();
        out.white = {cell.x + pad, cell.y + pad, kWhiteSide, kWhiteSide};
        blitExtruded(out.sheet, solidWhite(), {0, 0, kWhiteSide, kWhiteSide}, out.white.x, out.white.y, pad);
    }
    return out;
}

std::vector<XmlEntry> atlasEntries(const Atlas& atlas, int owner, const std::string& pageImagePath) {
    std::vector<XmlEntry> entries;
    for (const PlacedFrame& f : atlas.frames) {
        if (f.owner != owner || f.away) continue;
        std::ostringstream e;
        e << "<SubTexture name=\"" << escapeAttr(f.name) << "\"";
        if (!pageImagePath.empty()) e << " imagePath=\"" << escapeAttr(pageImagePath) << "\"";
        e << " x=\"" << f.region.x << "\" y=\"" << f.region.y << "\" width=\"" << f.region.width << "\" height=\""
          << f.region.height << "\"";
        // Offsets are negated because they give the logical frame's corner as seen from the
        // region. A 100x80 picture cropped to 60x40 at (10, 5) gets frameX -10, frameY -5,
        // frameWidth 100 and frameHeight 80.
        if (f.trimmed)
            e << " frameX=\"" << -f.offsetX << "\" frameY=\"" << -f.offsetY << "\" frameWidth=\"" << f.frameWidth
              << "\" frameHeight=\"" << f.frameHeight << "\"";
        e << "/>";
        entries.push_back({f.name, e.str()});
    }
    return entries;
}

std::vector<XmlEntry> readEntries(const std::string& xml, const std::string& what) {
    pugi::xml_document doc;
    const pugi::xml_parse_result ok = doc.load_string(xml.c_str());
    if (!ok) throw std::runtime_error(what + ": " + ok.description());
    const pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) throw std::runtime_error(what + ": no TextureAtlas element");
    std::vector<XmlEntry> entries;
    for (pugi::xml_node st : root.children("SubTexture")) {
        std::ostringstream e;
        e << "<SubTexture";
        // The parser has already decoded the values, so they must be escaped again: "a&amp;b" is
        // read as "a&b" and would be invalid if written that way. Attributes are copied whatever
        // their names and in their order, so ones this code does not know survive.
        for (pugi::xml_attribute a : st.attributes()) e << " " << a.name() << "=\"" << escapeAttr(a.value()) << "\"";
        e << "/>";
        entries.push_back({st.attribute("name").as_string(), e.str()});
    }
    return entries;
}

std::string describeAtlas(const std::string& imagePath, std::vector<XmlEntry> entries, const PackRect& white) {
    // Entries may come from several sources, so they are sorted here even though buildAtlas has
    // ordered its own frames. The duplicate check below relies on it.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const XmlEntry& a, const XmlEntry& b) { return a.name < b.name; });
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (entries[i].name == entries[i - 1].name) throw std::runtime_error("two frames named " + entries[i].name);
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml << "<TextureAtlas imagePath=\"" << escapeAttr(imagePath) << "\"";
    if (white.width > 0 && white.height > 0)
        xml << " whiteX=\"" << white.x << "\" whiteY=\"" << white.y << "\" whiteWidth=\"" << white.width
            << "\" whiteHeight=\"" << white.height << "\"";
    xml << ">\n";
    // Elements go in verbatim, so they must already be escaped, as atlasEntries and readEntries
    // leave them.
    for (const XmlEntry& e : entries) xml << "  " << e.element << "\n";
    xml << "</TextureAtlas>\n";
    return xml.str();
}

std::string atlasXml(const Atlas& atlas, const std::string& imagePath) {
    return describeAtlas(imagePath, atlasEntries(atlas, 0), atlas.white);
}

FrameList FrameList::read(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot read");
    FrameList list;
    std::string line;
    while (std::getline(in, line)) {
        // Without a '#', find gives npos and substr keeps the whole line. A name containing '#'
        // can therefore not be listed.
        line = line.substr(0, line.find('#'));
        // Trimming '\r' lets lists with Windows line ends match. "  hero_*  # poses" is stored as
        // "hero_*", and lines left blank are dropped.
        const auto first = line.find_first_not_of(" \t\r"), last = line.find_last_not_of(" \t\r");
        if (first == std::string::npos) continue;
        list.lines_.push_back(line.substr(first, last - first + 1));
    }
    return list;
}

namespace {
bool lineMatches(const std::string& line, const std::string& name) {
    // Only a '*' at the end is special; elsewhere it is an ordinary character. "hero_*" compares
    // the first 5 characters, so "hero_run" matches and the shorter "her" does not. A lone "*"
    // matches every name.
    if (!line.empty() && line.back() == '*') return name.compare(0, line.size() - 1, line, 0, line.size() - 1) == 0;
    return name == line;
}
}  // namespace

bool FrameList::matches(const std::string& name) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& l) { return lineMatches(l, name); });
}

std::vector<std::string> FrameList::unmatched(const std::vector<std::string>& names) const {
    std::vector<std::string> out;
    for (const std::string& l : lines_)
        if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return lineMatches(l, n); }))
            out.push_back(l);
    return out;
}

std::vector<std::string> listSvgFiles(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) throw std::runtime_error(dir + ": cannot read folder (" + ec.message() + ")");
    std::vector<std::string> files;
    for (const auto& entry : it)
        if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path().string());
    // Directory iteration has no specified order, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace atlas
