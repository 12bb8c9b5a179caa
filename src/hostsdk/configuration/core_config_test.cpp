/*
 * Tests the configuration object against real files in temporary folders. They cover the choice of
 * folder, loading a full sample, lazy creation with defaults and permission bits, raw token saves
 * that keep unknown keys and SDKVersion, and the refusal to overwrite a file that failed to load.
 * Also covered are errors reported through a handler that may throw, threads sharing one object,
 * two objects on one file, and the Foundry view's version rule.
 */
#include "hostsdk/configuration/core_config.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "hostsdk/configuration/config_paths.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/testsupport/temp_dir.h"

namespace hostsdk::configuration {
namespace {

namespace fs = std::filesystem;

using platform::testsupport::TempDir;

using platform::testsupport::ReadAll;

using platform::testsupport::WriteAll;

#ifndef _WIN32  // Windows files carry no permission bits
unsigned Mode(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    // Only the permission bits; a path stat cannot read gives 0, since st starts zeroed.
    return st.st_mode & 0777;
}
#endif

// Records every error the configuration reports.
struct Errors {
    std::vector<std::string> seen;
    ErrorHandler Handler() {
        // Captures this, so the Errors must outlive every configuration that calls the handler.
        return [this](const common::Error& e) { seen.push_back(e.message); };
    }
};

TEST(ConfigDirTest, ChoosesTheFolder) {
    TempDir home;
    // Only TARVELCLOUD_HOME is set; the expectations below treat the temporary folder as the home
    // folder.
    platform::MapEnvironment env{{"TARVELCLOUD_HOME", home.path()}};
    // Neither folder exists: the older name is the default.
    EXPECT_EQ(ConfigDir(env), home / ".skyvane");
    fs::create_directories(home / ".skyvane");
    EXPECT_EQ(ConfigDir(env), home / ".skyvane");
    fs::create_directories(home / ".tarvelcloud");
    // Once .tarvelcloud exists, it wins over .skyvane.
    EXPECT_EQ(ConfigDir(env), home / ".tarvelcloud");
    EXPECT_EQ(ConfigFilePath(env), platform::JoinPath(home / ".tarvelcloud", "config.json"));
    EXPECT_EQ(CFConfigFilePath(env), platform::JoinPath(platform::JoinPath(home / ".tarvelcloud", ".cf"), "config.json"));
    EXPECT_EQ(PluginDir(env, "quillmere"), platform::JoinPath(platform::JoinPath(home / ".tarvelcloud", "plugins"), "quillmere"));

    // The variable wins over an existing .tarvelcloud folder.
    env.Set("TARVELCLOUD_CONFIG_HOME", home / "elsewhere");
    EXPECT_EQ(ConfigFilePath(env), platform::JoinPath(home / "elsewhere", "config.json"));
}

// Holds 18 known keys, a null LoginAt and two unknown keys, one of them nested, so raw saves can
// be checked for what they keep.
const char* SAMPLE = R"({
  "APIEndpoint": "https://api.cloud.zazuz.example",
  "IsPrivate": true,
  "Region": "us-south",
  "RegionID": "us-south-id",
  "IAMEndpoint": "https://iam.cloud.zazuz.example",
  "IAMPrivateEndpoint": "https://private.iam.cloud.zazuz.example",
  "IAMToken": "Bearer abc",
  "IAMRefreshToken": "refresh-1",
  "Account": {"GUID": "acc-guid", "Name": "Acme", "Owner": "owner@acme"},
  "ResourceGroup": {"GUID": "rg-guid", "Name": "default", "State": "ACTIVE", "Default": true, "QuotaID": "q1"},
  "PluginRepos": [{"Name": "main", "URL": "https://plugins.example"}],
  "Locale": "fr_FR",
  "Trace": "true",
  "ColorEnabled": "false",
  "HTTPTimeout": 30,
  "SDKVersion": "0.4.2",
  "UpdateCheckInterval": 86400000000000,
  "LoginAt": null,
  "HostOnlySetting": {"kept": [1, 2]},
  "AnotherUnknown": "z"
})";

