#include "plugin/context/instance_cache.h"

#include "core/json_text.h"

#include <nlohmann/json.hpp>

#include "platform/file_lock.h"
#include "platform/files.h"

namespace plugin::context {

namespace {
// Bumped when the file's layout changes; other versions are ignored.
constexpr int kCacheFormatVersion = 1;
}  // namespace

void InstanceCache::Load() {
    entries_.clear();
    std::string content, error;
    if (!platform::ReadFile(path_, content, error)) return;
    nlohmann::json doc = nlohmann::json::parse(content, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return;
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || version->get<int>() != kCacheFormatVersion) return;
    auto entries = doc.find("entries");
    if (entries == doc.end() || !entries->is_object()) return;
    std::map<std::string, models::Instance> loaded;
    for (auto it = entries->begin(); it != entries->end(); ++it) {
        const auto& entry = it.value();
        if (!entry.is_object()) return;
        auto object = entry.find("object");
        if (object == entry.end()) return;
        auto instance = models::Instance::FromJson(*object);
        if (!instance.ok()) return;
        loaded.emplace(it.key(), std::move(*instance));
    }
    entries_ = std::move(loaded);
}

common::Status InstanceCache::Save() const {
    nlohmann::ordered_json doc;
    doc["version"] = kCacheFormatVersion;
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    for (const auto& [key, instance] : entries_) {
        nlohmann::ordered_json entry;
        entry["object"] = instance.ToJson();
        entry["expiration"] = 0;  // entries never expire
        entries[key] = entry;
    }
    doc["entries"] = entries;
    std::string error;
    if (!platform::WriteFileAtomic(path_, core::SafeDump(doc) + "\n", 0600, error))
        return common::Error(error);
    return common::Ok();
}

common::Status InstanceCache::Update(const std::function<common::Status(InstanceCache&)>& change) {
    platform::FileLock lock(path_);
    std::string error;
    // Without a lock (a read-only folder) the change is still made; saving
    // then reports the real problem.
    (void)lock.Lock(error);
    Load();
    if (auto err = change(*this)) return err;
    return Save();
}

std::vector<models::Instance> InstanceCache::Instances() const {
    std::vector<models::Instance> out;
    for (const auto& [key, instance] : entries_) {
        if (key == kContextInstanceKey) continue;
        out.push_back(instance);
    }
    return out;
}

std::optional<models::Instance> InstanceCache::Get(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

common::Status InstanceCache::Add(const models::Instance& instance) {
    if (entries_.count(instance.ID)) return common::Error("Item " + instance.ID + " already exists");
    entries_.emplace(instance.ID, instance);
    return common::Ok();
}

void InstanceCache::Set(const std::string& key, const models::Instance& instance) { entries_[key] = instance; }

void InstanceCache::Delete(const std::string& key) { entries_.erase(key); }

void InstanceCache::Flush() { entries_.clear(); }

}  // namespace plugin::context
