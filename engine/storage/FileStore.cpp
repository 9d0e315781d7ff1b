/*
 * Reads and replaces whole files through static functions that keep no state between calls. The
 * text versions convert to or from bytes and go through the byte versions, so both share the same
 * failure paths. An error travels as a message in an optional string, while the return value alone
 * tells success. The two path checks look at the text of a name and do not touch the disk.
 */
#include "engine/storage/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

// Returns false in each case, so a bool function can report and return in one statement.
bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Reads errno, so it must run before another call can overwrite it.
std::string sysError(const std::string& what, const std::filesystem::path& path) {
    return what + " '" + path.string() + "': " + std::strerror(errno);
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        // write() may take fewer bytes than offered: if it takes 60 of 100, the next pass offers
        // the remaining 40.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal interrupted the call before any byte was written, so the same bytes are
            // offered again.
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

}  // namespace

std::optional<FileStore::Bytes> FileStore::read(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    // On Linux a folder can be opened for reading and fails only at the first read, so it is
    // caught here with a clearer message.
    if (std::filesystem::is_directory(path, ec)) {
        fail(error, "cannot read '" + path.string() + "': it is a folder");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail(error, sysError("cannot open", path));
        return std::nullopt;
    }
    Bytes bytes;
    char buffer[65536];
    // The last, short chunk sets the fail state but still delivers bytes, hence the gcount() test.
    // 70000 bytes arrive as 65536 and then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    }
    // Reaching the end sets eofbit and failbit too, so badbit is what marks a real read error.
    if (in.bad()) {
        fail(error, sysError("cannot read", path));
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> FileStore::readText(const std::filesystem::path& path, std::string* error) {
    auto bytes = read(path, error);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool FileStore::write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* error) {
    if (path.filename().empty()) return fail(error, "cannot write '" + path.string() + "': no file name");
    // Hidden temporary beside the target: rename() is only atomic within one file system.
    std::filesystem::path temp =
        path.parent_path() / ("." + path.filename().string() + ".tmp" + std::to_string(::getpid()));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, sysError("cannot create", temp));
    // The data is flushed before the rename, so the target's name is not moved to contents still
    // waiting to be written.
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // The message is built before close(), which could change errno.
    std::string why = ok ? "" : sysError("cannot write", temp);
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = sysError("cannot close", temp);
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        why = sysError("cannot replace", path);
    }
    // The target still has its old contents here; just the temporary has to go.
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(error, why);
    }
    return true;
}

bool FileStore::writeText(const std::filesystem::path& path, std::string_view text, std::string* error) {
    return write(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error);
}

bool FileStore::exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool FileStore::mkdirs(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (std::filesystem::is_directory(path)) return true;
    return fail(error, "cannot create folder '" + path.string() + "': " +
                           (ec ? ec.message() : std::string("a file is in the way")));
}

bool FileStore::remove(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    // A missing file does not set ec, so it counts as success.
    std::filesystem::remove(path, ec);
    if (ec) return fail(error, "cannot remove '" + path.string() + "': " + ec.message());
    return true;
}

std::optional<std::filesystem::path> FileStore::resolve(const std::filesystem::path& base,
                                                        std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return std::nullopt;
    if (relative.find('\0') != std::string_view::npos || relative.find('\\') != std::string_view::npos)
        return std::nullopt;
    std::filesystem::path out = base;
    std::size_t start = 0;
    bool any = false;
    // With "a//./b" the parts are "a", "", "." and "b", giving base/a/b. The <= admits the empty
    // part after a trailing slash, and start then passes the size and ends the loop.
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        std::string_view part = relative.substr(start, end - start);
        // Refused even where the result would stay below base, as in "a/../b".
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") {
            out /= std::string(part);
            any = true;
        }
        start = end + 1;
    }
    // Input such as "." or "./" names nothing below base, so base itself is not returned.
    if (!any) return std::nullopt;
    return out;
}

bool FileStore::isSafeName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace engine