TEST(CoreConfigTest, LoadsASampleFile) {
    TempDir dir;
    WriteAll(dir / "config.json", SAMPLE);
    Errors errors;
    CoreConfig config(dir / "config.json", dir / ".cf/config.json", errors.Handler());

    // The sample is read through the quick reader, which accepts it, so these values come from
    // that path.
    EXPECT_EQ(config.APIEndpoint(), "https://api.cloud.zazuz.example");
    EXPECT_TRUE(config.IsPrivateEndpointEnabled());
    EXPECT_EQ(config.CurrentRegion().ID, "us-south-id");
    EXPECT_EQ(config.CurrentRegion().Name, "us-south");
    EXPECT_EQ(config.IAMToken(), "Bearer abc");
    EXPECT_EQ(config.CurrentAccount().Owner, "owner@acme");
    EXPECT_TRUE(config.CurrentResourceGroup().Default);
    EXPECT_EQ(config.CurrentResourceGroup().QuotaID, "q1");
    ASSERT_EQ(config.PluginRepos().size(), 1u);
    EXPECT_EQ(config.PluginRepos()[0].URL, "https://plugins.example");
    EXPECT_EQ(config.Locale(), "fr_FR");
    EXPECT_EQ(config.HTTPTimeout(), 30);
    EXPECT_EQ(config.UpdateCheckInterval(), 86400000000000);
    // A null LoginAt keeps the field's default, which the test expects to be ZERO_TIME.
    EXPECT_EQ(config.LoginAt(), ZERO_TIME);
    // A token without two dots has no claims, but still counts as a login.
    EXPECT_TRUE(config.IsLoggedIn());
    // A token without claims gives an empty account ID.
    EXPECT_EQ(config.IMSAccountID(), "");
    EXPECT_TRUE(errors.seen.empty());
}

TEST(CoreConfigTest, TokenSaveKeepsUnknownKeysSortedAndTheSDKVersion) {
    TempDir dir;
    WriteAll(dir / "config.json", SAMPLE);
    // No handler and no Foundry path: this test only checks the written file.
    CoreConfig config(dir / "config.json", "", nullptr);
    config.SetIAMToken("Bearer new");
    config.SetIAMRefreshToken("refresh-2");

    const std::string text = ReadAll(dir / "config.json");
    auto doc = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (auto& [k, v] : doc.items()) keys.push_back(k);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // SAMPLE's 20 keys (18 known and 2 unknown): a raw save adds no defaults for the keys the file
    // lacked.
    EXPECT_EQ(keys.size(), 20u);
    EXPECT_EQ(doc["HostOnlySetting"]["kept"], nlohmann::ordered_json::parse("[1,2]"));
    EXPECT_EQ(doc["AnotherUnknown"], "z");
    // The raw save keeps the file's SDKVersion rather than stamping this SDK's.
    EXPECT_EQ(doc["SDKVersion"], "0.4.2");
    EXPECT_EQ(doc["IAMToken"], "Bearer new");
    EXPECT_EQ(doc["IAMRefreshToken"], "refresh-2");
    EXPECT_EQ(config.IAMToken(), "Bearer new");
#ifndef _WIN32  // Windows files carry no permission bits
    // An atomic replace still leaves the file at 0600.
    EXPECT_EQ(Mode(dir / "config.json"), 0600u);
#endif
}

