// The release file made by scripts/release from the built plug-in: one
// binary that loads nothing at run time, with its checksum. Its run in an
// empty root (tests/release/empty_root_test.sh) is left to scripts/release.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "sandbox_fixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::map<std::string, std::string> kTools = {{"PATH", "/usr/local/bin:/usr/bin:/bin"}};

std::set<std::string> NeededLibraries(const std::string& binary) {
    RunResult r = RunProgram("/usr/bin/readelf", {"-d", binary}, "", kTools);
    EXPECT_EQ(r.status, 0) << r.err;
    std::set<std::string> out;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        auto open = line.find("(NEEDED)");
        auto a = line.find('[', open), b = line.find(']', a);
        if (open != std::string::npos && a != std::string::npos && b != std::string::npos) {
            out.insert(line.substr(a + 1, b - a - 1));
        }
    }
    return out;
}

// g++ says so with a macro, clang only through __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_HAS_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef QM_HAS_ADDRESS_SANITIZER
#define QM_HAS_ADDRESS_SANITIZER 0
#endif

class ReleaseTest : public SandboxTest {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__) || QM_HAS_ADDRESS_SANITIZER
        GTEST_SKIP() << "a sanitizer build links the sanitizers' shared runtimes";
#endif
        SandboxTest::SetUp();
        char pattern[] = "/tmp/qm-release-XXXXXX";
        dir_ = ::mkdtemp(pattern);
    }
    void TearDown() override {
        if (dir_.empty()) return;  // skipped before the sandbox was set up
        fs::remove_all(dir_);
        SandboxTest::TearDown();
    }

    RunResult Release(const std::string& build_dir, const std::string& dist) const {
        auto env = kTools;
        env["QM_RELEASE_BUILD_DIR"] = build_dir;
        env["QM_RELEASE_DIST_DIR"] = dist;
        env["QM_RELEASE_SKIP_BUILD"] = "1";
        env["QM_RELEASE_ARCHS"] = "amd64";
        return RunProgram(std::string(QM_E2E_SOURCE_DIR) + "/scripts/release", {}, "", env);
    }

    std::string dir_;
};

TEST_F(ReleaseTest, ShipsAStaticBinaryThatWorksAgainstTheService) {
    const std::string dist = dir_ + "/dist";
    RunResult made = Release(fs::path(PluginBinary()).parent_path().string(), dist);
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string binary = dist + "/quillmere-linux-amd64";

    const std::string sum = ReadFileText(binary + ".sha256");
    RunResult actual = RunProgram("/usr/bin/sha256sum", {binary}, "", kTools);
    ASSERT_GE(actual.out.size(), 64u);
    EXPECT_EQ(sum, actual.out.substr(0, 64) + "  quillmere-linux-amd64\n");

    EXPECT_EQ(NeededLibraries(binary), std::set<std::string>{});
    RunResult headers = RunProgram("/usr/bin/readelf", {"-lW", binary}, "", kTools);
    ASSERT_EQ(headers.status, 0) << headers.err;
    EXPECT_EQ(headers.out.find("INTERP"), std::string::npos) << headers.out;

    RunResult meta = RunProgram(binary, {"SendMetadata"}, "", PluginEnvironment());
    ASSERT_EQ(meta.status, 0) << meta.err;
    EXPECT_TRUE(json::parse(meta.out, nullptr, false).is_object()) << meta.out;

    const json instance = CreateInstance("release-dns");
    RunResult listed = RunProgram(binary, {"instances", "--output", "json"}, "", PluginEnvironment());
    ASSERT_EQ(listed.status, 0) << listed.err;
    const json doc = json::parse(listed.out, nullptr, false);
    ASSERT_TRUE(doc.is_array()) << listed.out;
    ASSERT_EQ(doc.size(), 1u);
    EXPECT_EQ(doc[0]["guid"], instance["guid"]);

    // A configuration file of the machine's TLS library is not the binary's
    // own: one that allows no protocol the plug-in speaks changes nothing.
    const std::string conf = dir_ + "/openssl.cnf";
    std::ofstream(conf) << "openssl_conf = init\n[init]\nssl_conf = ssl\n[ssl]\nsystem_default = caps\n"
                           "[caps]\nMaxProtocol = TLSv1.1\n";
    auto env = PluginEnvironment();
    env["OPENSSL_CONF"] = conf;
    RunResult configured = RunProgram(binary, {"instances", "--output", "json"}, "", env);
    EXPECT_EQ(configured.status, 0) << configured.err;
}

TEST_F(ReleaseTest, RefusesABinaryThatNeedsOtherSharedLibraries) {
    // The sandbox server is linked against Debian's shared HTTP and TLS libraries.
    const std::string build = dir_ + "/build";
    fs::create_directories(build);
    fs::copy_file(SandboxBinary(), build + "/quillmere");
    RunResult made = Release(build, dir_ + "/dist");
    EXPECT_EQ(made.status, 1);
    EXPECT_NE(made.err.find("needs the shared library"), std::string::npos) << made.err;
    EXPECT_FALSE(fs::exists(dir_ + "/dist/quillmere-linux-amd64"));
}

}  // namespace
}  // namespace e2e
