// The transport against a hostile or silent service, end to end: a token
// endpoint that answers with a header smuggled into the token, an IAM
// endpoint on plain HTTP, a service error that echoes the token, a health
// check header that is a credential, and a service that stops answering.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "instance_fixture.h"

namespace e2e {
namespace {

using nlohmann::json;

// A loopback port that listens and never accepts: whatever connects waits in
// its queue, where the test can see it.
class Listening {
public:
    Listening() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    }
    ~Listening() { ::close(fd_); }
    int port() const { return port_; }
    // Whether anything connected.
    bool Reached() const {
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) return false;
        ::close(client);
        return true;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

class TransportSecurityE2ETest : public InstanceTest {
protected:
    TransportSecurityE2ETest() : InstanceTest("guarded-dns") {}

    std::string ZonesPath() const { return "/v1/instances/" + guid_ + "/dnszones"; }
};

TEST_F(TransportSecurityE2ETest, ATokenAnswerHoldingALineBreakIsRefusedAndNotSaved) {
    Relogin(-60);  // the next run renews the token first
    const json before = ReadConfig();
    ClearRequestLog();
    InjectFault({{"method", "POST"},
                 {"path", "/identity/token"},
                 {"status", 200},
                 {"content_type", "application/json"},
                 {"body", json{{"access_token", "abc\r\nX-Injected: 1"},
                               {"refresh_token", "r"},
                               {"token_type", "Bearer"},
                               {"expires_in", 3600}}
                              .dump()}});
    const RunResult r = Dns({"zones"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("FAILED\nUnable to read the IAM token response: a token holds a line break or a NUL byte"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(ReadConfig(), before);
    for (const auto& request : RequestLog()) {
        EXPECT_EQ(request.value("path", "").rfind("/v1/", 0), std::string::npos) << request.dump();
        EXPECT_EQ(request.dump().find("X-Injected"), std::string::npos) << request.dump();
    }
}

TEST_F(TransportSecurityE2ETest, AnIamEndpointOnPlainHttpGetsNothing) {
    Relogin(-60);
    const json before = ReadConfig();
    Listening iam;
    const std::string endpoint = "http://127.0.0.1:" + std::to_string(iam.port());
    const RunResult r = Dns({"zones"}, "", {{"IAM_ENDPOINT", endpoint}});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("The IAM endpoint " + endpoint +
                         " is not an https:// address: the refresh token is sent over https only. Nothing was sent."),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(iam.Reached());
    EXPECT_EQ(ReadConfig(), before);
}

TEST_F(TransportSecurityE2ETest, AServiceErrorThatEchoesTheTokenIsPrintedMasked) {
    const std::string token = ReadConfig()["IAMToken"].get<std::string>();  // "Bearer ..."
    ASSERT_GT(token.size(), 20u);
    InjectFault({{"method", "GET"},
                 {"path", ZonesPath()},
                 {"status", 400},
                 {"content_type", "application/json"},
                 {"body", json{{"errors", {{{"code", "bad_request"}, {"message", "refused Authorization: " + token}}}}}
                              .dump()}});
    const RunResult r = Dns({"zones"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("refused Authorization: Bearer [PRIVATE DATA HIDDEN]"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(token.substr(7)), std::string::npos) << r.err;
}

TEST_F(TransportSecurityE2ETest, AHealthCheckCredentialHeaderIsMaskedInTheTrace) {
    const std::string trace = config_home() + "/monitor.trace";
    const RunResult r =
        Dns({"glb-monitor-create", "--name", "web", "--type", "HTTPS", "--path", "/health", "--expected-codes", "200",
             "--headers", "Authorization=Basic dXNlcjpodW50ZXIy", "--headers", "Host=web.example"},
            "", {{"TARVELCLOUD_TRACE", trace}});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string traced = ReadFileText(trace);
    // The request body and the service's echo of it.
    EXPECT_NE(traced.find(R"({"name":"Authorization","value":["[PRIVATE DATA HIDDEN]"]})"), std::string::npos)
        << traced.substr(0, 3000);
    EXPECT_NE(traced.find("web.example"), std::string::npos);
    EXPECT_EQ(traced.find("dXNlcjpodW50ZXIy"), std::string::npos) << traced.substr(0, 3000);
}

TEST_F(TransportSecurityE2ETest, AServiceThatFallsSilentIsATimeOutRetriedWhereThatIsSafe) {
    const std::map<std::string, std::string> quick{{"PELNAR_HTTP_TIMEOUT", "1"}};
    // A list is asked again, and the second answer comes in time.
    InjectFault({{"kind", "delay"}, {"method", "GET"}, {"path", ZonesPath()}, {"delay_ms", 3000}});
    RunResult r = Dns({"zones"}, "", quick);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Requests("GET", ZonesPath()).size(), 2u);

    // A creation that may have been carried out is not sent again.
    InjectFault({{"kind", "delay"}, {"method", "POST"}, {"path", ZonesPath()}, {"delay_ms", 3000}});
    r = Dns({"zone-create", "slow.example.com"}, "", quick);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Operation timed out: nothing received for 1 second (PELNAR_HTTP_TIMEOUT sets the limit)"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(Requests("POST", ZonesPath()).size(), 1u);

    // No retries: the first time-out is the answer.
    InjectFault({{"kind", "delay"}, {"method", "GET"}, {"path", ZonesPath()}, {"delay_ms", 3000}});
    r = Dns({"zones"}, "", {{"PELNAR_HTTP_TIMEOUT", "1"}, {"PELNAR_MAX_RETRIES", "0"}});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Operation timed out"), std::string::npos) << r.err;

    r = Dns({"zones"}, "", {{"PELNAR_HTTP_TIMEOUT", "0"}});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("PELNAR_HTTP_TIMEOUT must be a whole number of seconds from 1 to 86400, not \"0\"."),
              std::string::npos)
        << r.err;
}

}  // namespace
}  // namespace e2e