TEST(CoreConfigTest, MissingFileIsCreatedWithDefaults) {
    TempDir dir;
    const std::string path = dir / "fresh/sub/config.json";
    Errors errors;
    CoreConfig config(path, "", errors.Handler());
    // The file is created only on first use, not by the constructor.
    EXPECT_FALSE(platform::FileExists(path));  // nothing happens before first use
    EXPECT_EQ(config.IAMToken(), "");
    EXPECT_FALSE(config.IsLoggedIn());
    EXPECT_TRUE(errors.seen.empty());
    ASSERT_TRUE(platform::FileExists(path));
#ifndef _WIN32  // Windows files carry no permission bits
    // Every created folder and the file get owner-only bits.
    EXPECT_EQ(Mode(dir / "fresh/sub"), 0700u);
    EXPECT_EQ(Mode(path), 0600u);
#endif
    const std::string text = ReadAll(path);
    auto doc = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (auto& [k, v] : doc.items()) keys.push_back(k);
    // The record save writes keys in ToJSON's order, not sorted as raw saves are.
    const std::vector<std::string> want = {
        "APIEndpoint", "IsPrivate", "ConsoleEndpoint", "ConsolePrivateEndpoint", "ZazuzType", "ZazuzName",
        "Region", "RegionID", "IAMEndpoint", "IAMPrivateEndpoint", "IAMToken", "IAMRefreshToken", "Account",
        "ResourceGroup", "LoginAt", "CFEETargeted", "CFEEEnvID", "PluginRepos", "SSLDisabled", "Locale", "Trace",
        "ColorEnabled", "HTTPTimeout", "CLIInfoEndpoint", "CheckCLIVersionDisabled", "UsageStatsDisabled",
        "UsageStatsEnabled", "UsageStatsEnabledLastUpdate", "SDKVersion", "UpdateCheckInterval",
        "UpdateRetryCheckInterval", "UpdateNotificationInterval"};
    EXPECT_EQ(keys, want);
    // The file starts with the two-space indent Dump uses.
    EXPECT_EQ(text.rfind("{\n  \"APIEndpoint\": ", 0), 0u) << text.substr(0, 40);
    // The default file gets this SDK's version, which the test expects as 0.5.0.
    EXPECT_EQ(doc["SDKVersion"], "0.5.0");
    EXPECT_EQ(doc["LoginAt"], ZERO_TIME);
    // No repositories are written as an empty list, not null.
    EXPECT_EQ(doc["PluginRepos"], nlohmann::ordered_json::array());
}

// A file that exists but cannot be understood is the user's login state:
// it is reported and never replaced, not even by a later save.
TEST(CoreConfigTest, UnusableFileIsReportedAndNeverOverwritten) {
    // Each case fails in both the quick reader and the library, from broken JSON to values of the
    // wrong type.
    const char* cases[] = {
        "{\"IAMToken\": \"Bearer abc\",",             // truncated
        "",                                             // empty
        "[1, 2]",                                       // not an object
        "{\"IsPrivate\": \"yes\"}",                     // wrong types ...
        "{\"HTTPTimeout\": \"30\"}",
        "{\"HTTPTimeout\": 1.5}",
        "{\"Account\": \"acme\"}",
        "{\"ResourceGroup\": {\"Default\": 1}}",
        "{\"PluginRepos\": [\"x\"]}",
        "{\"PluginRepos\": {}}",
    };
    for (const char* content : cases) {
        TempDir dir;
        WriteAll(dir / "config.json", content);
        Errors errors;
        CoreConfig config(dir / "config.json", "", errors.Handler());
        EXPECT_EQ(config.IAMToken(), "") << content;
        EXPECT_FALSE(config.IsPrivateEndpointEnabled()) << content;
        // One error from the load; the defaults are served.
        ASSERT_EQ(errors.seen.size(), 1u) << content;
        EXPECT_NE(errors.seen[0].find("unable to parse " + (dir / "config.json")), std::string::npos) << errors.seen[0];

        config.SetIAMToken("Bearer new");
        config.SetIAMRefreshToken("refresh-new");
        // Each setter adds one refusal to save: 1 + 2 gives 3.
        EXPECT_EQ(errors.seen.size(), 3u) << content;
        // The file is byte-for-byte what the user had.
        EXPECT_EQ(ReadAll(dir / "config.json"), content);
    }
}

TEST(CoreConfigTest, WrongTypeErrorNamesTheKey) {
    TempDir dir;
    WriteAll(dir / "config.json", R"({"ResourceGroup": {"Name": 7}})");
    Errors errors;
    CoreConfig config(dir / "config.json", "", errors.Handler());
    config.Locale();
    ASSERT_EQ(errors.seen.size(), 1u);
    // The message names the nested key by its dotted path.
    EXPECT_NE(errors.seen[0].find("\"ResourceGroup.Name\" is not a string"), std::string::npos) << errors.seen[0];
}

