// What depends on the platform, end to end: texts outside ASCII in arguments
// and in the configuration home's path, and, when the binary under test runs
// through a launcher (the Windows .exe under Wine), the same bytes as the
// Linux binary built beside the tests for the metadata, every command's help
// and a certificate failure.
#include <filesystem>
#include <fstream>

#include "instance_fixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class PlatformE2ETest : public InstanceTest {
protected:
    PlatformE2ETest() : InstanceTest("platform-dns") {}

    // The Linux binary built with the tests, run as the plug-in under test is.
    RunResult RunLinux(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) const {
        auto full = PluginEnvironment();
        for (const auto& [k, v] : env) full[k] = v;
        return RunProgram(BuiltPluginBinary(), args, "", full);
    }

    static void ExpectSameRun(const RunResult& linux_run, const RunResult& run, const std::string& what) {
        EXPECT_EQ(run.status, linux_run.status) << what;
        EXPECT_EQ(run.out, linux_run.out) << what;
        EXPECT_EQ(run.err, linux_run.err) << what;
    }
};

TEST_F(PlatformE2ETest, TextsOutsideAsciiTravelInArgumentsAndTheConfigurationHomesPath) {
    // A configuration home whose path is not ASCII, holding this test's login.
    const std::string home = (fs::path(config_home()).parent_path() / "Zürich-日本-home").string();
    fs::create_directories(home);
    fs::copy_file(config_home() + "/config.json", home + "/config.json");
    const std::map<std::string, std::string> env = {{"TARVELCLOUD_CONFIG_HOME", home}};

    RunResult created = Dns({"zone-create", "example.com", "-d", "Zürich Straße 日本語 ✓"}, "", env);
    ASSERT_EQ(created.status, 0) << created.err;
    EXPECT_NE(created.out.find("Zürich Straße 日本語 ✓"), std::string::npos) << created.out;
    EXPECT_EQ(LastBody("POST")["description"], "Zürich Straße 日本語 ✓");

    // The context instance is saved in that home and read back by the next run.
    RunResult target = Run({"instance-target", "platform-dns"}, "", env);
    ASSERT_EQ(target.status, 0) << target.err;
    RunResult listed = Run({"zones", "--output", "json"}, "", env);
    ASSERT_EQ(listed.status, 0) << listed.err;
    const json zones = json::parse(listed.out);
    ASSERT_EQ(zones.size(), 1u) << listed.out;
    EXPECT_EQ(zones[0]["description"], "Zürich Straße 日本語 ✓");
}

TEST_F(PlatformE2ETest, MetadataAndEveryCommandsHelpAreTheLinuxBinarysBytes) {
    if (!PluginLaunched()) GTEST_SKIP() << "the binary under test is the Linux binary itself";
    const RunResult linux_metadata = RunLinux({"SendMetadata"});
    ASSERT_EQ(linux_metadata.status, 0) << linux_metadata.err;
    ExpectSameRun(linux_metadata, Run({"SendMetadata"}), "SendMetadata");
    ExpectSameRun(RunLinux({"--help"}), Run({"--help"}), "--help");
    int commands = 0;
    const json metadata = json::parse(linux_metadata.out);
    for (const json& command : metadata["Commands"]) {
        const std::string name = command["Name"];
        ExpectSameRun(RunLinux({name, "--help"}), Run({name, "--help"}), name + " --help");
        ++commands;
    }
    EXPECT_GE(commands, 36);
}

TEST_F(PlatformE2ETest, ACertificateFailureReadsAsOnLinux) {
    if (!PluginLaunched()) GTEST_SKIP() << "the binary under test is the Linux binary itself";
    // A trust file without the sandbox's certificate.
    const std::string other = config_home() + "/other-ca.pem";
    std::ofstream(other) << ReadFileText("/etc/ssl/certs/ca-certificates.crt");
    const std::map<std::string, std::string> env = {{"SSL_CERT_FILE", other}};
    const RunResult linux_run = RunLinux({"zones", "-i", "platform-dns"}, env);
    EXPECT_EQ(linux_run.status, 1) << linux_run.out << linux_run.err;
    ExpectSameRun(linux_run, Run({"zones", "-i", "platform-dns"}, "", env), "certificate failure");
}

}  // namespace
}  // namespace e2e
