/*
 * Reads and writes whole files and checks path text before it is joined to a folder. write() and
 * writeNew() both put the bytes in a flushed temporary beside the target first; they differ in the
 * last step, a rename that replaces or a hard link that refuses a taken name. Nothing is kept
 * between calls.
 */
#include "engine/storage/FileStore.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Returns false so that a caller can report and leave in one statement.
bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Reads errno, so it must run before any cleanup call that could change it.
std::string sysError(const std::string& what, const std::filesystem::path& path) {
    return what + " '" + path.string() + "': " + std::strerror(errno);
}

// write() may accept only part of the data: if it takes 60 of 100 bytes, the next round offers the
// remaining 40. A call interrupted by a signal is repeated.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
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
    // Checked first because on Linux a folder can be opened as a stream and fails only when read.
    // An error here is ignored; the open below reports it.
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
    // The last, short chunk makes read() fail but still leaves a count. A file of 70000 bytes
    // arrives as 65536 and then 4464; an empty file gives empty bytes, not nullopt.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    }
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

namespace {

// Writes the bytes to a hidden temporary beside `path` (rename() and link() only work within one file
// system), flushed; empty and `why` on failure.
std::filesystem::path writeTemporary(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                     std::string& why) {
    if (path.filename().empty()) {
        why = "cannot write '" + path.string() + "': no file name";
        return {};
    }
    // For "save.dat" in process 42 this is ".save.dat.tmp42" in the same folder.
    std::filesystem::path temp =
        path.parent_path() / ("." + path.filename().string() + ".tmp" + std::to_string(::getpid()));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = sysError("cannot create", temp);
        return {};
    }
    // Flushed before the caller gives the file its final name, so that name is not put on data
    // still waiting to be written.
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    if (!ok) why = sysError("cannot write", temp);
    // The descriptor is closed in every case, but a close error is reported only if nothing failed
    // earlier, which keeps the first reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = sysError("cannot close", temp);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return {};
    }
    return temp;
}

}  // namespace

bool FileStore::write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* error) {
    std::string why;
    const std::filesystem::path temp = writeTemporary(path, bytes, why);
    if (temp.empty()) return fail(error, why);
    // rename() swaps the new file in as one step, replacing any old one, so until then the old
    // content stays in place.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        why = sysError("cannot replace", path);
        ::unlink(temp.c_str());
        return fail(error, why);
    }
    return true;
}

bool FileStore::writeNew(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* error,
                         bool* taken) {
    // Cleared up front, so a true value afterwards means the name was taken and not that some
    // other step failed.
    if (taken) *taken = false;
    auto exists = [&] {
        if (taken) *taken = true;
        return fail(error, "'" + path.string() + "' exists already");
    };
    std::string why;
    const std::filesystem::path temp = writeTemporary(path, bytes, why);
    if (temp.empty()) return fail(error, why);
    // link() gives the whole file its name, or fails when the name is taken.
    if (::link(temp.c_str(), path.c_str()) == 0) {
        ::unlink(temp.c_str());
        // With the temporary name removed, `path` is the file's only link.
        return true;
    }
    // Saved because unlink() may overwrite errno; it is put back below for sysError().
    const int err = errno;
    ::unlink(temp.c_str());
    if (err == EEXIST) return exists();
    // EMLINK for a fresh file of one link: a file system that keeps no hard links (the browser's).
    if (err != EPERM && err != ENOTSUP && err != EOPNOTSUPP && err != ENOSYS && err != EMLINK) {
        errno = err;
        return fail(error, sysError("cannot write", path));
    }
    // A file system without hard links (a memory card's): claim the name first, then fill it.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // O_EXCL makes the open fail if the name exists, so a writer that got there after the link
    // attempt is still noticed.
    if (fd < 0) {
        if (errno == EEXIST) return exists();
        return fail(error, sysError("cannot create", path));
    }
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    if (!ok) why = sysError("cannot write", path);
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = sysError("cannot close", path);
    }
    // The file was created by this call, so removing it cannot delete another writer's.
    if (!ok) {
        ::unlink(path.c_str());
        return fail(error, why);
    }
    return true;
}

// Passes a view of the text's own bytes, with no copy and no conversion of encoding or line ends.
bool FileStore::writeText(const std::filesystem::path& path, std::string_view text, std::string* error) {
    return write(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error);
}

// An error while looking counts as not existing, instead of throwing.
bool FileStore::exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool FileStore::mkdirs(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The folder's presence decides the result, because create_directories() also returns false
    // when the folder was already there.
    if (std::filesystem::is_directory(path)) return true;
    return fail(error, "cannot create folder '" + path.string() +
                           "': " + (ec ? ec.message() : std::string("a file is in the way")));
}

bool FileStore::remove(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    // A missing file sets no error code, so it counts as removed.
    std::filesystem::remove(path, ec);
    if (ec) return fail(error, "cannot remove '" + path.string() + "': " + ec.message());
    return true;
}

// Works on the text alone, so the target need not exist. "a//./b" gives base/a/b, "a/../b" is
// refused even though it would stay inside, and "./" is refused because it names nothing.
std::optional<std::filesystem::path> FileStore::resolve(const std::filesystem::path& base, std::string_view relative) {
    // Appending an absolute path with /= would discard `base`.
    if (relative.empty() || relative.front() == '/') return std::nullopt;
    if (relative.find('\0') != std::string_view::npos || relative.find('\\') != std::string_view::npos)
        return std::nullopt;
    std::filesystem::path out = base;
    std::size_t start = 0;
    bool any = false;
    // The <= allows one last empty part after a trailing slash, which is skipped, and keeps
    // substr() within its range.
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        std::string_view part = relative.substr(start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") {
            out /= std::string(part);
            any = true;
        }
        start = end + 1;
    }
    if (!any) return std::nullopt;
    return out;
}

// Names that merely start with a dot, such as ".a", are accepted.
bool FileStore::isSafeName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace engine
