/*
 * Backs PluginConfig with one JSON object that the first Get, Exists, Set or Erase reads from
 * path_ under the mutex and then keeps in memory. Set and Erase change that object and write all
 * of it back. A read or parse failure is remembered and returned by every later call.
 */
#include "hostsdk/plugin/plugin_config.h"

#include "hostsdk/i18n/i18n.h"
#include "platform/files.h"

namespace hostsdk::plugin {

namespace {
// A bare file name has no separator and gives an empty directory, which SaveLocked then skips
// creating.
std::string ParentDir(const std::string& path) {
    size_t pos = path.find_last_of("/\\");
    return pos == std::string::npos ? std::string() : path.substr(0, pos);
}
}  // namespace

// loaded_ is set before any read, so only the first call does work; later calls return loadError_,
// which is assigned only on failure.
common::Status PluginConfig::LoadLocked() {
    if (loaded_) return loadError_;
    loaded_ = true;
    // A missing file leaves the empty object in place; the first Set creates the file.
    if (!platform::FileExists(path_)) return common::Ok();
    std::string content, error;
    if (!platform::ReadFile(path_, content, error)) {
        loadError_ = common::Error(error);
        return loadError_;
    }
    nlohmann::json doc = nlohmann::json::parse(content, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        // Kept as an error for every later call, so the file is never replaced.
        loadError_ = common::Error("unable to parse " + path_ + ": not a valid JSON object");
        return loadError_;
    }
    values_ = std::move(doc);
    return common::Ok();
}

common::Status PluginConfig::SaveLocked() {
    std::string error;
    const std::string dir = ParentDir(path_);
    if ((!dir.empty() && !platform::MakeDirs(dir, 0700, error)) ||
        !platform::WriteFileAtomic(path_, values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace),
                                   0600, error))
        return common::Error(i18n::T("Unable to save plugin config: ") + error);
    return common::Ok();
}

common::Result<nlohmann::json> PluginConfig::Get(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (common::Status st = LoadLocked()) return *st;
    auto it = values_.find(key);
    return it == values_.end() ? nlohmann::json() : *it;
}

bool PluginConfig::Exists(const std::string& key) {
    std::lock_guard lock(mutex_);
    return !LoadLocked() && values_.contains(key);
}

common::Status PluginConfig::Set(const std::string& key, nlohmann::json value) {
    std::lock_guard lock(mutex_);
    if (common::Status st = LoadLocked()) return st;
    values_[key] = std::move(value);
    return SaveLocked();
}

common::Status PluginConfig::Erase(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (common::Status st = LoadLocked()) return st;
    // Erasing an absent key skips the write.
    if (values_.erase(key) == 0) return common::Ok();
    return SaveLocked();
}

}  // namespace hostsdk::plugin
