/*
 * Tests the plug-in's entry layer: the metadata, lazy building of commands, offline detection,
 * help and error output, and exit statuses from faults and out-of-memory. It also tests the
 * helpers HelpFollows and StatusFromFaultText. The PluginRun fixture registers every command on a
 * new root and sends all UI output to string streams so that output can be compared exactly.
 * Commands are registered but built only when a command line reaches them, and several tests check
 * which commands got built.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "common/fault.h"
#include "hostsdk/terminal/terminal_ui.h"
#include "plugin/entry/startup.h"
#include "plugin/errors/errors.h"
#include "plugin/pelnar_plugin.h"
#include "plugin/testsupport/fake_plugin_context.h"
#include "plugin/testsupport/zone_create_help.h"

namespace plugin {
namespace {

// One command tree and plug-in per test, over string streams; the run's
// context is absent, as before the service client exists.
struct PluginRun : ::testing::Test {
    // Members are initialised in declaration order, so root, deps and the streams exist before
    // plugin takes references to them.
    command::RootCommand root;
    command::Dependencies deps;
    std::istringstream in;
    std::ostringstream out, err;
    PelnarPlugin plugin{root, deps, out, err};
    testsupport::FakePluginContext host;

    // Commands must be registered before GetMetadata or Run. The UI factory sends prompts and
    // output to the fixture's streams.
    void SetUp() override {
        entry::RegisterCommands(root, deps);
        plugin.SetUIFactory([this] { return hostsdk::terminal::NewUI(in, out, err); });
    }
};

// Index 0 is help, indices 1 to 36 are the first 36 commands ending with "zone", and "zone-export"
// starts the later ones at 37. The family order matches RegisterCommands.
TEST_F(PluginRun, MetadataListsHelpThenTheCommandsInRegistrationOrder) {
    const std::vector<std::string> expected = {
        "help", "glb-create", "glb-update", "glb", "glbs", "glb-delete", "glb-monitor-create", "glb-monitor-update",
        "glb-monitor", "glb-monitor-delete", "glb-monitors", "glb-pool-create", "glb-pool-update", "glb-pool",
        "glb-pools", "glb-pool-delete", "instance-create", "instance-delete", "instance-target", "instances",
        "instance", "plans", "instance-update", "permitted-network-add", "permitted-network-remove",
        "permitted-networks", "permitted-network", "resource-record-create", "resource-record-update",
        "resource-record-delete", "resource-records", "resource-record", "zone-create", "zone-update",
        "zone-delete", "zones", "zone",
        // Commands added beyond the first 36 come after them.
        "zone-export", "zone-import", "zone-check", "resource-record-search", "resource-record-set"};
    auto metadata = plugin.GetMetadata();
    EXPECT_EQ(metadata.Name, "quillmere");
    EXPECT_EQ(metadata.Version.String(), "0.3.5");
    EXPECT_EQ(metadata.MinCliVersion.String(), "0.6.5");
    EXPECT_TRUE(metadata.PrivateEndpointSupported);
    ASSERT_TRUE(metadata.Namespaces && metadata.Namespaces->size() == 1);
    EXPECT_EQ((*metadata.Namespaces)[0].Name, "dns");
    EXPECT_EQ((*metadata.Namespaces)[0].Description, "Manage Tarvel Dodud EZI Divediri.");
    ASSERT_TRUE(metadata.Commands);
    std::vector<std::string> names;
    for (const auto& c : *metadata.Commands) {
        names.push_back(c.Name);
        EXPECT_EQ(c.Namespace, "dns");
    }
    EXPECT_EQ(names, expected);
    const auto& help = (*metadata.Commands)[0];
    EXPECT_TRUE(help.Description.empty() && help.Usage.empty());
    const auto& zone = (*metadata.Commands)[36];
    EXPECT_EQ(zone.Description, "Display the given zone details.");
    EXPECT_EQ(zone.Usage,
              "dns zone DNS_ZONE_ID [-i, --instance INSTANCE_NAME | INSTANCE_ID] [--output FORMAT]\n\n"
              "ARGUMENTS:  \n\t DNS_ZONE_ID is the id of DNS zone.");
    const auto& zone_export = (*metadata.Commands)[37];
    EXPECT_EQ(zone_export.Usage,
              "dns zone-export DNS_ZONE_ID [-i, --instance INSTANCE_NAME | INSTANCE_ID] [--file FILE] [--output json]"
              "\n\nARGUMENTS:  \n\t DNS_ZONE_ID is the id of DNS zone.");

    // Running a command line adds the framework's help command; the metadata stays the same.
    host.iam_token = "Bearer t";
    // This builds zone-create and adds the framework's help command, yet the metadata count still
    // equals expected.size().
    plugin.Run(host, {"zone-create", "--help"});
    EXPECT_EQ(plugin.GetMetadata().Commands->size(), expected.size());
}

TEST_F(PluginRun, OnlyACommandLineThatSaysSoWorksOffline) {
    // Such a line gets a context without login, cache or service client.
    EXPECT_TRUE(root.WorksOffline({"zone-check", "--file", "z.db", "--origin", "example.com"}));
    EXPECT_TRUE(root.WorksOffline({"zone-check", "--origin=example.com", "--file=z.db"}));
    EXPECT_FALSE(root.WorksOffline({"zone-check", "z1"}));
    EXPECT_FALSE(root.WorksOffline({"zone-import", "z1", "--file", "z.db"}));
    EXPECT_FALSE(root.WorksOffline({}));
    // Nothing was built to answer.
    EXPECT_TRUE(root.BuiltCommands().empty());
}

// Returns the names in the order that BuiltCommands gives them.
std::vector<std::string> BuiltNames(const command::RootCommand& root) {
    std::vector<std::string> names;
    for (const command::BaseCommand* c : root.BuiltCommands()) names.push_back(c->Name);
    return names;
}

// The metadata comes from the commands' static descriptions; it must say
// what the built commands would.
TEST_F(PluginRun, MetadataFromTheDescriptionsMatchesTheBuiltCommands) {
    // Metadata comes from the static descriptions, so getting it builds nothing. Entry i+1 is
    // compared with command i because entry 0 is help.
    const auto metadata = plugin.GetMetadata();
    EXPECT_TRUE(root.BuiltCommands().empty());
    const std::vector<command::BaseCommand*> built = root.Commands();
    ASSERT_EQ(metadata.Commands->size(), built.size() + 1);
    for (size_t i = 0; i < built.size(); ++i) {
        const auto& entry = (*metadata.Commands)[i + 1];
        const cli::Command& cmd = built[i]->Cmd();
        EXPECT_EQ(entry.Name, cmd.Name());
        EXPECT_EQ(entry.Description, cmd.short_text) << entry.Name;
        EXPECT_EQ(entry.Usage, cmd.long_text) << entry.Name;
        EXPECT_EQ(entry.Hidden, cmd.hidden) << entry.Name;
    }
}

// Each case gets a new root so that built commands do not carry over. Bare help, --help and an
// unknown command build nothing. "help zone-create" builds only zone-create, and an unknown flag
// still builds the command it reached.
TEST_F(PluginRun, ACommandLineBuildsOnlyTheCommandItReaches) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> built;
    };
    const std::vector<Case> cases = {
        {{"zones", "--help"}, {"zones"}},
        {{"help", "zone-create"}, {"zone-create"}},
        {{"--help"}, {}},
        {{"help"}, {}},
        {{"zonez"}, {}},
        {{"glb-pool-create", "--no-such-flag"}, {"glb-pool-create"}},
    };
    host.iam_token = "Bearer t";
    for (const auto& c : cases) {
        command::RootCommand fresh;
        command::Dependencies fresh_deps;
        entry::RegisterCommands(fresh, fresh_deps);
        std::ostringstream o, e;
        PelnarPlugin p{fresh, fresh_deps, o, e};
        p.SetUIFactory([&] { return hostsdk::terminal::NewUI(in, o, e); });
        p.Run(host, c.args);
        EXPECT_EQ(BuiltNames(fresh), c.built) << c.args[0];
    }
}

// The root's listing shows placeholders until a command is reached; once
// built, the command takes the placeholder's place and the listing stays.
TEST_F(PluginRun, RootHelpIsTheSameBeforeAndAfterACommandIsBuilt) {
    // The root listing must be byte-for-byte the same before and after zone-create replaces its
    // placeholder.
    host.iam_token = "Bearer t";
    ASSERT_EQ(plugin.Run(host, {"help"}), 0);
    const std::string before = out.str();
    EXPECT_NE(before.find("\n  zone-create "), std::string::npos) << before;
    ASSERT_EQ(plugin.Run(host, {"zone-create", "--help"}), 0);
    out.str("");
    ASSERT_EQ(plugin.Run(host, {"help"}), 0);
    EXPECT_EQ(out.str(), before);
    EXPECT_EQ(BuiltNames(root), std::vector<std::string>{"zone-create"});
}

// Without a token the run exits with 1 and prints the login hint under the host's CLI name on the
// error stream, and prints no help.
TEST_F(PluginRun, NoTokenFailsAsNotLoggedInWithoutHelp) {
    host.iam_token.clear();
    host.cli_name = "tarvelcloud";
    EXPECT_EQ(plugin.Run(host, {"zones"}), 1);
    EXPECT_EQ(err.str(), "FAILED\nNot logged in. Use 'tarvelcloud login' to log in.\n\n");
    EXPECT_EQ(out.str(), "");
}

using testsupport::kZoneCreateHelp;

TEST_F(PluginRun, HelpOfACommand) {
    // Help goes to the output stream, and the error stream stays empty.
    EXPECT_EQ(plugin.Run(host, {"zone-create", "--help"}), 0);
    EXPECT_EQ(out.str(), kZoneCreateHelp);
    EXPECT_EQ(err.str(), "");
}

TEST_F(PluginRun, TooManyArgumentsFailWithTheCommandsHelp) {
    // A usage error prints FAILED and the reason on the error stream, and the command's help on
    // the output stream.
    EXPECT_EQ(plugin.Run(host, {"zone-create", "a.com", "b.com"}), 1);
    EXPECT_EQ(err.str(), "FAILED\nIncorrect Usage. Too many inputs.\n\n");
    EXPECT_EQ(out.str(), kZoneCreateHelp);
}

TEST_F(PluginRun, FrameworkErrorsPrintWithoutHelp) {
    // An error from the framework gives FAILED on the error stream and no help.
    EXPECT_EQ(plugin.Run(host, {"no-such-command"}), 1);
    EXPECT_EQ(err.str().rfind("FAILED\n", 0), 0u);
    EXPECT_EQ(out.str(), "");
}

// A fault whose text is a decimal number, "3", becomes the exit status. Any other text gives 1,
// and neither case prints anything.
TEST_F(PluginRun, FaultsEndTheRunWithTheirNumberOrOne) {
    plugin.SetContextFactory([](hostsdk::plugin::PluginContext&, const std::vector<std::string>&)
                                 -> common::Result<std::unique_ptr<context::Context>> { throw common::Fault("3"); });
    EXPECT_EQ(plugin.Run(host, {"zones"}), 3);
    plugin.SetContextFactory([](hostsdk::plugin::PluginContext&, const std::vector<std::string>&)
                                 -> common::Result<std::unique_ptr<context::Context>> {
        throw common::Fault("configuration error: disk full");
    });
    EXPECT_EQ(plugin.Run(host, {"zones"}), 1);
    EXPECT_EQ(out.str() + err.str(), "");
}

TEST_F(PluginRun, RunningOutOfMemoryFailsWithAMessage) {
    // A bad_alloc thrown inside the run is reported with the out-of-memory message and exit status
    // 1.
    plugin.SetContextFactory([](hostsdk::plugin::PluginContext&, const std::vector<std::string>&)
                                 -> common::Result<std::unique_ptr<context::Context>> { throw std::bad_alloc(); });
    EXPECT_EQ(plugin.Run(host, {"zones"}), 1);
    EXPECT_EQ(err.str(), "FAILED\nThe command ran out of memory.\n\n");
    EXPECT_EQ(out.str(), "");
}

TEST(HelpFollowsTest, RecognisedTexts) {
    struct Case {
        common::Error error;
        bool help;
    };
    // These cases fix which errors are followed by the command's help: usage, the JSON parse
    // error, the unset context instance, expected codes and "Invalid parameter". A plain "Unable
    // to parse JSON", "invalid syntax" and not-logged-in are not followed by help.
    const std::vector<Case> cases = {
        {errors::InvalidUsageError("x"), true},
        {errors::JSONParseError(), true},
        {common::Error("Unable to parse JSON"), false},
        {common::Error("Context instance is not set yet. Use ..."), true},
        {errors::InvalidExpectedcodesError(), true},
        {common::Error("Invalid parameter"), true},
        {common::Error("invalid syntax"), false},
        {errors::NotLoggedIn(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(HelpFollows(c.error), c.help) << c.error.message;
}

TEST(StatusFromFaultTextTest, DecimalTextsOnly) {
    // Only a whole decimal text within range gives its value, and negative values are accepted. A
    // trailing character, empty text or "99999999999" gives 1.
    EXPECT_EQ(StatusFromFaultText("2"), 2);
    EXPECT_EQ(StatusFromFaultText("-1"), -1);
    EXPECT_EQ(StatusFromFaultText("2x"), 1);
    EXPECT_EQ(StatusFromFaultText(""), 1);
    EXPECT_EQ(StatusFromFaultText("99999999999"), 1);
}

}  // namespace
}  // namespace plugin
