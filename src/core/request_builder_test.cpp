/*
 * Tests of RequestBuilder, the URL helpers and the JSON text helpers. The Resolve helper runs
 * ResolveRequestURL and then Build, and returns either the URL or "ERROR: " plus the message, so
 * each case is one string comparison. The cases cover slash joining, failure messages, escaping of
 * path parameters, merging and ordering of queries, header replacement, body encoding, and the
 * handling of ill-formed UTF-8.
 */
#include "core/request_builder.h"

#include <gtest/gtest.h>

#include "core/json_text.h"

namespace core {
namespace {

std::string Resolve(const std::string& base, const std::string& path, std::map<std::string, std::string> params = {}) {
    RequestBuilder b(kGet);
    // A status tests true when it carries an error, so the success checks below use ASSERT_FALSE.
    if (auto st = b.ResolveRequestURL(base, path, params)) return "ERROR: " + st->message;
    auto req = b.Build();
    return req ? req->url : "ERROR: " + req.error().message;
}

TEST(RequestBuilderTest, JoinsServiceUrlAndPathWithOneSlash) {
    // The first three cases cover a slash on both sides, on neither side and on the path only; the
    // fourth keeps a port, and the last shows that an empty path leaves the base unchanged.
    EXPECT_EQ(Resolve("https://h/v1/", "/instances"), "https://h/v1/instances");
    EXPECT_EQ(Resolve("https://h/v1", "instances"), "https://h/v1/instances");
    EXPECT_EQ(Resolve("https://h/v1", "/instances"), "https://h/v1/instances");
    EXPECT_EQ(Resolve("https://h:8443", "/v2/x"), "https://h:8443/v2/x");
    EXPECT_EQ(Resolve("https://h/v1", ""), "https://h/v1");
}

TEST(RequestBuilderTest, ResolveFailures) {
    EXPECT_EQ(Resolve("", "/x"), "ERROR: service URL is empty");
    // The empty value is reported by name before any substitution happens.
    EXPECT_EQ(Resolve("https://h", "/i/{id}", {{"id", ""}}), "ERROR: path parameter 'id' is empty");
    // Only the prefix is compared: without "://" ParseUrl reports a missing scheme, and "%zz"
    // fails its escape check of the path.
    EXPECT_EQ(Resolve("h.example.com/v1", "/x").rfind("ERROR: error parsing service URL: ", 0), 0u);
    EXPECT_EQ(Resolve("https://h/v%zz", "/x").rfind("ERROR: error parsing service URL: ", 0), 0u);
}

// Whatever an identifier holds, it stays one path segment.
TEST(RequestBuilderTest, PathParametersAreOneSegmentEach) {
    // Each value is expected to come out as one segment: "." and ".." are fully escaped while
    // "a..b" is not, "$&+:=@" is kept, '%' becomes "%25" and braces are escaped so a value cannot
    // form a placeholder.
    struct Case {
        std::string value, encoded;
    } cases[] = {
        {"abc-DEF_1.2~", "abc-DEF_1.2~"},
        {"a/b", "a%2Fb"},
        {"../../admin", "..%2F..%2Fadmin"},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {"a..b", "a..b"},
        {"a?b=c", "a%3Fb=c"},
        {"a#frag", "a%23frag"},
        {"a b", "a%20b"},
        {"a;b,c", "a%3Bb%2Cc"},
        {"$&+:=@", "$&+:=@"},
        {"100%", "100%25"},
        {"{other}", "%7Bother%7D"},
        {"\xC3\xBC", "%C3%BC"},
    };
    for (const auto& c : cases) {
        // The second placeholder checks that substituting the first leaves the rest of the
        // template intact.
        EXPECT_EQ(Resolve("https://h/v1", "/instances/{instance_id}/dnszones/{dnszone_id}",
                          {{"instance_id", c.value}, {"dnszone_id", "z"}}),
                  "https://h/v1/instances/" + c.encoded + "/dnszones/z")
            << c.value;
    }
}

TEST(RequestBuilderTest, QueryIsFormEncodedInNameOrderAndMergedWithTheUrl) {
    RequestBuilder b(kGet);
    // The base carries its own query, which Build has to merge with the added parameters.
    ASSERT_FALSE(b.ResolveRequestURL("https://h/v2?start=tok%2B1&a=1", "", {}));
    b.AddQuery("limit", "10").AddQuery("name", "a b&c").AddQuery("a", "2");
    auto req = b.Build();
    ASSERT_TRUE(req);
    // Traced: the URL query decodes to a=[1] and start=["tok+1"]; the added values make a=[1,2];
    // map order gives a, limit, name, start; "a b&c" becomes "a+b%26c" and "tok+1" is re-escaped
    // to "tok%2B1".
    EXPECT_EQ(req->url, "https://h/v2?a=1&a=2&limit=10&name=a+b%26c&start=tok%2B1");
}

TEST(UrlTest, QueryOfANextPageReference) {
    // The "#x" fragment is dropped before parsing, and re-encoding sorts the names.
    auto q = QueryOfReference("/v2/resource_instances?start=a%2Bb&limit=1&type=service_instance#x");
    ASSERT_TRUE(q);
    EXPECT_EQ(EncodeQuery(*q), "limit=1&start=a%2Bb&type=service_instance");
    // A reference without '?' gives an empty map, not an error.
    EXPECT_TRUE(QueryOfReference("https://h/v2/resource_instances")->empty());
    // A bad escape and a blank in the path both fail, since the whole reference is checked.
    EXPECT_FALSE(QueryOfReference("/v2/x?start=%zz"));
    EXPECT_FALSE(QueryOfReference("/v2/x y?start=1"));
}

TEST(RequestBuilderTest, HeadersReplaceByExactNameAndBodyIsCarried) {
    RequestBuilder b(kPost);
    ASSERT_FALSE(b.ResolveRequestURL("https://h", "/x", {}));
    // The second Accept replaces the first; X-A keeps its place after it.
    b.AddHeader("Accept", "text/plain").AddHeader("Accept", "application/json").AddHeader("X-A", "1");
    b.SetBodyContentJSON(nlohmann::json{{"b", 1}, {"a", "<&>"}});
    auto req = b.Build();
    ASSERT_TRUE(req);
    EXPECT_EQ(req->method, "POST");
    EXPECT_EQ(req->headers, (transport::Headers{{"Accept", "application/json"}, {"X-A", "1"}}));
    EXPECT_EQ(req->body, "{\"a\":\"\\u003c\\u0026\\u003e\",\"b\":1}\n");
}

TEST(RequestBuilderTest, ConstructHttpUrlAppendsSegmentsAndEscapedParameters) {
    RequestBuilder b(kGet);
    std::vector<std::string> params = {"x/y"};
    // The parameter follows the first segment and its slash is escaped.
    ASSERT_FALSE(b.ConstructHTTPURL("https://h/v2", {"resource_instances", "keys"}, &params));
    EXPECT_EQ(b.Build()->url, "https://h/v2/resource_instances/x%2Fy/keys");

    RequestBuilder bad(kGet);
    std::vector<std::string> none = {"id"};
    // The error is read straight from the returned status.
    EXPECT_EQ(bad.ConstructHTTPURL("", {"a"}, &none)->message, "service URL is empty");
    std::vector<std::string> empty = {""};
    // An empty positional parameter is named by its index in brackets.
    EXPECT_EQ(bad.ConstructHTTPURL("https://h", {"a"}, &empty)->message, "path parameter '[0]' is empty");
}

TEST(JsonTextTest, BodiesSortKeysEscapeHtmlCharsAndEndWithLineFeed) {
    nlohmann::json v = {{"zeta", {{"y", 1}, {"x", nullptr}}}, {"alpha", "a<b>&c"}, {"Beta", true}};
    // Keys sort by byte value at every level, so "Beta" precedes "alpha", and null values are
    // written.
    EXPECT_EQ(EncodeBody(v), "{\"Beta\":true,\"alpha\":\"a\\u003cb\\u003e\\u0026c\",\"zeta\":{\"x\":null,\"y\":1}}\n");
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["name"] = "n";
    o["address"] = "a";
    // ordered_json keeps insertion order unless SortTopLevelKeys reorders it.
    EXPECT_EQ(EncodeBody(o), "{\"name\":\"n\",\"address\":\"a\"}\n");
    EXPECT_EQ(EncodeBody(SortTopLevelKeys(o)), "{\"address\":\"a\",\"name\":\"n\"}\n");
}

TEST(JsonTextTest, InvalidUtf8NeverThrows) {
    // The value holds bytes that are not valid UTF-8; encoding and dumping must still return
    // normally.
    nlohmann::json v = {{"k", std::string("ok\xFF\xC3")}};
    EXPECT_NO_THROW(EncodeBody(v));
    EXPECT_NO_THROW(SafeDump(v));
    // Parsing replaces the invalid byte instead of rejecting the document.
    auto parsed = ParseJson("{\"k\":\"a\xFF" "b\"}");
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["k"], "a\xEF\xBF\xBD" "b");
    // A valid multi-byte sequence passes through unchanged, while each byte of the next input
    // becomes its own replacement.
    EXPECT_EQ(SanitizeUtf8("\xE2\x82\xAC ok"), "\xE2\x82\xAC ok");
    EXPECT_EQ(SanitizeUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    // A sequence cut short at the end, an overlong form and a lone
    // continuation byte between ASCII runs: each ill-formed part becomes
    // replacements, the rest stays.
    EXPECT_EQ(SanitizeUtf8("ok\xE2\x82"), "ok\xEF\xBF\xBD");
    EXPECT_EQ(SanitizeUtf8("a\xC0\xAFz"), "a\xEF\xBF\xBD\xEF\xBF\xBDz");
    EXPECT_EQ(SanitizeUtf8("ab\x80" "cd\xF0\x9F\x98\x80"), "ab\xEF\xBF\xBD" "cd\xF0\x9F\x98\x80");
    // A sequence cut short inside a JSON string becomes a single replacement.
    auto cut = ParseJson("{\"k\":\"\xE2\x82\"}");
    ASSERT_TRUE(cut);
    EXPECT_EQ((*cut)["k"], "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace core
