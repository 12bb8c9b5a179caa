// What the process guards at start-up, before any command runs: its
// standard descriptors and its core dumps.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "instance_fixture.h"

namespace e2e {
namespace {

class ProcessGuardsE2ETest : public InstanceTest {
protected:
    ProcessGuardsE2ETest() : InstanceTest("guards-dns", "example.com") {}

    std::string TraceFile() const { return PluginEnvironment().at("TARVELCLOUD_TRACE"); }
};

// A closed standard output or error would be handed to the next file or
// socket the run opens (the trace file, the connection to the service), and
// the zone file or the error would be written into it.
TEST_F(ProcessGuardsE2ETest, ClosedStandardDescriptorsTakeNoFileOrSocket) {
    Records({{{"name", "www"}, {"type", "A"}, {"ttl", 300}, {"rdata", {{"ip", "192.0.2.1"}}}}});
    struct Case {
        std::vector<int> closed;
        std::string zone;
        int status;
        std::string printed;  // what the run prints where it was closed
    };
    const Case cases[] = {
        {{1}, zone_, 0, "$ORIGIN example.com."},
        {{2}, "no-such-zone", 1, "FAILED"},
        {{0, 1, 2}, zone_, 0, "$ORIGIN example.com."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed + " closed " + std::to_string(c.closed.size()));
        std::filesystem::remove(TraceFile());
        const RunResult r =
            RunWithDescriptors({"zone-export", c.zone, "-i", "guards-dns"}, {.closed = c.closed});
        EXPECT_EQ(r.status, c.status) << r.err;
        const std::string trace = ReadFileText(TraceFile());
        EXPECT_NE(trace.find("GET /v1/instances/"), std::string::npos) << "the run traced nothing";
        EXPECT_EQ(trace.find(c.printed), std::string::npos) << trace;
    }
}

// The run's memory holds its tokens, so it leaves no core file unless
// PELNAR_CORE_DUMPS=1 asks for one. Seen from outside, while the run waits
// on standard input.
TEST_F(ProcessGuardsE2ETest, CoreFilesAreOff) {
    struct rlimit own;
    ASSERT_EQ(::getrlimit(RLIMIT_CORE, &own), 0);
    if (own.rlim_max == 0) GTEST_SKIP() << "core files are off for this test already";
    int input[2];
    ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
    std::string limit;
    const RunResult r = RunWithDescriptors(
        {"zone-import", zone_, "--file", "-", "-f", "-i", "guards-dns"}, {.stdin_fd = input[0], .closed = {}}, [&] {
            // Once the run has asked the service, start-up is behind it.
            if (RequestLog().empty()) return false;
            for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
                std::ifstream stat(entry.path() / "stat");
                std::string pid, name, state;
                pid_t parent = 0;
                if (!(stat >> pid >> name >> state >> parent) || parent != ::getpid() || name != "(quillmere)") {
                    continue;
                }
                std::ifstream limits(entry.path() / "limits");
                for (std::string line; std::getline(limits, line);) {
                    if (line.rfind("Max core file size", 0) == 0) limit = line;
                }
            }
            return !limit.empty();
        });
    ::close(input[0]);
    ::close(input[1]);
    std::istringstream fields(limit.substr(std::string("Max core file size").size()));
    std::string soft, hard;
    fields >> soft >> hard;
    EXPECT_EQ(soft, "0") << limit;
    EXPECT_EQ(hard, "0") << limit;
    EXPECT_EQ(r.status, 130) << r.err;
}

}  // namespace
}  // namespace e2e
