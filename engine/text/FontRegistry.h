#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/text/FontFace.h"

namespace engine {

class Log;

/// Font names to font files, as the program registers them; any name not registered (or whose file is
/// missing) falls back to Nanum Gothic, bold or regular. Faces open on first use.
class FontRegistry {
public:
    explicit FontRegistry(Log* log = nullptr);
    ~FontRegistry();
    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    /// Maps `name` (in the given weight) to a file, replacing an earlier mapping.
    void registerFont(const std::string& name, bool bold, const std::string& path);
    /// The face for a name and weight; null only when no font file can be opened at all.
    FontFace* face(const std::string& name, bool bold);
    /// The Korean-and-Latin face used for characters a font lacks.
    FontFace* fallback(bool bold);

private:
    FontFace* openFile(const std::string& path);
    void warn(const std::string& message) const;

    Log* log_;
    struct FT_LibraryRec_* library_ = nullptr;
    std::map<std::pair<std::string, bool>, std::string> files_;
    std::map<std::string, std::unique_ptr<FontFace>> open_;
    std::map<std::string, bool> failed_;
};

}  // namespace engine
