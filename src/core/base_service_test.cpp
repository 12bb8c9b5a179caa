/*
 * Checks BaseService against a fake transport: each test queues replies with Push or PushError for
 * the route Get() asks for, sends, and reads back the recorded requests. The fixture builds
 * services around one shared bearer-token authenticator. The tests cover the creation checks,
 * header filling, error-text extraction for non-2xx statuses, success-body decoding per
 * ResultTarget, transport and certificate failures, and the JSON content-type test.
 */
#include "core/base_service.h"

#include <gtest/gtest.h>

#include "core/request_builder.h"
#include "transport/fake_round_tripper.h"

namespace core {
namespace {

class BaseServiceTest : public ::testing::Test {
protected:
    // EXPECT_TRUE is used here because gtest's ASSERT macros only work in functions returning
    // void.
    BaseService Service(const std::string& url = "https://api.example.test/v1") {
        auto s = BaseService::New(ServiceOptions{url, auth}, fake);
        EXPECT_TRUE(s) << s.error().message;
        return std::move(*s);
    }
    transport::Request Get(const std::string& url = "https://api.example.test/v1/x") {
        transport::Request r;
        r.url = url;
        return r;
    }

    // Shared with every service the fixture builds, so SetBearerToken on it changes what later
    // sends carry.
    std::shared_ptr<BearerTokenAuthenticator> auth = std::make_shared<BearerTokenAuthenticator>("tok-1");
    const transport::Route kGetX{"GET", "/v1/x"};  // what Get() asks for
    transport::FakeRoundTripper fake;
};

// The four URLs put a brace or quote at one end or both, so either end alone fails. The
// empty-token authenticator shows that Validate runs inside New, and an empty URL is accepted.
TEST_F(BaseServiceTest, CreationChecksUrlAndAuthenticator) {
    const std::string invalid =
        "The URL property is invalid. Please remove any surrounding {, }, or \" characters.";
    for (const char* url : {"{https://h}", "\"https://h\"", "https://h}", "\"https://h"}) {
        auto s = BaseService::New(ServiceOptions{url, auth}, fake);
        ASSERT_FALSE(s) << url;
        EXPECT_EQ(s.error().message, invalid);
    }
    EXPECT_EQ(BaseService::New(ServiceOptions{"https://h", nullptr}, fake).error().message,
              "Authentication information was not properly configured.");
    auto empty = std::make_shared<BearerTokenAuthenticator>("");
    EXPECT_EQ(BaseService::New(ServiceOptions{"https://h", empty}, fake).error().message,
              "The BearerToken property is required but was not specified.");
    EXPECT_TRUE(BaseService::New(ServiceOptions{"", auth}, fake));

    auto s = Service();
    // A Status is true on error, so ->message reads the failure and EXPECT_FALSE means the empty
    // URL was accepted.
    EXPECT_EQ(s.SetServiceURL("{x}")->message, invalid);
    EXPECT_FALSE(s.SetServiceURL(""));
    EXPECT_EQ(s.GetServiceURL(), "");
}

TEST_F(BaseServiceTest, SendAddsDefaultUserAgentAndBearerToken) {
    auto s = Service();
    // A 204 with kNone leaves nothing to decode; only headers and status are checked.
    fake.Push(kGetX, 204, "");
    auto r = s.Request(Get(), ResultTarget::kNone);
    ASSERT_FALSE(r.Err);
    ASSERT_EQ(fake.requests.size(), 1u);
    EXPECT_EQ(fake.requests[0].Header("Authorization"), "Bearer tok-1");
    EXPECT_EQ(fake.requests[0].Header("User-Agent"), DefaultUserAgent());
    EXPECT_EQ(r.Response->StatusCode, 204);

    // A refreshed token is used by later requests; a caller's User-Agent stays.
    auth->SetBearerToken("tok-2");
    auto req = Get();
    // The stale Authorization must be replaced rather than added to: exactly one such header
    // remains, carrying the new token.
    req.headers = {{"User-Agent", "mine/1.0"}, {"Authorization", "Bearer stale"}};
    fake.Push(kGetX, 204, "");
    s.Request(req, ResultTarget::kNone);
    EXPECT_EQ(fake.requests[1].Header("User-Agent"), "mine/1.0");
    EXPECT_EQ(fake.requests[1].Header("Authorization"), "Bearer tok-2");
    int count = 0;
    for (const auto& h : fake.requests[1].headers) count += h.first == "Authorization";
    EXPECT_EQ(count, 1);
}

// Each case is a non-2xx reply sent with kJsonObject. hasResult says whether the body was kept
// decoded in Result; if not, a non-empty body must be in RawResult. The cases walk the order
// errors, error, message, errorMessage, the reason phrase, plus header case and merge-patch.
TEST_F(BaseServiceTest, ErrorTextExtraction) {
    const transport::Headers json = {{"Content-Type", "application/json; charset=utf-8"}};
    struct Case {
        int status;
        std::string body;
        transport::Headers headers;
        std::string text;
        bool hasResult;
    } cases[] = {
        {400, R"({"errors":[{"message":"zone name invalid","code":"bad"},{"message":"second"}]})", json,
         "zone name invalid", true},
        {400, R"({"errors":[{"code":"x"}]})", json, "", true},
        {400, R"({"errors":"oops","error":"from error"})", json, "from error", true},
        {400, R"({"errors":[],"message":"from message"})", json, "from message", true},
        {409, R"({"error":"E","message":"M","errorMessage":"EM"})", json, "E", true},
        {409, R"({"message":"M","errorMessage":"EM"})", json, "M", true},
        {409, R"({"error":42,"errorMessage":"EM"})", json, "EM", true},
        {500, R"({"something":"else"})", json, "Internal Server Error", true},
        {404, "", json, "Not Found", false},
        {404, "<html><body>nope</body></html>", {{"Content-Type", "text/html"}}, "Not Found", false},
        {404, R"({"message":"not json typed"})", {{"Content-Type", "text/plain"}}, "Not Found", false},
        {502, R"({"message":"trunc)", json, "Bad Gateway", false},
        {400, R"(["message"])", json, "Bad Request", false},
        {401, R"({"message":"x"})", {{"CONTENT-TYPE", "Application/JSON"}}, "x", true},
        {422, R"({"message":"merge"})", {{"Content-Type", "application/merge-patch+json"}}, "merge", true},
    };
    auto s = Service();
    for (const auto& c : cases) {
        // Pushed and sent one at a time, so each request receives the reply just queued.
        fake.Push(kGetX, c.status, c.body, c.headers);
        auto r = s.Request(Get(), ResultTarget::kJsonObject);
        ASSERT_TRUE(r.Err) << c.body;
        EXPECT_EQ(r.Err->message, c.text) << c.body;
        ASSERT_TRUE(r.Response) << c.body;
        EXPECT_EQ(r.Response->StatusCode, c.status);
        EXPECT_EQ(r.Response->Result.has_value(), c.hasResult) << c.body;
        if (c.hasResult) {
            // Result holds the whole parsed body, e.g. both errors entries, even though only the
            // first message is used.
            EXPECT_EQ(*r.Response->Result, nlohmann::json::parse(c.body));
        }
        if (!c.hasResult && !c.body.empty()) {
            EXPECT_EQ(r.Response->RawResult, c.body);
        }
    }
}

// A JSON object becomes Result. Each bad body must give the unmarshalling prefix plus its cause,
// keep the body in RawResult and leave Result empty: a wrong JSON kind, broken or empty JSON, a
// non-JSON content type, and no content type at all.
TEST_F(BaseServiceTest, SuccessBodyDecoding) {
    auto s = Service();
    const transport::Headers json = {{"Content-Type", "application/json"}};

    fake.Push(kGetX, 200, R"({"id":"z1","extra":[1,2]})", json);
    auto ok = s.Request(Get(), ResultTarget::kJsonObject);
    ASSERT_FALSE(ok.Err);
    EXPECT_EQ((*ok.Response->Result)["id"], "z1");

    struct Bad {
        std::string body;
        transport::Headers headers;
        std::string cause;
    } bad[] = {
        {"[1,2]", json, "cannot read a JSON array as an object"},
        {"{\"id\":", json, "parse error"},
        {"", json, "parse error"},
        {"<html>ok</html>", {{"Content-Type", "text/html"}}, "the response content type 'text/html' is not JSON"},
        {"{}", {}, "the response has no JSON content type"},
    };
    for (const auto& b : bad) {
        fake.Push(kGetX, 200, b.body, b.headers);
        auto r = s.Request(Get(), ResultTarget::kJsonObject);
        ASSERT_TRUE(r.Err) << b.body;
        // rfind at position 0 tests a prefix: it returns 0 only when the message starts with the
        // text.
        EXPECT_EQ(r.Err->message.rfind("An error occurred while unmarshalling the response body: ", 0), 0u)
            << r.Err->message;
        // The cause is matched as a substring because it is only part of the message.
        EXPECT_NE(r.Err->message.find(b.cause), std::string::npos) << r.Err->message;
        ASSERT_TRUE(r.Response);
        EXPECT_EQ(r.Response->RawResult, b.body);
        EXPECT_FALSE(r.Response->Result);
    }

    // kJsonValue accepts a top-level array that kJsonObject rejects above.
    fake.Push(kGetX, 200, "[1]", json);
    auto any = s.Request(Get(), ResultTarget::kJsonValue);
    ASSERT_FALSE(any.Err);
    EXPECT_TRUE(any.Response->Result->is_array());

    fake.Push(kGetX, 200, "plain", {{"Content-Type", "text/plain"}});
    auto text = s.Request(Get(), ResultTarget::kText);
    ASSERT_FALSE(text.Err);
    EXPECT_EQ(text.Response->ResultText, "plain");

    // A body that would not parse still succeeds with kNone, since it is never read.
    fake.Push(kGetX, 200, "not read", json);
    auto none = s.Request(Get(), ResultTarget::kNone);
    ASSERT_FALSE(none.Err);
    EXPECT_FALSE(none.Response->Result);
}

// A plain transport error comes back with its own message and no Response. A certificate problem
// is recognised either by the flag (third PushError argument) or by x509 text, and both forms get
// the fixed advice and a newline before the message.
TEST_F(BaseServiceTest, TransportFailures) {
    auto s = Service();
    fake.PushError(kGetX, "Connection refused");
    auto r = s.Request(Get(), ResultTarget::kJsonObject);
    ASSERT_TRUE(r.Err);
    EXPECT_EQ(r.Err->message, "Connection refused");
    EXPECT_FALSE(r.Response);

    const std::string ssl =
        "The connection failed because the SSL certificate is not valid. To use a self-signed certificate, disable "
        "verification of the server's SSL certificate by invoking the DisableSSLVerification() function on your "
        "service instance and/or use the DisableSSLVerification option of the authenticator.\n";
    fake.PushError(kGetX, "SSL certificate problem: self-signed certificate", true);
    EXPECT_EQ(s.Request(Get(), ResultTarget::kJsonObject).Err->message,
              ssl + "SSL certificate problem: self-signed certificate");
    fake.PushError(kGetX, "x509: certificate signed by unknown authority");
    EXPECT_EQ(s.Request(Get(), ResultTarget::kJsonObject).Err->message,
              ssl + "x509: certificate signed by unknown authority");
}

// Parameters after ';', letter case and spaces are ignored; other types, other +json suffixes and
// near-miss names are rejected.
TEST(IsJSONMimeTypeTest, Table) {
    for (const char* yes : {"application/json", "APPLICATION/JSON", "application/json;charset=utf-8",
                            "application/json ; charset=UTF-8", "application/merge-patch+json"}) {
        EXPECT_TRUE(IsJSONMimeType(yes)) << yes;
    }
    for (const char* no : {"", "text/json", "application/jsonx", "application/problem+json", "text/html",
                           "application/json-seq"}) {
        EXPECT_FALSE(IsJSONMimeType(no)) << no;
    }
}

}  // namespace
}  // namespace core
