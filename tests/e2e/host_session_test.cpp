// The host side of a run against the sandbox: an expiring token is renewed
// through IAM and stored, and a service failure reaches the user.
#include "sandbox_fixture.h"

namespace e2e {
namespace {

using nlohmann::json;

class HostSessionTest : public SandboxTest {};

TEST_F(HostSessionTest, TokenAboutToExpireIsRefreshedAndSavedBeforeTheCall) {
    Relogin(60);
    const std::string old_token = ReadConfig()["IAMToken"];
    ClearRequestLog();
    const RunResult r = Run({"instances", "--output", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(json::parse(r.out, nullptr, false), json::array());

    const json log = RequestLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0]["path"], "/identity/token");
    EXPECT_EQ(log[0]["status"], 200);
    EXPECT_EQ(log[1]["path"], "/v2/resource_instances");
    EXPECT_EQ(log[1]["token"], "valid");
    const json config = ReadConfig();
    EXPECT_NE(config["IAMToken"], old_token);
    EXPECT_EQ(config["IAMToken"].get<std::string>().rfind("Bearer ", 0), 0u);
}

TEST_F(HostSessionTest, ServiceErrorIsReportedWithItsMessage) {
    InjectFault({{"path", "/v2/resource_instances"},
                 {"status", 500},
                 {"body", R"({"message":"The resource controller is down for maintenance."})"}});
    const RunResult r = Run({"instances"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("FAILED"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("The resource controller is down for maintenance."), std::string::npos) << r.err;
}

}  // namespace
}  // namespace e2e
