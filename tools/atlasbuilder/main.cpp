// atlasbuilder: rasterises the SVG art into atlases and bitmaps at build time.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "AtlasBuilder.h"
#include "SvgRaster.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage:\n"
                 "  atlasbuilder atlas [--trim|--no-trim] <srcdir> <out.png> <out.xml> <imagePath-in-xml>\n"
                 "  atlasbuilder bitmap <in.svg> <out.png>\n");
    return 2;
}

// Writes to a temporary file first so an interrupted build never leaves a half-written output behind.
void writeText(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    {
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

int runAtlas(std::vector<std::string> args) {
    atlas::AtlasOptions options;
    while (!args.empty() && args[0].rfind("--", 0) == 0) {
        if (args[0] == "--no-trim")
            options.trim = false;
        else if (args[0] == "--trim")
            options.trim = true;
        else
            return usage();
        args.erase(args.begin());
    }
    if (args.size() != 4) return usage();
    const std::string& srcDir = args[0];
    const auto files = atlas::listSvgFiles(srcDir);
    if (files.empty()) throw std::runtime_error(srcDir + ": no SVG files");

    std::vector<atlas::SourceFrame> frames;
    for (const std::string& file : files) {
        const std::string name = std::filesystem::path(file).stem().string();
        // The game finds sequences by prefix and frame number; a name without one is almost always a typo.
        const bool numbered =
            name.size() > 4 && std::all_of(name.end() - 4, name.end(), [](unsigned char c) { return std::isdigit(c); });
        if (!numbered)
            std::fprintf(stderr, "atlasbuilder: warning: %s: frame name has no four-digit number\n", file.c_str());
        frames.push_back({name, atlas::rasterizeSvg(file)});
    }
    const atlas::Atlas result = atlas::buildAtlas(std::move(frames), options);
    if (result.sheet.width > 2048 || result.sheet.height > 2048)
        std::fprintf(stderr, "atlasbuilder: warning: %s is %dx%d, larger than 2048\n", args[1].c_str(),
                     result.sheet.width, result.sheet.height);
    writePngAtomic(result.sheet, args[1]);
    writeText(args[2], atlas::atlasXml(result, args[3]));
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
    std::vector<std::string> args(argv + 2, argv + argc);
    try {
        if (std::strcmp(argv[1], "atlas") == 0) return runAtlas(args);
        if (std::strcmp(argv[1], "bitmap") == 0) return runBitmap(args);
        return usage();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "atlasbuilder: error: %s\n", e.what());
        return 1;
    }
}
