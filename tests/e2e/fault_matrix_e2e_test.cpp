// A failing server, one command of each family and the token refresh: every
// error status with every error-body shape, bodies that are not what was
// promised, a dropped connection, an untrusted certificate, refresh tokens
// the server no longer takes, and a server that never answers. Each run
// fails with "FAILED" and a reason (or, interrupted, with status 130), and
// leaves the configuration and the cache byte for byte as they were.
#include <filesystem>
#include <iterator>
#include <regex>

#include "hostsdk/configuration/base64.h"
#include "sandbox_fixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct FailingFamily {
    const char* name;
    std::vector<std::string> args;  // "ZONE" stands for the test zone's ID
    const char* path;               // the request that fails
};

const FailingFamily kInstances{"instances", {"instances"}, "/v2/resource_instances"};
const FailingFamily kZones{"zones", {"zones"}, "/v1/instances/[^/]+/dnszones"};
const FailingFamily kRecords{"records", {"resource-records", "ZONE"}, "/v1/instances/[^/]+/dnszones/[^/]+/resource_records"};
const FailingFamily kNetworks{
    "permitted networks", {"permitted-networks", "ZONE"}, "/v1/instances/[^/]+/dnszones/[^/]+/permitted_networks"};
const FailingFamily kLoadBalancing{"load balancing", {"glb-monitors"}, "/v1/instances/[^/]+/monitors"};
// The renewal of an expired access token before the call.
const FailingFamily kRefresh{"token refresh", {"zones"}, "/identity/token"};

struct Shape {
    const char* body;
    const char* message;  // what the user is told; null: the status's reason phrase
};

// Every shape of error body the service layer reads a message from, and one
// it finds none in.
const Shape kShapes[] = {
    {R"({"errors":[{"code":"quota","message":"Shape one: errors list."}],"trace":"t"})", "Shape one: errors list."},
    {R"({"error":"Shape two: error text."})", "Shape two: error text."},
    {R"({"message":"Shape three: message text."})", "Shape three: message text."},
    {R"({"errorMessage":"Shape four: errorMessage text."})", "Shape four: errorMessage text."},
    {R"({"trace":"no message here"})", nullptr},
};

const std::map<int, std::string> kReasons = {
    {400, "Bad Request"}, {401, "Unauthorized"},        {403, "Forbidden"},   {404, "Not Found"},
    {409, "Conflict"},    {429, "Too Many Requests"},   {500, "Internal Server Error"},
    {502, "Bad Gateway"}, {503, "Service Unavailable"}};

using hostsdk::configuration::EncodeBase64Std;

// One way of failing: the fault the sandbox injects (none for a row that
// breaks something else), and a part of the reason the user must be shown,
// as the services' layer words it and as the token refresh does.
struct Row {
    std::string what;
    json fault;
    std::string api_reason;
    std::string refresh_reason;
};

