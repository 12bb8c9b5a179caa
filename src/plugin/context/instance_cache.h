#pragma once
// The plug-in's instance cache: every known instance by its ID, plus the
// context instance under a key of its own, saved as one JSON file in the
// plug-in directory.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"
#include "plugin/models/instance.h"

namespace plugin::context {

inline constexpr const char* kContextInstanceKey = "pelnar-cli-context-instance-index";

using CacheEntries = std::map<std::string, models::Instance>;

// The entries of a cache file's text; false for a corrupt or foreign text.
bool ReadCacheEntries(const std::string& text, CacheEntries& out);
// The same, straight from the text without a JSON document: every run reads
// the file, and after `instances` it holds the whole account. False where it
// might read otherwise than ReadCacheEntries, which then decides; `out` is
// left as it was.
bool ReadCacheEntriesQuickly(const std::string& text, CacheEntries& out);

class InstanceCache {
public:
    explicit InstanceCache(std::string path) : path_(std::move(path)) {}

    // Loads the file. A missing, unreadable, corrupt or foreign file leaves
    // the cache empty: it is only a cache, and the next save rewrites it.
    void Load();
    // Writes the whole cache (temporary file, then rename; mode 0600).
    common::Status Save() const;
    // A change made under the lock that every run takes on the file: the
    // file is read again, changed, and saved unless `change` fails, so a
    // change another run made meanwhile is kept.
    common::Status Update(const std::function<common::Status(InstanceCache&)>& change);

    // Instance entries, skipping the context key, in key order.
    std::vector<models::Instance> Instances() const;
    std::optional<models::Instance> Get(const std::string& key) const;
    // Fails with "Item <key> already exists" when present.
    common::Status Add(const models::Instance& instance);
    void Set(const std::string& key, const models::Instance& instance);
    void Delete(const std::string& key);
    void Flush();

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    CacheEntries entries_;
};

}  // namespace plugin::context
