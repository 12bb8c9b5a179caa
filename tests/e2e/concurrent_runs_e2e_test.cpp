// Runs of one user overlap (scripts, several terminals): twenty at once, each
// renewing an expiring token, some choosing a context instance and some
// refreshing the instance cache. None may lose another's change or leave a
// damaged or temporary file behind.
#include <filesystem>
#include <thread>

#include "sandbox_fixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class ConcurrentRunsTest : public SandboxTest {};

TEST_F(ConcurrentRunsTest, TwentyOverlappingRunsKeepEveryChange) {
    constexpr int kRuns = 20;
    std::vector<std::string> names;
    for (int i = 0; i < kRuns / 2; ++i) {
        names.push_back("parallel-" + std::to_string(i));
        CreateInstance(names.back());
    }
    Relogin(60);  // every run renews the token before its first call

    std::vector<std::vector<std::string>> lines;
    for (int i = 0; i < kRuns; ++i) {
        // Alternating, so that targets and refreshes really overlap.
        lines.push_back(i % 2 == 0 ? std::vector<std::string>{"instance-target", names[i / 2]}
                                   : std::vector<std::string>{"instances"});
    }
    std::vector<RunResult> results(kRuns);
    std::vector<std::thread> threads;
    for (int i = 0; i < kRuns; ++i) {
        threads.emplace_back([&, i] { results[i] = Run(lines[i]); });
    }
    for (auto& t : threads) t.join();
    for (int i = 0; i < kRuns; ++i) {
        EXPECT_EQ(results[i].status, 0) << lines[i][0] << ": " << results[i].err;
    }

    // The configuration parses and holds a token pair the server issued.
    const json config = ReadConfig();
    ASSERT_TRUE(config.is_object());
    const std::vector<std::string> issued = IssuedTokens();
    auto was_issued = [&](const std::string& token) {
        return std::find(issued.begin(), issued.end(), token) != issued.end();
    };
    const std::string bearer = config.value("IAMToken", "");
    ASSERT_EQ(bearer.rfind("Bearer ", 0), 0u) << bearer;
    EXPECT_TRUE(was_issued(bearer.substr(7)));
    EXPECT_TRUE(was_issued(config.value("IAMRefreshToken", "")));

    // The cache parses, lists every instance and keeps a context instance
    // that one of the runs chose.
    const json cache = json::parse(ReadFileText(config_home() + "/plugins/quillmere/cache"), nullptr, false);
    ASSERT_TRUE(cache.is_object() && cache.contains("entries")) << cache.dump();
    const json& entries = cache["entries"];
    ASSERT_TRUE(entries.contains("pelnar-cli-context-instance-index")) << entries.dump();
    const std::string chosen = entries["pelnar-cli-context-instance-index"]["object"].value("name", "");
    EXPECT_NE(std::find(names.begin(), names.end(), chosen), names.end()) << chosen;
    EXPECT_EQ(entries.size(), names.size() + 1);

    // No temporary file is left behind.
    for (const auto& entry : fs::recursive_directory_iterator(config_home())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

}  // namespace
}  // namespace e2e
