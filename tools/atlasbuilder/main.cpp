// atlasbuilder: rasterises the SVG art into atlases and bitmaps at build time.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "AtlasBuilder.h"
#include "SvgRaster.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage:\n"
                 "  atlasbuilder atlas [--trim|--no-trim] [--white] [--guest <dir> <list> <out.xml>]...\n"
                 "                     [--lent <list> <in.xml>]... <srcdir> <out.png> <out.xml> <imagePath-in-xml>\n"
                 "  atlasbuilder bitmap <in.svg> <out.png>\n");
    return 2;
}

// Writes to a temporary file first so an interrupted build never leaves a half-written output behind.
void writeText(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    {
        // The inner scope closes the stream, and so pushes out its buffer, before the file is
        // renamed; binary mode keeps line ends as given.
        std::ofstream f(tmp, std::ios::binary);
        if (!f) throw std::runtime_error(path + ": cannot write");
        f << text;
        if (!f) throw std::runtime_error(path + ": cannot write");
    }
    std::filesystem::rename(tmp, path);
}

void writePngAtomic(const atlas::Image& img, const std::string& path) {
    const std::string tmp = path + ".tmp";
    atlas::writePng(img, tmp);
    std::filesystem::rename(tmp, path);
}

std::string readText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error(path + ": cannot read");
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string frameName(const std::string& file) { return std::filesystem::path(file).stem().string(); }

void addFrames(std::vector<atlas::SourceFrame>& frames, const std::vector<std::string>& files, int owner) {
    for (const std::string& file : files) {
        const std::string name = frameName(file);
        // The game finds sequences by prefix and frame number; a name without one is almost always a typo.
        const bool numbered =
            name.size() > 4 && std::all_of(name.end() - 4, name.end(), [](unsigned char c) { return std::isdigit(c); });
        if (!numbered)
            std::fprintf(stderr, "atlasbuilder: warning: %s: frame name has no four-digit number\n", file.c_str());
        frames.push_back({name, atlas::rasterizeSvg(file), owner});
    }
}

/// The files of `files` whose frame names `list` holds (`keep` true) or does not hold; a list line that
/// names no frame of the folder is an error.
std::vector<std::string> select(const std::vector<std::string>& files, const atlas::FrameList& list,
                                const std::string& listPath, bool keep) {
    std::vector<std::string> names, out;
    for (const std::string& f : files) names.push_back(frameName(f));
    if (const auto missing = list.unmatched(names); !missing.empty())
        throw std::runtime_error(listPath + ": \"" + missing.front() + "\" names no frame");
    for (const std::string& f : files)
        if (list.matches(frameName(f)) == keep) out.push_back(f);
    return out;
}

// A guest's frames are drawn next to this sheet's own, so they live here (one texture, one batch); the
// guest's description lists them with this sheet's image path. `--lent` is the other side: frames of this
// atlas another sheet holds; their places here stay empty (so the others keep theirs) and their elements are
// taken into this description.
int runAtlas(std::vector<std::string> args) {
    atlas::AtlasOptions options;
    struct Guest {
        std::string dir, list, xml;
    };
    std::vector<Guest> guests;
    std::vector<std::pair<std::string, std::string>> lent;
    while (!args.empty() && args[0].rfind("--", 0) == 0) {
        std::size_t used = 1;
        if (args[0] == "--no-trim")
            options.trim = false;
        else if (args[0] == "--trim")
            options.trim = true;
        else if (args[0] == "--white")
            options.white = true;
        else if (args[0] == "--guest" && args.size() > 3) {
            guests.push_back({args[1], args[2], args[3]});
            used = 4;
        } else if (args[0] == "--lent" && args.size() > 2) {
            lent.emplace_back(args[1], args[2]);
            used = 3;
        } else
            return usage();
        args.erase(args.begin(), args.begin() + std::ptrdiff_t(used));
    }
    if (args.size() != 4) return usage();
    const std::string& srcDir = args[0];
    auto files = atlas::listSvgFiles(srcDir);
    if (files.empty()) throw std::runtime_error(srcDir + ": no SVG files");
    std::vector<atlas::XmlEntry> borrowed;
    std::vector<std::string> away;
    for (const auto& [list, xml] : lent) {
        const auto gone = select(files, atlas::FrameList::read(list), list, true);
        away.insert(away.end(), gone.begin(), gone.end());
        const auto entries = atlas::readEntries(readText(xml), xml);
        borrowed.insert(borrowed.end(), entries.begin(), entries.end());
    }

    std::vector<atlas::SourceFrame> frames;
    addFrames(frames, files, 0);
    for (atlas::SourceFrame& f : frames)
        f.away = std::find_if(away.begin(), away.end(), [&](const std::string& a) { return frameName(a) == f.name; }) !=
                 away.end();
    for (std::size_t i = 0; i < guests.size(); ++i)
        addFrames(
            frames,
            select(atlas::listSvgFiles(guests[i].dir), atlas::FrameList::read(guests[i].list), guests[i].list, true),
            int(i + 1));
    const atlas::Atlas result = atlas::buildAtlas(std::move(frames), options);
    if (result.sheet.width > 2048 || result.sheet.height > 2048)
        std::fprintf(stderr, "atlasbuilder: warning: %s is %dx%d, larger than 2048\n", args[1].c_str(),
                     result.sheet.width, result.sheet.height);
    writePngAtomic(result.sheet, args[1]);
    auto entries = atlas::atlasEntries(result, 0);
    entries.insert(entries.end(), borrowed.begin(), borrowed.end());
    writeText(args[2], atlas::describeAtlas(args[3], std::move(entries), result.white));
    for (std::size_t i = 0; i < guests.size(); ++i)
        writeText(guests[i].xml, atlas::describeAtlas(args[3], atlas::atlasEntries(result, int(i + 1), args[3])));
    return 0;
}

int runBitmap(const std::vector<std::string>& args) {
    if (args.size() != 2) return usage();
    writePngAtomic(atlas::rasterizeSvg(args[0]), args[1]);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    // argc is at least 2 here, so argv + 2 is at most the end of the array and the vector may be
    // empty.
    std::vector<std::string> args(argv + 2, argv + argc);
    try {
        if (std::strcmp(argv[1], "atlas") == 0) return runAtlas(args);
        if (std::strcmp(argv[1], "bitmap") == 0) return runBitmap(args);
        return usage();
    } catch (const std::exception& e) {
        // Exceptions from both commands end here with exit code 1, distinct from 2 for wrong
        // usage.
        std::fprintf(stderr, "atlasbuilder: error: %s\n", e.what());
        return 1;
    }
}
