/*
 * Tests FakeRoundTripper: how a Route matches a request, the per-route order of pushed answers,
 * test failures for unanswered requests and unused answers, and pushed answers winning over a
 * Serve handler. EXPECT_NONFATAL_FAILURE catches the expected ADD_FAILURE reports so that they do
 * not fail this suite.
 */
#include "transport/fake_round_tripper.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>

namespace transport {
namespace {

// Builds a request with only a method and URL, the two fields that route matching reads.
Request Ask(std::string method, std::string url) {
    Request r;
    r.method = std::move(method);
    r.url = std::move(url);
    return r;
}

constexpr const char* kMonitor = "https://api.example/v1/instances/i1/monitors/m1";

// The cases trace the rules: segment counts must agree, and "*" matches one non-empty segment.
// Named query parameters must all be present, in any order. A route with a scheme compares the
// host too, and a URL without a path counts as "/".
TEST(FakeRoundTripper, RoutesMatchMethodPathAndTheQueryTheyName) {
    struct Case {
        Route route;
        const char* method;
        const char* url;
        bool matches;
    } cases[] = {
        {{"GET", "/v1/instances/i1/monitors/m1"}, "GET", kMonitor, true},
        {{"GET", "/v1/instances/i1/monitors/m1"}, "DELETE", kMonitor, false},
        {{"GET", "/v1/instances/i1/monitors/m1"}, "GET", "https://api.example/v1/instances/i1/monitors/m2", false},
        {{"GET", "/v1/instances/i1/monitors"}, "GET", kMonitor, false},
        {{"GET", "/v1/instances/i1/monitors/m1/x"}, "GET", kMonitor, false},
        {{"GET", "/v1/instances/*/monitors/m1"}, "GET", kMonitor, true},
        {{"GET", "/v1/instances/*/monitors"}, "GET", "https://api.example/v1/instances//monitors", false},
        // Without a query the query is not looked at; the named parameters must all be there.
        {{"GET", "/v1/zones"}, "GET", "https://h/v1/zones?limit=50&offset=100", true},
        {{"GET", "/v1/zones?offset=100"}, "GET", "https://h/v1/zones?limit=50&offset=100", true},
        {{"GET", "/v1/zones?offset=100&limit=50"}, "GET", "https://h/v1/zones?limit=50&offset=100", true},
        {{"GET", "/v1/zones?offset=0"}, "GET", "https://h/v1/zones?limit=50&offset=100", false},
        {{"GET", "/v1/zones?offset=100"}, "GET", "https://h/v1/zones", false},
        // A route with a scheme names the host too.
        {{"GET", "https://h/v1/zones"}, "GET", "https://h/v1/zones?limit=1", true},
        {{"GET", "https://h/v1/zones"}, "GET", "https://other/v1/zones", false},
        {{"POST", "/"}, "POST", "https://h", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FakeRoundTripper::Matches(c.route, Ask(c.method, c.url)), c.matches)
            << c.route.method << " " << c.route.path << " vs " << c.method << " " << c.url;
    }
}

TEST(FakeRoundTripper, AnswersOfOneRouteComeInOrderWhateverOtherRoutesDo) {
    FakeRoundTripper http;
    http.PushJson({"GET", "/v1/a"}, 200, "first");
    // The DELETE pushed between the two GETs does not disturb them: each route is served in its
    // own push order.
    http.PushJson({"DELETE", "/v1/a"}, 204, "");
    http.PushJson({"GET", "/v1/a"}, 200, "second");
    EXPECT_EQ(http.RoundTrip(Ask("GET", "https://h/v1/a")).response->body, "first");
    EXPECT_EQ(http.RoundTrip(Ask("GET", "https://h/v1/a")).response->body, "second");
    EXPECT_EQ(http.RoundTrip(Ask("DELETE", "https://h/v1/a")).response->status_code, 204);
    EXPECT_EQ(http.requests.size(), 3u);
    EXPECT_EQ(http.Pending(), 0u);
}

// A command that calls a wrong URL fails its test, naming the request.
TEST(FakeRoundTripper, ARequestNoStubAnswersFailsTheTest) {
    // Held in an optional so the fake can be destroyed while the test is still running, which lets
    // its destructor check run at a chosen point.
    std::optional<FakeRoundTripper> http;
    http.emplace();
    http->PushJson({"GET", "/v1/instances/i1/monitors/m1"}, 200, "{}");
    EXPECT_NONFATAL_FAILURE(
        {
            auto result = http->RoundTrip(Ask("GET", "https://api.example/v1/instances/i1/pools/m1"));
            EXPECT_FALSE(result.ok());
        },
        "unexpected request: GET https://api.example/v1/instances/i1/pools/m1");
    EXPECT_NONFATAL_FAILURE(http->RoundTrip(Ask("DELETE", kMonitor)), "unexpected request: DELETE");
    // This takes the only pushed answer, so the same request after it finds none.
    http->RoundTrip(Ask("GET", kMonitor));
    // Used up: the same request again has no answer.
    EXPECT_NONFATAL_FAILURE(http->RoundTrip(Ask("GET", kMonitor)), "no stub answers this method and path");
    // Every answer was used, so destruction adds no failure.
    http.reset();
}

TEST(FakeRoundTripper, AnAnswerNeverUsedFailsTheTestNamingItsRoute) {
    std::optional<FakeRoundTripper> http;
    http.emplace();
    http->PushJson({"GET", "/v1/a"}, 200, "{}");
    http->PushJson({"PUT", "/v1/b"}, 200, "{}");
    http->RoundTrip(Ask("GET", "https://h/v1/a"));
    // Destruction reports the count of unused answers, the count of requests, and each unused
    // route.
    EXPECT_NONFATAL_FAILURE(http.reset(),
                            "1 stubbed answer(s) never used; 1 request(s) made\n  stubbed, unused: PUT /v1/b");
}

TEST(FakeRoundTripper, ServedRoutesAnswerEveryRequestAfterThePushedAnswers) {
    FakeRoundTripper http;
    int served = 0;
    // Registered first, yet the pushed answer below wins for /v1/items/1, because a matching
    // pushed stub is chosen ahead of any Serve stub.
    http.Serve({"GET", "/v1/items/*"}, [&](const Request& r) {
        ++served;
        Response response;
        response.status_code = 200;
        response.body = r.url;
        return Result::Of(response);
    });
    http.Push({"GET", "/v1/items/1"}, 404, "pushed");
    EXPECT_EQ(http.RoundTrip(Ask("GET", "https://h/v1/items/1")).response->body, "pushed");
    EXPECT_EQ(http.RoundTrip(Ask("GET", "https://h/v1/items/1")).response->body, "https://h/v1/items/1");
    EXPECT_EQ(http.RoundTrip(Ask("GET", "https://h/v1/items/2")).response->body, "https://h/v1/items/2");
    // The handler ran only for the two requests that the pushed answer did not take.
    EXPECT_EQ(served, 2);
}

}  // namespace
}  // namespace transport
