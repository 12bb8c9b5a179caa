#pragma once
// A plug-in's own key-value store (config.json in its directory), loaded on
// first use and saved atomically on every change.
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "common/error.h"

namespace hostsdk::plugin {

class PluginConfig {
public:
    explicit PluginConfig(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    // The value under `key` (null when absent); an error when the file
    // exists but cannot be read or parsed.
    common::Result<nlohmann::json> Get(const std::string& key);
    bool Exists(const std::string& key);
    common::Status Set(const std::string& key, nlohmann::json value);
    common::Status Erase(const std::string& key);

private:
    common::Status LoadLocked();
    common::Status SaveLocked();

    std::string path_;
    std::mutex mutex_;
    bool loaded_ = false;
    common::Status loadError_;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace hostsdk::plugin
