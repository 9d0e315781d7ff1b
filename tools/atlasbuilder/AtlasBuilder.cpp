#include "AtlasBuilder.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>

namespace atlas {

namespace {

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

}  // namespace

Atlas buildAtlas(std::vector<SourceFrame> frames, const AtlasOptions& options) {
    std::sort(frames.begin(), frames.end(), [](const SourceFrame& a, const SourceFrame& b) { return a.name < b.name; });
    for (std::size_t i = 1; i < frames.size(); ++i)
        if (frames[i].name == frames[i - 1].name) throw std::runtime_error("two frames named " + frames[i].name);

    const int pad = std::max(options.padding, 0);
    std::vector<PixelBox> boxes;
    std::map<std::vector<std::uint32_t>, std::size_t> seen;
    std::vector<PackRect> sizes;
    std::vector<std::size_t> packedIndex;  // frame index -> index into sizes
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const SourceFrame& f = frames[i];
        PixelBox box{0, 0, f.image.width, f.image.height};
        if (options.trim) {
            box = opaqueBounds(f.image);
            if (box.empty()) box = {0, 0, std::min(1, f.image.width), std::min(1, f.image.height)};
        }
        if (box.empty()) throw std::runtime_error(f.name + ": picture has no pixels");
        boxes.push_back(box);
        // Frames that repeat (held poses in a sequence) share one region of the sheet.
        std::vector<std::uint32_t> key{std::uint32_t(box.width), std::uint32_t(box.height)};
        for (int y = 0; y < box.height; ++y)
            for (int x = 0; x < box.width; ++x) key.push_back(f.image.at(box.x + x, box.y + y));
        auto [it, fresh] = seen.emplace(std::move(key), sizes.size());
        packedIndex.push_back(it->second);
        if (fresh) sizes.push_back({0, 0, box.width + 2 * pad, box.height + 2 * pad});
    }

    auto packed = MaxRectsPacker::packSmallest(sizes, options.maxSide);
    if (!packed)
        throw std::runtime_error("frames do not fit in one " + std::to_string(options.maxSide) + "x" +
                                 std::to_string(options.maxSide) + " sheet");

    Atlas out;
    out.sheet = Image(packed->width, packed->height);
    std::vector<bool> drawn(sizes.size(), false);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const PixelBox& box = boxes[i];
        const PackRect& cell = packed->places[packedIndex[i]];
        if (!drawn[packedIndex[i]]) {
            blitExtruded(out.sheet, frames[i].image, box, cell.x + pad, cell.y + pad, pad);
            drawn[packedIndex[i]] = true;
        }
        PlacedFrame pf;
        pf.name = frames[i].name;
        pf.region = {cell.x + pad, cell.y + pad, box.width, box.height};
        pf.frameWidth = frames[i].image.width;
        pf.frameHeight = frames[i].image.height;
        pf.trimmed = box.x != 0 || box.y != 0 || box.width != pf.frameWidth || box.height != pf.frameHeight;
        pf.offsetX = box.x;
        pf.offsetY = box.y;
        out.frames.push_back(pf);
    }
    return out;
}

std::string atlasXml(const Atlas& atlas, const std::string& imagePath) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml << "<TextureAtlas imagePath=\"" << escapeAttr(imagePath) << "\">\n";
    for (const PlacedFrame& f : atlas.frames) {
        xml << "  <SubTexture name=\"" << escapeAttr(f.name) << "\" x=\"" << f.region.x << "\" y=\"" << f.region.y
            << "\" width=\"" << f.region.width << "\" height=\"" << f.region.height << "\"";
        if (f.trimmed)
            xml << " frameX=\"" << -f.offsetX << "\" frameY=\"" << -f.offsetY << "\" frameWidth=\"" << f.frameWidth
                << "\" frameHeight=\"" << f.frameHeight << "\"";
        xml << "/>\n";
    }
    xml << "</TextureAtlas>\n";
    return xml.str();
}

std::vector<std::string> listSvgFiles(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) throw std::runtime_error(dir + ": cannot read folder (" + ec.message() + ")");
    std::vector<std::string> files;
    for (const auto& entry : it)
        if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace atlas
