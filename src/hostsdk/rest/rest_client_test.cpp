/*
 * Tests the REST client against a fake transport that is primed with answers by method and URL and
 * keeps the requests it was sent. The tests check the order and spelling of the headers Do adds
 * and how each kind of answer becomes a result or an error message. They also check that transport
 * failures come back without a response, and how header names are canonicalized.
 */
#include "hostsdk/rest/rest_client.h"

#include <gtest/gtest.h>

#include "transport/fake_round_tripper.h"

namespace hostsdk::rest {
namespace {

using nlohmann::json;

transport::Request Get(const std::string& url) {
    transport::Request request;
    request.url = url;
    return request;
}

TEST(RestClient, AddsCanonicalDefaultHeadersAndJsonNegotiationWhereAbsent) {
    transport::FakeRoundTripper http;
    http.PushJson({"GET", "https://vpc.example/v1/regions"}, 200, "{}");
    http.PushJson({"GET", "https://vpc.example/v1/vpcs"}, 200, "{}");
    Client client(http);
    client.SetDefaultHeader("Authorization", "Bearer a");
    client.SetDefaultHeader("X-AUTH-USER-TOKEN", "Bearer a");
    client.SetDefaultHeader("authorization", "Bearer b");  // replaces, keeps its place

    json answer;
    ASSERT_FALSE(client.Do(Get("https://vpc.example/v1/regions"), &answer).Err);
    // Defaults come first, in the order first set, then Accept and Content-Type. The second
    // Authorization call changed only the value.
    EXPECT_EQ(http.requests[0].headers, (transport::Headers{{"Authorization", "Bearer b"},
                                                            {"X-Auth-User-Token", "Bearer a"},
                                                            {"Accept", "application/json"},
                                                            {"Content-Type", "application/json"}}));

    transport::Request own = Get("https://vpc.example/v1/vpcs");
    // The request's own lower-case names count as present, so Accept and Authorization are not
    // added again.
    own.headers = {{"accept", "text/plain"}, {"authorization", "Bearer mine"}};
    ASSERT_FALSE(client.Do(own, &answer).Err);
    // The request's own headers keep their place and spelling; only the absent defaults and
    // Content-Type follow.
    EXPECT_EQ(http.requests[1].headers, (transport::Headers{{"accept", "text/plain"},
                                                            {"authorization", "Bearer mine"},
                                                            {"X-Auth-User-Token", "Bearer a"},
                                                            {"Content-Type", "application/json"}}));
}

TEST(RestClient, AnswersAndTheirErrors) {
    // decoded is compared only in cases without an error.
    struct Case {
        const char* name;
        int status;
        std::string body;
        std::string error;  // empty: success
        json decoded;
    } cases[] = {
        {"json object", 200, R"({"name":"vpc-1"})", "", json{{"name", "vpc-1"}}},
        {"not found", 404, R"({"errors":[{"message":"VPC not found"}]})",
         R"(Error response from server. Status code: 404; message: {"errors":[{"message":"VPC not found"}]})", nullptr},
        {"refused", 401, "", "Error response from server. Status code: 401; message: ", nullptr},
        {"empty", 200, "", "empty response body", nullptr},
        {"html", 200, "<html>busy</html>",
         "the response body is not JSON: parse error at line 1, column 1: syntax error while parsing value - invalid "
         "literal; last read: '<'",
         nullptr},
    };
    for (const auto& c : cases) {
        transport::FakeRoundTripper http;
        http.Push({"GET", "https://vpc.example/x"}, c.status, c.body);
        json answer;
        // A fresh transport and client per case, so each case sees only its own pushed answer.
        Outcome out = Client(http).Do(Get("https://vpc.example/x"), &answer);
        // A response is present in every case, including the 4xx ones and the failed parse.
        ASSERT_TRUE(out.Response) << c.name;
        EXPECT_EQ(out.Response->status_code, c.status) << c.name;
        if (c.error.empty()) {
            EXPECT_FALSE(out.Err) << c.name << ": " << out.Err->message;
            EXPECT_EQ(answer, c.decoded) << c.name;
        } else {
            ASSERT_TRUE(out.Err) << c.name;
            EXPECT_EQ(out.Err->message, c.error) << c.name;
        }
    }
}

TEST(RestClient, TransportFailuresComeBackAsTheyAreWithoutAResponse) {
    transport::FakeRoundTripper http;
    // The transport's message is passed through with no status prefix.
    http.PushError({"GET", "https://vpc.example/x"}, "transfer closed with 32 bytes remaining to read");
    json answer;
    Outcome out = Client(http).Do(Get("https://vpc.example/x"), &answer);
    EXPECT_FALSE(out.Response);
    ASSERT_TRUE(out.Err);
    EXPECT_EQ(out.Err->message, "transfer closed with 32 bytes remaining to read");
}

// Upper- and lower-case input both normalize to the same form.
TEST(RestClient, CanonicalHeaderNames) {
    EXPECT_EQ(CanonicalHeaderName("X-AUTH-USER-TOKEN"), "X-Auth-User-Token");
    EXPECT_EQ(CanonicalHeaderName("content-type"), "Content-Type");
    EXPECT_EQ(CanonicalHeaderName("authorization"), "Authorization");
}

}  // namespace
}  // namespace hostsdk::rest