TEST(CoreConfigTest, ErrorHandlerMayThrow) {
    TempDir dir;
    WriteAll(dir / "config.json", "not json");
    CoreConfig config(dir / "config.json", "", [](const common::Error& e) { throw std::runtime_error(e.message); });
    // The throw comes out of EnsureLoaded's Report, after loaded_ was set, so the object stays
    // usable.
    EXPECT_THROW(config.Locale(), std::runtime_error);
    // Loaded once: later reads give defaults without reporting again.
    EXPECT_EQ(config.Locale(), "");
}

TEST(CoreConfigTest, ReadersAndWritersShareOneObject) {
    TempDir dir;
    WriteAll(dir / "config.json", SAMPLE);
    CoreConfig config(dir / "config.json", "", nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Odd threads (1 and 3) write tokens while even threads read; all go through one object
        // and its locks.
        threads.emplace_back([&config, t] {
            for (int i = 0; i < 50; ++i) {
                if (t % 2) config.SetIAMToken("Bearer t" + std::to_string(i));
                else EXPECT_EQ(config.Locale(), "fr_FR");
            }
        });
    }
    for (auto& th : threads) th.join();
    auto doc = nlohmann::json::parse(ReadAll(dir / "config.json"));
    // Both writers end with i = 49, so whichever saved last, the file holds "Bearer t49".
    EXPECT_EQ(doc["IAMToken"], "Bearer t49");
    // The unknown key survives a hundred raw saves.
    EXPECT_EQ(doc["AnotherUnknown"], "z");
}

// Two runs of the tool, each with its own object on one file: what one
// saved is read again by the other before it saves.
TEST(CoreConfigTest, OverlappingRunsKeepEachOthersChanges) {
    TempDir dir;
    WriteAll(dir / "config.json", SAMPLE);
    CoreConfig first(dir / "config.json", "", nullptr);
    CoreConfig second(dir / "config.json", "", nullptr);
    // Loads first so that its record is stale when the other object saves.
    EXPECT_EQ(first.Locale(), "fr_FR");  // loaded before the other run saves
    second.SetIAMToken("Bearer second");
    // first reloads the file under its lock before saving, so second's token is kept beside
    // first's refresh token.
    first.SetIAMRefreshToken("refresh-first");
    auto doc = nlohmann::json::parse(ReadAll(dir / "config.json"));
    EXPECT_EQ(doc["IAMToken"], "Bearer second");
    EXPECT_EQ(doc["IAMRefreshToken"], "refresh-first");
    // That reload also refreshed first's own record.
    EXPECT_EQ(first.IAMToken(), "Bearer second");
}

TEST(CoreConfigTest, CFViewNeedsConfigVersionThreeOrFour) {
    struct Case {
        const char* content;
        const char* target;
    };
    // Only versions 3 and 4 give a Target; version 2 and a missing version give the empty view,
    // not an error.
    const Case cases[] = {
        {R"({"ConfigVersion": 3, "Target": "https://api.cf.example"})", "https://api.cf.example"},
        {R"({"ConfigVersion": 4, "Target": "https://api.cf4.example"})", "https://api.cf4.example"},
        {R"({"ConfigVersion": 2, "Target": "https://api.old.example"})", ""},
        {R"({"Target": "https://api.none.example"})", ""},
    };
    for (const auto& c : cases) {
        TempDir dir;
        WriteAll(dir / ".cf/config.json", c.content);
        CoreConfig config(dir / "config.json", dir / ".cf/config.json", nullptr);
        EXPECT_EQ(config.CFConfig().Target, c.target) << c.content;
    }
    TempDir dir;
    // A missing Foundry file gives the empty view.
    CoreConfig missing(dir / "config.json", dir / ".cf/config.json", nullptr);
    EXPECT_EQ(missing.CFConfig().Target, "");
}

}  // namespace
}  // namespace hostsdk::configuration
