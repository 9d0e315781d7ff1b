#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Whole-file helpers. Failures return false / nullopt and, when `error` is given, say why.
class FileStore {
public:
    using Bytes = std::vector<std::uint8_t>;

    /// The whole file, or nullopt when it is missing or cannot be read.
    static std::optional<Bytes> read(const std::filesystem::path& path, std::string* error = nullptr);
    static std::optional<std::string> readText(const std::filesystem::path& path, std::string* error = nullptr);

    /// Replaces the file atomically (temporary file in the same folder, flushed, then renamed),
    /// so a reader never sees half a file. The folder must exist (see mkdirs).
    static bool write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                      std::string* error = nullptr);
    static bool writeText(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);
    /// Writes a new file, as atomically as write(), and never replaces one: false when `path` exists
    /// (and then `taken` is set), so two writers can never both think they wrote the same name.
    static bool writeNew(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string* error = nullptr, bool* taken = nullptr);

    static bool exists(const std::filesystem::path& path);
    /// Creates the folder and its missing parents; true when it exists afterwards.
    static bool mkdirs(const std::filesystem::path& path, std::string* error = nullptr);
    /// Removes a file; true when it is gone afterwards (also when it never existed).
    static bool remove(const std::filesystem::path& path, std::string* error = nullptr);

    /// `base` joined with a relative path that came from outside data (a server answer, a file
    /// list). Nullopt for absolute paths, ".." components, empty input, backslashes or NUL bytes.
    static std::optional<std::filesystem::path> resolve(const std::filesystem::path& base, std::string_view relative);
    /// True for one plain file name: not empty, no separator, not "." or "..", no NUL.
    static bool isSafeName(std::string_view name);
};

}  // namespace engine
