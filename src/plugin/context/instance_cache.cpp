/*
 * Reads and writes the instance cache file: a JSON object holding a format version and an entries
 * map from key to {object, expiration}. Load tries a cursor-based reader first and falls back to a
 * full nlohmann parse only when that reader declines, so the two must agree on every text the
 * quick reader accepts. Update runs Load, a caller's change and Save under a file lock. Save
 * writes the whole map through an atomic replace.
 */
#include "plugin/context/instance_cache.h"

#include "common/json_cursor.h"
#include "core/json_record.h"
#include "core/json_text.h"

#include <nlohmann/json.hpp>

#include "platform/file_lock.h"
#include "platform/files.h"

namespace plugin::context {

namespace {
// Bumped when the file's layout changes; other versions are ignored.
constexpr int kCacheFormatVersion = 1;
}  // namespace

// Parsing with exceptions off yields a discarded value on bad text. Entries are gathered in a
// local map and assigned to `out` only at the end, so one bad entry rejects the file and leaves
// `out` unchanged.
bool ReadCacheEntries(const std::string& text, CacheEntries& out) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    auto version = doc.find("version");
    // is_number_integer rejects 1.0, so a fractional version counts as foreign.
    if (version == doc.end() || !version->is_number_integer() || version->get<int>() != kCacheFormatVersion) return false;
    auto entries = doc.find("entries");
    if (entries == doc.end() || !entries->is_object()) return false;
    CacheEntries loaded;
    for (auto it = entries->begin(); it != entries->end(); ++it) {
        const auto& entry = it.value();
        if (!entry.is_object()) return false;
        auto object = entry.find("object");
        if (object == entry.end()) return false;
        auto instance = models::Instance::FromJson(*object);
        if (!instance.ok()) return false;
        loaded.emplace(it.key(), std::move(*instance));
    }
    out = std::move(loaded);
    return true;
}

namespace {

// {"object": {...}, "expiration": 0}; other members are dropped, as by the
// JSON road. The record's quick reader is stricter than either way of reading
// documents (it declines fractions and empty dates), so it never reads an
// instance otherwise than FromJson.
bool ReadEntryQuickly(common::JsonCursor& in, models::Instance& out) {
    if (!in.Take('{')) return false;
    bool have_object = false;
    std::string key;
    if (!in.Next('}')) {
        do {
            key.clear();
            if (!in.String(key) || !in.Take(':')) return false;
            // Members other than object, such as expiration, are skipped unread, because the JSON
            // road ignores them too.
            if (key != "object") {
                if (!in.Skip()) return false;
            } else if (have_object || !core::json::Quick(in, out)) {
                return false;
            } else {
                have_object = true;
            }
        } while (in.Take(','));
    }
    return in.Take('}') && have_object;
}

bool ReadEntriesObjectQuickly(common::JsonCursor& in, CacheEntries& out) {
    if (!in.Take('{')) return false;
    if (in.Take('}')) return true;
    std::string key;
    do {
        key.clear();
        models::Instance instance;
        if (!in.String(key) || !in.Take(':') || !ReadEntryQuickly(in, instance)) return false;
        // A key given twice: the JSON road keeps the last one.
        if (!out.emplace(std::move(key), std::move(instance)).second) return false;
    } while (in.Take(','));
    return in.Take('}');
}

}  // namespace

bool ReadCacheEntriesQuickly(const std::string& text, CacheEntries& out) {
    if (!common::JsonCursor::Takes(text)) return false;
    common::JsonCursor in(text);
    // An empty top-level object is declined at once, because it lacks both required members.
    if (!in.Take('{') || in.Next('}')) return false;
    bool have_version = false, have_entries = false;
    CacheEntries loaded;
    std::string key;
    do {
        key.clear();
        if (!in.String(key) || !in.Take(':')) return false;
        if (key == "version") {
            int64_t version = 0;
            // The version must be an integer equal to the format version and must be given only
            // once; anything else goes to the JSON road.
            if (have_version || !in.Integer(version) || version != kCacheFormatVersion) return false;
            have_version = true;
        } else if (key == "entries") {
            if (have_entries || !ReadEntriesObjectQuickly(in, loaded)) return false;
            have_entries = true;
        } else if (!in.Skip()) {
            return false;
        }
    } while (in.Take(','));
    if (!in.Take('}')) return false;
    // Whitespace may follow the closing brace, but any other trailing text declines the whole
    // read.
    in.SkipSpace();
    if (!in.AtEnd() || !have_version || !have_entries) return false;
    out = std::move(loaded);
    return true;
}

// Clearing first means a failed read leaves an empty cache. When the quick read declines,
// ReadCacheEntries gets the same text, and if it fails too the entries also stay empty.
void InstanceCache::Load() {
    entries_.clear();
    std::string content, error;
    if (!platform::ReadFile(path_, content, error)) return;
    if (!ReadCacheEntriesQuickly(content, entries_)) ReadCacheEntries(content, entries_);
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
    // A failing change returns before Save, so the file keeps its previous contents, though this
    // in-memory cache may already hold part of the change.
    if (auto err = change(*this)) return err;
    return Save();
}

std::vector<models::Instance> InstanceCache::Instances() const {
    std::vector<models::Instance> out;
    for (const auto& [key, instance] : entries_) {
        // The context instance is stored as an ordinary entry under its own key, so it is skipped
        // here.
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
    // Entries are keyed by instance ID and a duplicate is refused, whereas Set overwrites under
    // any key.
    if (entries_.count(instance.ID)) return common::Error("Item " + instance.ID + " already exists");
    entries_.emplace(instance.ID, instance);
    return common::Ok();
}

void InstanceCache::Set(const std::string& key, const models::Instance& instance) { entries_[key] = instance; }

void InstanceCache::Delete(const std::string& key) { entries_.erase(key); }

void InstanceCache::Flush() { entries_.clear(); }

}  // namespace plugin::context