// With `every_pair`, each status with each body shape; otherwise each status
// once and each shape in turn (the families share one reading of error
// bodies, so the full product is run for one family and the token refresh).
std::vector<Row> Rows(bool every_pair) {
    std::vector<Row> rows;
    size_t turn = 0;
    for (const auto& [status, reason] : kReasons) {
        for (size_t i = 0; i < std::size(kShapes); ++i) {
            if (!every_pair && i != turn % std::size(kShapes)) continue;
            const Shape& shape = kShapes[i];
            const std::string code = std::to_string(status);
            rows.push_back({code + " " + shape.body, {{"status", status}, {"body", shape.body}},
                            shape.message ? shape.message : reason,
                            shape.message ? shape.message : "Status code: " + code});
        }
        ++turn;
    }
    rows.push_back({"HTML body", {{"status", 502}, {"body", "<html><body>Bad gateway</body></html>"},
                                  {"content_type", "text/html"}}, "Bad Gateway", "Status code: 502"});
    rows.push_back({"empty body", {{"status", 503}, {"body", ""}}, "Service Unavailable", "Status code: 503"});
    rows.push_back({"truncated body", {{"status", 500}, {"body", R"({"errors":[{"code":"x","message":"cut sh)"}},
                    "Internal Server Error", "Status code: 500"});
    // The message is shown with the bytes that are not UTF-8 replaced.
    rows.push_back({"invalid UTF-8 in an error",
                    {{"status", 400}, {"body_base64", EncodeBase64Std("{\"errors\":[{\"message\":\"bad \xff\xfe\"}]}")}},
                    "bad ", "bad "});
    rows.push_back({"an answer that is not UTF-8", {{"status", 200}, {"body_base64", EncodeBase64Std("\xff\xfe\xfd\xc3\x28")}},
                    "", ""});
    rows.push_back({"connection closed mid-answer",
                    {{"kind", "close"}, {"status", 200}, {"body", std::string(2000, ' ') + "{}"}}, "", ""});
    return rows;
}

class FaultMatrixTest : public SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        const json instance = CreateInstance("fault-dns");
        zone_ = CreateZone(instance["guid"].get<std::string>(), "faults.example.com")["id"].get<std::string>();
        // Makes the cache file and the context instance that every row must leave alone.
        const RunResult target = Run({"instance-target", "fault-dns"});
        ASSERT_EQ(target.status, 0) << target.err;
    }

    // Every file of the configuration home (lock files aside), by path.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(config_home())) {
            if (!entry.is_regular_file() || entry.path().extension() == ".lock") continue;
            files[entry.path().string()] = ReadFileText(entry.path().string());
        }
        return files;
    }

    std::vector<std::string> Args(const FailingFamily& family) const {
        std::vector<std::string> args = family.args;
        for (auto& a : args) {
            if (a == "ZONE") a = zone_;
        }
        return args;
    }

    // Runs the family's command once the row's fault is in place and checks
    // the outcome; `env` changes the run's environment.
    RunResult Expect(const FailingFamily& family, const std::string& what, const json& fault, const std::string& reason,
                     const std::map<std::string, std::string>& env = {}) {
        SCOPED_TRACE(std::string(family.name) + ": " + what);
        sandbox().Admin("DELETE", "/_sandbox/faults");
        if (!fault.is_null()) {
            json rule = fault;
            rule["path"] = family.path;
            rule["count"] = 50;  // a client that tries again meets the same fault
            // ... at once: the last attempt's error is what the user sees.
            rule["headers"] = {{"Retry-After", "0"}};
            InjectFault(rule);
        }
        const auto before = Files();
        const RunResult r = Run(Args(family), "", env);
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        const std::string failed = "FAILED\n";
        EXPECT_EQ(r.err.rfind(failed, 0), 0u) << r.err;
        const std::string said = r.err.substr(failed.size(), r.err.find('\n', failed.size()) - failed.size());
        EXPECT_FALSE(said.empty()) << r.err;
        EXPECT_NE(r.err.find(reason), std::string::npos) << "expected \"" << reason << "\" in:\n" << r.err;
        EXPECT_EQ(Files(), before);
        return r;
    }

    // A server that never answers: Ctrl-C ends the run at once.
    void ExpectInterruptEndsTheRun(const FailingFamily& family) {
        SCOPED_TRACE(std::string(family.name) + ": interrupted");
        sandbox().Admin("DELETE", "/_sandbox/faults");
        InjectFault({{"kind", "delay"}, {"delay_ms", 30000}, {"path", family.path}});
        ClearRequestLog();
        const auto before = Files();
        const std::regex faulted(family.path);
        // Interrupted once the request is waiting for its answer.
        const RunResult r = RunInterrupted(Args(family), [&] {
            for (const auto& entry : RequestLog()) {
                if (std::regex_match(entry.value("path", ""), faulted)) return true;
            }
            return false;
        });
        EXPECT_EQ(r.status, 130) << r.err;
        EXPECT_EQ(Files(), before);
        sandbox().Admin("DELETE", "/_sandbox/faults");
    }

    void RunMatrix(const FailingFamily& family, bool every_pair = false) {
        const bool refresh = &family == &kRefresh;
        if (refresh) Relogin(-60);  // every run must renew the token first
        for (const Row& row : Rows(every_pair)) {
            Expect(family, row.what, row.fault, refresh ? row.refresh_reason : row.api_reason);
        }
        // Only the sandbox's own certificate is trusted; a bundle without it is not.
        const std::string other_authorities = "/etc/ssl/certs/ca-certificates.crt";
        if (fs::exists(other_authorities)) {
            Expect(family, "untrusted certificate", nullptr, "certificate", {{"SSL_CERT_FILE", other_authorities}});
        }
        ExpectInterruptEndsTheRun(family);
    }

    std::string zone_;
};

TEST_F(FaultMatrixTest, Instances) { RunMatrix(kInstances); }
TEST_F(FaultMatrixTest, Zones) { RunMatrix(kZones, true); }
TEST_F(FaultMatrixTest, Records) { RunMatrix(kRecords); }
TEST_F(FaultMatrixTest, PermittedNetworks) { RunMatrix(kNetworks); }
TEST_F(FaultMatrixTest, LoadBalancing) { RunMatrix(kLoadBalancing); }

// A few hundred kilobytes that expand past the bound on one answer end the
// run clearly instead of filling memory.
TEST_F(FaultMatrixTest, GzipBomb) {
    Expect(kZones, "gzip bomb", {{"kind", "gzip_bomb"}},
           "The server's answer is larger than 256 MiB once decompressed");
}

// Escape sequences reach the FAILED block escaped: in a service's error
// message (JSON escapes the reader turns into control characters), and in
// the token refresh's answer, which is quoted as it came (raw bytes).
TEST_F(FaultMatrixTest, EscapeSequencesInErrorsShowEscaped) {
    const json api_fault = {
        {"status", 400},
        {"body", R"({"errors":[{"message":"denied \u001b]0;pwned\u0007\u001b[2J\r\u009b"}],"trace":"t"})"}};
    const RunResult api =
        Expect(kZones, "escape sequences", api_fault, "denied \\x1b]0;pwned\\x07\\x1b[2J\\x0d\\u009b");
    EXPECT_EQ(api.err.find_first_of("\x1b\x07\r"), std::string::npos) << api.err;

    Relogin(-60);
    const json refresh_fault = {
        {"status", 400}, {"body_base64", EncodeBase64Std("{\"errorMessage\":\"denied \x1b]0;pwned\x07\x1b[2J\x9b\"}")}};
    const RunResult refresh =
        Expect(kRefresh, "escape sequences", refresh_fault, "denied \\x1b]0;pwned\\x07\\x1b[2J\\x9b");
    EXPECT_EQ(refresh.err.find_first_of("\x1b\x07\x9b"), std::string::npos) << refresh.err;
}

TEST_F(FaultMatrixTest, TokenRefresh) {
    RunMatrix(kRefresh, true);
    // Refresh tokens the server no longer takes: expired, and never issued.
    Relogin(-60, -60);
    Expect(kRefresh, "expired refresh token", nullptr, "expired");
    json config = ReadConfig();
    config["IAMRefreshToken"] = "a-refresh-token-the-server-never-issued";
    WriteConfig(config);
    Expect(kRefresh, "refused refresh token", nullptr, "invalid");
}

}  // namespace
}  // namespace e2e
