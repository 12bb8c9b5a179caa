/*
 * Tests StartWithArgs with a plugin double that records which of its methods are called, the
 * arguments Run received and what its context reported. Each test points TARVELCLOUD_CONFIG_HOME
 * at a fresh temporary directory, so the test controls whether config.json exists there and what
 * it holds. The three cases are the metadata request, any other argument list reaching Run, and a
 * malformed configuration stopping the start with status 1.
 */
#include "hostsdk/plugin/plugin.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/testsupport/temp_dir.h"

namespace hostsdk::plugin {
namespace {

namespace fs = std::filesystem;

using platform::testsupport::TempDir;

// Run returns 7 so a test can tell the plugin's own status from the 0 and 1 that StartWithArgs
// returns itself.
class RecordingPlugin final : public Plugin {
public:
    PluginMetadata GetMetadata() override {
        calls.push_back("GetMetadata");
        PluginMetadata m;
        m.Name = "tiny";
        m.Version = {0, 3, 5};
        // Command fields are positional; the expected JSON below reads "dns" as the Namespace and
        // "help" as the Name.
        m.Commands = std::vector<Command>{{"dns", "help", "", std::nullopt, "", "", std::nullopt, false, ""}};
        return m;
    }
    // A run needs only the name; the metadata is made for SendMetadata alone.
    std::string Name() override {
        calls.push_back("Name");
        return "tiny";
    }
    int Run(PluginContext& context, const std::vector<std::string>& args) override {
        calls.push_back("Run");
        runArgs = args;
        pluginDirectory = context.PluginDirectory();
        cliName = context.CLIName();
        return 7;
    }

    std::vector<std::string> calls;
    std::vector<std::string> runArgs;
    std::string pluginDirectory, cliName;
};

class StartTest : public ::testing::Test {
protected:
    // This is set in the constructor, before any test body, so every StartWithArgs call in these
    // tests uses the temporary home.
    StartTest() { env.Set("TARVELCLOUD_CONFIG_HOME", home.path()); }
    TempDir home;
    platform::MapEnvironment env;
    RecordingPlugin plugin;
    std::ostringstream out, err;
};

TEST_F(StartTest, SendMetadataPrintsOnlyTheJSON) {
    EXPECT_EQ(StartWithArgs(plugin, {"SendMetadata"}, out, env, err), 0);
    // The SDK version is stamped by StartWithArgs, not by GetMetadata. Fields the plugin left
    // unset appear as null, zero, false or empty.
    EXPECT_EQ(out.str(),
              R"({"Name":"tiny","Aliases":null,"Version":{"Major":0,"Minor":3,"Build":5},)"
              R"("MinCliVersion":{"Major":0,"Minor":0,"Build":0},"Namespaces":null,)"
              R"("Commands":[{"Namespace":"dns","Name":"help","Alias":"","Aliases":null,"Description":"",)"
              R"("Usage":"","Flags":null,"Hidden":false,"Stage":""}],)"
              R"("SDKVersion":{"Major":0,"Minor":5,"Build":0},"DelegateBashCompletion":false,"PrivateEndpointSupported":false})");
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(plugin.calls, std::vector<std::string>{"GetMetadata"});
    // No configuration was read or created.
    EXPECT_FALSE(platform::FileExists(home / "config.json"));
}

TEST_F(StartTest, OtherArgumentsRunThePlugin) {
    env.Set("TARVELCLOUD_CLI", "tarvelcloud");
    // Two arguments are not a metadata request even when the first is "SendMetadata".
    EXPECT_EQ(StartWithArgs(plugin, {"SendMetadata", "zones"}, out, env, err), 7);
    EXPECT_EQ(plugin.calls, (std::vector<std::string>{"Name", "Run"}));
    EXPECT_EQ(plugin.runArgs, (std::vector<std::string>{"SendMetadata", "zones"}));
    EXPECT_EQ(plugin.pluginDirectory, platform::JoinPath(home / "plugins", "tiny"));
    EXPECT_EQ(plugin.cliName, "tarvelcloud");
    EXPECT_EQ(out.str(), "");
}

TEST_F(StartTest, ConfigurationFaultBeforeRunEndsWithStatusOne) {
    // A number where a string is expected makes the configuration unreadable, and this surfaces
    // when the locale is first read.
    std::ofstream(home / "config.json") << R"({"Locale": 5})";
    EXPECT_EQ(StartWithArgs(plugin, {"zones"}, out, env, err), 1);
    EXPECT_EQ(err.str().rfind("configuration error: unable to parse ", 0), 0u) << err.str();
    EXPECT_NE(err.str().find("\"Locale\" is not a string"), std::string::npos) << err.str();
    // Name was called to build the context, but Run was not.
    EXPECT_EQ(plugin.calls, std::vector<std::string>{"Name"});
}

}  // namespace
}  // namespace hostsdk::plugin
