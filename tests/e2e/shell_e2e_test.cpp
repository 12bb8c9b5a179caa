// The plug-in shell seen from outside: metadata, help, usage failures and
// the not-logged-in failure of the built binary.
#include "plugin/testsupport/zone_create_help.h"
#include "sandbox_fixture.h"

namespace e2e {
namespace {

using nlohmann::json;

class ShellTest : public SandboxTest {
protected:
    // Pins the CLI name and turns colour off, so the exact stdout and stderr strings compared
    // below hold whatever the calling environment sets.
    RunResult RunPlain(const std::vector<std::string>& args) const {
        return Run(args, {}, {{"TARVELCLOUD_CLI", "tarvelcloud"}, {"TARVELCLOUD_COLOR", "false"}});
    }
};

using plugin::testsupport::kZoneCreateHelp;

// The registration lists add up to thirty-six commands, plus "help", then
// the commands added after them.
TEST_F(ShellTest, MetadataListsHelpThenEveryCommandInOrder) {
    const RunResult r = RunPlain({"SendMetadata"});
    ASSERT_EQ(r.status, 0) << r.err;
    // With exceptions off, bad JSON parses to a discarded value instead of throwing, so the next
    // assertion reports the raw output.
    const json meta = json::parse(r.out, nullptr, false);
    ASSERT_TRUE(meta.is_object()) << r.out;
    EXPECT_EQ(meta["Name"], "quillmere");
    // Help at index 0 plus thirty-six registered commands fill indices 0 to 36, ending at "zone";
    // five later commands take 37 to 41, which makes 42.
    ASSERT_EQ(meta["Commands"].size(), 42u);
    EXPECT_EQ(meta["Commands"][0]["Name"], "help");
    EXPECT_EQ(meta["Commands"][1]["Name"], "glb-create");
    EXPECT_EQ(meta["Commands"][16]["Name"], "instance-create");
    EXPECT_EQ(meta["Commands"][36]["Name"], "zone");
    EXPECT_EQ(meta["Commands"][37]["Name"], "zone-export");
    EXPECT_EQ(meta["Commands"][38]["Name"], "zone-import");
    EXPECT_EQ(meta["Commands"][39]["Name"], "zone-check");
    EXPECT_EQ(meta["Commands"][40]["Name"], "resource-record-search");
    EXPECT_EQ(meta["Commands"][41]["Name"], "resource-record-set");
}

TEST_F(ShellTest, CommandHelpIsPrintedAndSucceeds) {
    const RunResult r = RunPlain({"zone-create", "--help"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kZoneCreateHelp);
    EXPECT_EQ(r.err, "");
}

// Two names where zone-create takes one: the usage error goes to stderr and the command's help to
// stdout, and the empty request log shows the check runs before any request.
TEST_F(ShellTest, TooManyArgumentsFailWithUsageAndHelp) {
    const RunResult r = RunPlain({"zone-create", "a.example.com", "b.example.com"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "FAILED\nIncorrect Usage. Too many inputs.\n\n");
    EXPECT_EQ(r.out, kZoneCreateHelp);
    EXPECT_TRUE(RequestLog().empty());
}

TEST_F(ShellTest, WithoutATokenTheRunFailsAsNotLoggedIn) {
    json config = ReadConfig();
    // Both tokens are blanked, so there is neither a token to send nor one to renew from.
    config["IAMToken"] = "";
    config["IAMRefreshToken"] = "";
    WriteConfig(config);
    const RunResult r = RunPlain({"zones"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "FAILED\nNot logged in. Use 'tarvelcloud login' to log in.\n\n");
    EXPECT_EQ(r.out, "");
}

TEST_F(ShellTest, UnknownCommandFailsWithoutHelp) {
    const RunResult r = RunPlain({"zone-make"});
    EXPECT_EQ(r.status, 1);
    // rfind from position 0 tests only that stderr starts with FAILED; the rest of the message is
    // not pinned.
    EXPECT_EQ(r.err.rfind("FAILED\n", 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
}

// The configuration asks for colours; NO_COLOR takes them all away unless a
// colour variable of the host is set.
TEST_F(ShellTest, NoColorOverridesTheConfiguredColours) {
    json config = ReadConfig();
    config["ColorEnabled"] = "true";
    WriteConfig(config);
    struct Case {
        const char* no_color;
        const char* host_color;
        bool coloured;
    };
    const Case cases[] = {{"1", "", false}, {"", "", true}, {"1", "true", true}};
    for (const auto& c : cases) {
        // Run rather than RunPlain, so each case sets the colour variables itself; the
        // too-many-inputs failure prints to stderr without touching the service, and an ESC byte
        // there marks a colour escape.
        const RunResult r = Run({"zone-create", "a.example.com", "b.example.com"}, {},
                                {{"NO_COLOR", c.no_color}, {"TARVELCLOUD_COLOR", c.host_color}});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.find('\x1b') != std::string::npos, c.coloured) << "NO_COLOR=" << c.no_color << "\n" << r.err;
    }
}

}  // namespace
}  // namespace e2e
