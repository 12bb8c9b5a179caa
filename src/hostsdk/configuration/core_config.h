#pragma once
// The host configuration reader-writer: the record of config.json, loaded on
// first use, guarded by a reader-writer lock, and saved atomically.
#include <atomic>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/error.h"
#include "hostsdk/configuration/cf_config.h"
#include "hostsdk/configuration/sv_config_data.h"
#include "platform/environment.h"
#include "platform/file_lock.h"

namespace hostsdk::configuration {

// Receives every load and save failure. It may throw to stop the run.
using ErrorHandler = std::function<void(const common::Error&)>;

class CoreConfig {
public:
    // Nothing is read until the first getter or setter.
    CoreConfig(std::string configFilePath, std::string cfConfigFilePath, ErrorHandler errorHandler);
    CoreConfig(const CoreConfig&) = delete;
    CoreConfig& operator=(const CoreConfig&) = delete;

    const std::string& FilePath() const { return path_; }

    // A copy of the whole record.
    SVConfigData Data() const;

    std::string APIEndpoint() const;
    bool IsPrivateEndpointEnabled() const;
    std::string ConsoleEndpoint() const;
    std::string ConsolePrivateEndpoint() const;
    std::string ZazuzType() const;
    std::string ZazuzName() const;
    configuration::Region CurrentRegion() const;
    std::string IAMEndpoint() const;
    std::string IAMPrivateEndpoint() const;
    std::string IAMToken() const;
    std::string IAMRefreshToken() const;
    configuration::Account CurrentAccount() const;
    configuration::ResourceGroup CurrentResourceGroup() const;
    std::string LoginAt() const;
    bool CFEETargeted() const;
    std::string CFEEEnvID() const;
    std::vector<PluginRepo> PluginRepos() const;
    bool IsSSLDisabled() const;
    std::string Locale() const;
    std::string Trace() const;
    std::string ColorEnabled() const;
    int64_t HTTPTimeout() const;
    std::string CLIInfoEndpoint() const;
    bool CheckCLIVersionDisabled() const;
    bool UsageStatsDisabled() const;
    bool UsageStatsEnabled() const;
    std::string UsageStatsEnabledLastUpdate() const;
    std::string SDKVersion() const;
    int64_t UpdateCheckInterval() const;
    int64_t UpdateRetryCheckInterval() const;
    int64_t UpdateNotificationInterval() const;

    // IAM token not empty.
    bool IsLoggedIn() const;
    bool IsLoggedInWithServiceID() const;
    std::string IMSAccountID() const;
    std::string UserEmail() const;

    // The Zazuz Foundry view, loaded on its first use.
    CFConfigData CFConfig() const;

    // Token setters: update one key and save the file's own keys (unknown
    // ones included) without touching SDKVersion.
    void SetIAMToken(const std::string& token);
    void SetIAMRefreshToken(const std::string& token);

private:
    template <class F>
    auto Read(F&& f) const;
    void UpdateToken(const char* key, std::string SVConfigData::*field, const std::string& value);

    void EnsureLoaded() const;
    // Reads the file into the record; `withDocument` keeps the file's JSON
    // document too, for a save that keeps its unknown keys.
    common::Status LoadLocked(bool withDocument) const;
    common::Status ReloadForUpdateLocked(platform::FileLock& fileLock) const;
    common::Status SaveRecordLocked() const;
    common::Status SaveRawLocked() const;
    common::Status RefuseToOverwrite() const;
    void Report(const common::Status& status) const;

    std::string path_;
    std::string cfPath_;
    ErrorHandler errorHandler_;

    mutable std::shared_mutex mutex_;
    mutable std::atomic<bool> loaded_{false};
    mutable SVConfigData data_;
    // The file's document as of the last load with it: loaded again (under
    // the file lock) before every save that writes it.
    mutable nlohmann::json raw_ = nlohmann::json::object();
    // False once an existing file failed to load: saving then would replace
    // the user's file with defaults.
    mutable bool writable_ = true;

    mutable std::atomic<bool> cfLoaded_{false};
    mutable CFConfigData cf_;
};

// Binds a configuration to the host's files as found through `env`.
std::unique_ptr<CoreConfig> NewCoreConfig(ErrorHandler errorHandler, const platform::Environment& env);

}  // namespace hostsdk::configuration
