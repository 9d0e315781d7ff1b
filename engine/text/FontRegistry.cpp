/*
 * Finds an open font face for a name and weight, trying the registered file first and the built-in
 * pair after it. Opened faces are cached by path, so names mapped to the same file share one face.
 * Registering a name again leaves earlier faces open, and returned pointers hold until the
 * registry is destroyed.
 */
#include "engine/text/FontRegistry.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <iostream>

#include "engine/core/Log.h"

namespace engine {

namespace {
const char* kNanumRegular = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
const char* kNanumBold = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";
}  // namespace

FontRegistry::FontRegistry(Log* log) : log_(log) {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        warn("FreeType could not start; text will not be drawn");
    }
}

FontRegistry::~FontRegistry() {
    // Shutting FreeType down frees its remaining faces, so ours must be released first or their
    // destructors would touch freed memory.
    open_.clear();
    if (library_) FT_Done_FreeType(library_);
}

void FontRegistry::warn(const std::string& message) const {
    if (log_)
        log_->warn("fonts: " + message);
    else
        std::cerr << "fonts: " << message << "\n";
}

void FontRegistry::registerFont(const std::string& name, bool bold, const std::string& path) {
    if (!std::filesystem::exists(path)) warn("font \"" + name + "\": no file " + path + "; the default face stands in");
    files_[{name, bold}] = path;
}

FontFace* FontRegistry::openFile(const std::string& path) {
    if (auto it = open_.find(path); it != open_.end()) return it->second.get();
    // A failed path is not tried again, which also keeps its warning from repeating on each
    // lookup.
    if (failed_.count(path)) return nullptr;
    std::string error;
    auto face = FontFace::open(library_, path, &error);
    if (!face) {
        warn(error);
        failed_[path] = true;
        return nullptr;
    }
    return (open_[path] = std::move(face)).get();
}

FontFace* FontRegistry::fallback(bool bold) {
    FontFace* f = openFile(bold ? kNanumBold : kNanumRegular);
    return f ? f : openFile(bold ? kNanumRegular : kNanumBold);
}

FontFace* FontRegistry::face(const std::string& name, bool bold) {
    auto it = files_.find({name, bold});
    // A name registered in just one weight serves both.
    if (it == files_.end()) it = files_.find({name, !bold});
    if (it != files_.end())
        if (FontFace* f = openFile(it->second)) return f;
    return fallback(bold);
}

}  // namespace engine
