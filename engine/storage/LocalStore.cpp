#include "engine/storage/LocalStore.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/storage/FileStore.h"

namespace engine {

LocalStore::LocalStore(std::string name, std::filesystem::path path, Log* log)
    : name_(std::move(name)), path_(std::move(path)), log_(log) {}

LocalStore LocalStore::open(const std::filesystem::path& dataDir, const std::string& name, Log* log) {
    if (!FileStore::isSafeName(name))
        throw std::invalid_argument("local store name '" + name + "' is not a plain file name");
    LocalStore store(name, dataDir / (name + ".json"), log);
    if (!FileStore::exists(store.path_)) return store;
    std::string why;
    auto text = FileStore::readText(store.path_, &why);
    if (!text) {
        if (log) log->warn("local store '" + name + "': " + why + "; starting empty");
        return store;
    }
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        if (log)
            log->warn("local store '" + name + "': " + store.path_.string() +
                      (parsed.is_discarded() ? " is not valid JSON" : " does not hold a JSON object") +
                      "; starting empty");
        return store;
    }
    store.data_ = std::move(parsed);
    return store;
}

bool LocalStore::flush() {
    // data() hands out a mutable reference, so a caller can assign another JSON type to the root.
    if (!data_.is_object()) {
        if (log_) log_->warn("local store '" + name_ + "': data() was replaced by a non-object; nothing written");
        return false;
    }
    std::string why;
    // Invalid UTF-8 in a string is written as the replacement character; the default handler would
    // throw.
    std::string text = data_.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    if (!FileStore::mkdirs(path_.parent_path(), &why) || !FileStore::writeText(path_, text, &why)) {
        if (log_) log_->warn("local store '" + name_ + "' not saved: " + why);
        return false;
    }
    return true;
}

void LocalStore::clear() {
    data_ = nlohmann::json::object();
    std::string why;
    if (!FileStore::remove(path_, &why) && log_) log_->warn("local store '" + name_ + "': " + why);
}

}  // namespace engine
