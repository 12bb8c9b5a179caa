/*
 * Implements the lazily loaded configuration object. The first getter or setter runs EnsureLoaded,
 * which creates the folder, takes the file lock and either reads the file or, when the file is
 * missing, writes the defaults. Reading uses ReadConfigQuickly when it accepts the text, else the
 * JSON parser and FromJSON. Getters copy fields of data_ under a shared lock. Token setters take
 * the exclusive lock and the file lock, reload the file with its document into raw_, change one
 * key and write raw_ back. writable_ turns false when an existing file fails to load, and from
 * then on every save is refused.
 */
#include "hostsdk/configuration/core_config.h"

#include <mutex>

#include "hostsdk/configuration/config_paths.h"
#include "hostsdk/configuration/config_quick_read.h"
#include "hostsdk/configuration/iam_token.h"
#include "hostsdk/configuration/sdk_version.h"
#include "platform/file_lock.h"
#include "platform/files.h"

namespace hostsdk::configuration {

namespace {

// Owner-only permissions (folder 0700, file 0600), since the file holds the IAM tokens.
constexpr unsigned DIR_MODE = 0700;
constexpr unsigned FILE_MODE = 0600;

// The folder part of a path, split at the last slash or backslash: "/a/b/config.json" gives
// "/a/b", "/config.json" gives "/", and a bare "config.json" gives an empty string, which
// EnsureLoaded treats as nothing to create.
std::string ParentDir(const std::string& path) {
    size_t pos = path.find_last_of("/\\");
    if (pos == std::string::npos) return {};
    if (pos == 0) return path.substr(0, 1);
    return path.substr(0, pos);
}

// The parser's message without its library-specific prefix.
std::string ParseMessage(const nlohmann::json::exception& e) {
    // The library's messages begin with a bracketed exception id; everything up to and including
    // "] " is dropped, and a text without it is kept whole.
    std::string text = e.what();
    size_t pos = text.find("] ");
    return pos == std::string::npos ? text : text.substr(pos + 2);
}

// Two-space indent, non-ASCII written as is, and invalid UTF-8 replaced instead of thrown on. The
// ordered overload writes keys in the order ToJSON inserted them; the plain one below writes them
// sorted, as the library's default object keeps them.
std::string Dump(const nlohmann::ordered_json& doc) {
    return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string Dump(const nlohmann::json& doc) {
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// Only stores the paths and the handler; the tests rely on no file being touched here.
CoreConfig::CoreConfig(std::string configFilePath, std::string cfConfigFilePath, ErrorHandler errorHandler)
    : path_(std::move(configFilePath)), cfPath_(std::move(cfConfigFilePath)), errorHandler_(std::move(errorHandler)) {}

std::unique_ptr<CoreConfig> NewCoreConfig(ErrorHandler errorHandler, const platform::Environment& env) {
    return std::make_unique<CoreConfig>(ConfigFilePath(env), CFConfigFilePath(env), std::move(errorHandler));
}

// An empty status means success, so nothing is reported then.
void CoreConfig::Report(const common::Status& status) const {
    // Called with no lock held: a handler may throw or read the configuration.
    if (status && errorHandler_) errorHandler_(*status);
}

void CoreConfig::EnsureLoaded() const {
    // Double-checked: this acquire load pairs with the release store below, so a thread that sees
    // true also sees data_ filled. The second check under the exclusive lock stops two threads
    // from loading twice.
    if (loaded_.load(std::memory_order_acquire)) return;
    common::Status status;
    {
        std::unique_lock lock(mutex_);
        if (loaded_.load(std::memory_order_relaxed)) return;
        std::string error;
        const std::string dir = ParentDir(path_);
        // When the folder cannot be made, the file is not read; the record keeps its defaults and
        // the failure is reported.
        if (!dir.empty() && !platform::MakeDirs(dir, DIR_MODE, error)) {
            status = common::Error(error);
        } else {
            // Under the file lock: two runs must not both find the file
            // missing and one then replace what the other created.
            platform::FileLock fileLock(path_);
            (void)fileLock.Lock(error);
            status = LoadLocked(false);
        }
        // Set even on failure and before Report: a handler that throws still leaves the object
        // loaded, so later reads return the defaults without reporting again.
        loaded_.store(true, std::memory_order_release);
    }
    Report(status);
}

common::Status CoreConfig::LoadLocked(bool withDocument) const {
    std::string error;
    // Also reached from a reload when another run has removed the file; SaveRecordLocked then
    // writes the defaults and sets raw_.
    if (!platform::FileExists(path_)) {
        // Only a missing file is created; an existing one is never replaced
        // by defaults.
        return SaveRecordLocked();
    }

    std::string content;
    if (!platform::ReadFile(path_, content, error)) {
        // An existing file that cannot be read or parsed blocks every later save, so the user's
        // file is never replaced by defaults.
        writable_ = false;
        return common::Error(error);
    }
    // The quick path leaves raw_ untouched; only a load with the document, as every token save
    // does, refreshes it.
    if (!withDocument) {
        // Most runs only read: the record straight from the text, when it
        // reads as the road below would read it.
        if (std::optional<SVConfigData> quick = ReadConfigQuickly(content)) {
            data_ = std::move(*quick);
            return common::Ok();
        }
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(content);
    } catch (const nlohmann::json::exception& e) {
        writable_ = false;
        return common::Error("unable to parse " + path_ + ": " + ParseMessage(e));
    }
    SVConfigData parsed;
    // FromJSON's message names the offending key, such as "ResourceGroup.Name" is not a string.
    if (common::Status st = FromJSON(doc, parsed)) {
        writable_ = false;
        return common::Error("unable to parse " + path_ + ": " + st->message);
    }
    data_ = std::move(parsed);
    // The document, unknown keys included, is what SaveRawLocked writes back.
    raw_ = std::move(doc);
    return common::Ok();
}

common::Status CoreConfig::RefuseToOverwrite() const {
    return common::Error("not saving " + path_ + ": it could not be loaded and saving would overwrite it");
}

// Writes the whole record in ToJSON's key order, stamping SDKVersion with this SDK's version. raw_
// is parsed from the same text, so a later raw save starts from exactly what was written.
common::Status CoreConfig::SaveRecordLocked() const {
    if (!writable_) return RefuseToOverwrite();
    data_.SDKVersion = SDK_VERSION_TEXT;
    const nlohmann::ordered_json record = ToJSON(data_);
    const std::string text = Dump(record);
    raw_ = nlohmann::json::parse(text);
    std::string error;
    // Written atomically with mode 0600, so a crash leaves either the old file or the new one.
    if (!platform::WriteFileAtomic(path_, text, FILE_MODE, error)) return common::Error(error);
    return common::Ok();
}

// Writes raw_, the file's own keys including unknown ones, with keys sorted and SDKVersion as the
// file had it.
common::Status CoreConfig::SaveRawLocked() const {
    if (!writable_) return RefuseToOverwrite();
    std::string error;
    if (!platform::WriteFileAtomic(path_, Dump(raw_), FILE_MODE, error)) return common::Error(error);
    return common::Ok();
}

template <class F>
auto CoreConfig::Read(F&& f) const {
    EnsureLoaded();
    std::shared_lock lock(mutex_);
    return f(data_);
}

void CoreConfig::UpdateToken(const char* key, std::string SVConfigData::*field, const std::string& value) {
    // Loading first reports any error of the initial load once and sets writable_ from it before
    // the reload below.
    EnsureLoaded();
    common::Status status;
    {
        std::unique_lock lock(mutex_);
        // The lock is taken inside ReloadForUpdateLocked and held to the end of this block,
        // covering both the reload and the write.
        platform::FileLock fileLock(path_);
        status = ReloadForUpdateLocked(fileLock);
        // The in-memory value changes even when the reload fails, so this run goes on with the new
        // token while the file stays as it was.
        data_.*field = value;
        if (!status) {
            // operator[] with a text key needs an object, so anything else is replaced by an empty
            // one first.
            if (!raw_.is_object()) raw_ = nlohmann::json::object();
            raw_[key] = value;
            status = SaveRawLocked();
        }
    }
    Report(status);
}

common::Status CoreConfig::ReloadForUpdateLocked(platform::FileLock& fileLock) const {
    // Other runs of the tool (or the host) may have saved the file since it
    // was loaded: change what it holds now, not this run's older copy.
    std::string error;
    (void)fileLock.Lock(error);  // without a lock, carry on unguarded
    // Once writable_ is false, the file is not even read again.
    if (!writable_) return RefuseToOverwrite();
    // With the document, so raw_ holds the file as it is now, including another run's changes.
    return LoadLocked(true);
}

SVConfigData CoreConfig::Data() const { return Read([](const SVConfigData& d) { return d; }); }

// Each getter copies one field of the record under the shared lock.
#define QM_GETTER(Type, Name, Field) \
    Type CoreConfig::Name() const { return Read([](const SVConfigData& d) { return d.Field; }); }

QM_GETTER(std::string, APIEndpoint, APIEndpoint)
QM_GETTER(bool, IsPrivateEndpointEnabled, IsPrivate)
QM_GETTER(std::string, ConsoleEndpoint, ConsoleEndpoint)
QM_GETTER(std::string, ConsolePrivateEndpoint, ConsolePrivateEndpoint)
QM_GETTER(std::string, ZazuzType, ZazuzType)
QM_GETTER(std::string, ZazuzName, ZazuzName)
QM_GETTER(std::string, IAMEndpoint, IAMEndpoint)
QM_GETTER(std::string, IAMPrivateEndpoint, IAMPrivateEndpoint)
QM_GETTER(std::string, IAMToken, IAMToken)
QM_GETTER(std::string, IAMRefreshToken, IAMRefreshToken)
QM_GETTER(Account, CurrentAccount, Account)
QM_GETTER(ResourceGroup, CurrentResourceGroup, ResourceGroup)
QM_GETTER(std::string, LoginAt, LoginAt)
QM_GETTER(bool, CFEETargeted, CFEETargeted)
QM_GETTER(std::string, CFEEEnvID, CFEEEnvID)
QM_GETTER(std::vector<PluginRepo>, PluginRepos, PluginRepos)
QM_GETTER(bool, IsSSLDisabled, SSLDisabled)
QM_GETTER(std::string, Locale, Locale)
QM_GETTER(std::string, Trace, Trace)
QM_GETTER(std::string, ColorEnabled, ColorEnabled)
QM_GETTER(int64_t, HTTPTimeout, HTTPTimeout)
QM_GETTER(std::string, CLIInfoEndpoint, CLIInfoEndpoint)
QM_GETTER(bool, CheckCLIVersionDisabled, CheckCLIVersionDisabled)
QM_GETTER(bool, UsageStatsDisabled, UsageStatsDisabled)
QM_GETTER(bool, UsageStatsEnabled, UsageStatsEnabled)
QM_GETTER(std::string, UsageStatsEnabledLastUpdate, UsageStatsEnabledLastUpdate)
QM_GETTER(std::string, SDKVersion, SDKVersion)
QM_GETTER(int64_t, UpdateCheckInterval, UpdateCheckInterval)
QM_GETTER(int64_t, UpdateRetryCheckInterval, UpdateRetryCheckInterval)
QM_GETTER(int64_t, UpdateNotificationInterval, UpdateNotificationInterval)

#undef QM_GETTER

Region CoreConfig::CurrentRegion() const {
    // Region is built from two separate fields, the ID first and the name second.
    return Read([](const SVConfigData& d) { return Region{d.RegionID, d.Region}; });
}

bool CoreConfig::IsLoggedIn() const { return !IAMToken().empty(); }

// An empty token short-circuits, so no token is decoded.
bool CoreConfig::IsLoggedInWithServiceID() const {
    const std::string token = IAMToken();
    return !token.empty() && NewIAMTokenInfo(token).SubjectType == SUBJECT_TYPE_SERVICE_ID;
}

// The token is decoded on every call; a token without claims gives an empty ID, as the tests show
// for "Bearer abc".
std::string CoreConfig::IMSAccountID() const { return NewIAMTokenInfo(IAMToken()).Accounts.Ims; }

std::string CoreConfig::UserEmail() const { return NewIAMTokenInfo(IAMToken()).UserEmail; }

// Same double-checked load as EnsureLoaded, but for the Foundry file: it is read once, and on an
// error cf_ keeps the empty view and the error is reported once, outside the lock.
CFConfigData CoreConfig::CFConfig() const {
    common::Status status;
    if (!cfLoaded_.load(std::memory_order_acquire)) {
        std::unique_lock lock(mutex_);
        if (!cfLoaded_.load(std::memory_order_relaxed)) {
            common::Result<CFConfigData> loaded = LoadCFConfigData(cfPath_);
            if (loaded) cf_ = *loaded;
            else status = loaded.error();
            cfLoaded_.store(true, std::memory_order_release);
        }
    }
    Report(status);
    std::shared_lock lock(mutex_);
    // Returned as a copy under the shared lock.
    return cf_;
}

// The key text must match the one ToJSON writes, or the raw save would add a second key.
void CoreConfig::SetIAMToken(const std::string& token) { UpdateToken("IAMToken", &SVConfigData::IAMToken, token); }

void CoreConfig::SetIAMRefreshToken(const std::string& token) {
    UpdateToken("IAMRefreshToken", &SVConfigData::IAMRefreshToken, token);
}

}  // namespace hostsdk::configuration
