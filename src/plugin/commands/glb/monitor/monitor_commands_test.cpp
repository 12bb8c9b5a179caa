/*
 * Drives the five monitor commands through a command harness that records each HTTP request and
 * plays back canned responses, then compares sent bodies, printed output and errors. Create and
 * update go through CheckCases, a table where each line pairs arguments with an expected error
 * text, or with an empty text and the body the request must carry. Update lines are served the
 * fixed monitor kCurrent on their first GET, so every expected update body starts from
 * Unchanged(). The other tests cover JSON read from a file, a failed fetch before an update, and
 * list and show output.
 */
#include "plugin/commands/glb/monitor/monitor_commands.h"

#include <gtest/gtest.h>

#include <fstream>

#include "plugin/errors/errors.h"
#include "plugin/testsupport/command_harness.h"
#include "plugin/testsupport/send_cases.h"

namespace plugin::commands::glb::monitor {
namespace {

using nlohmann::json;
using testsupport::CommandHarness;

// The monitor every update line fetches: three headers in the order A, X, B, which the header
// removal cases depend on, plus the id and the two timestamps the service owns.
const json kCurrent = {
    {"id", "m1"}, {"name", "web"}, {"type", "HTTPS"}, {"description", "d"}, {"method", "GET"},
    {"path", "/health"}, {"port", 443}, {"interval", 60}, {"retries", 2}, {"timeout", 5},
    {"expected_codes", "200"}, {"expected_body", "ok"}, {"allow_insecure", true},
    {"headers", {{{"name", "A"}, {"value", {"1"}}}, {{"name", "X"}, {"value", {"2"}}}, {{"name", "B"}, {"value", {"3"}}}}},
    {"created_on", "2024-01-01"}, {"modified_on", "2024-01-02"}};

// What an update sends when no flag changes anything.
json Unchanged() {
    // Drops the three service-owned keys, which an update does not send back; every other key of
    // kCurrent is expected as fetched.
    json body = kCurrent;
    body.erase("id");
    body.erase("created_on");
    body.erase("modified_on");
    return body;
}
// Builds the headers array in the service's shape, so Headers({{"Host", {"a", "b"}}}) gives
// [{"name":"Host","value":["a","b"]}].
json Headers(std::initializer_list<std::pair<const char*, std::vector<std::string>>> list) {
    json out = json::array();
    for (const auto& [name, values] : list) out.push_back({{"name", name}, {"value", values}});
    return out;
}

using Expect = testsupport::SendCase;
using testsupport::With;

// Update lines fetch the current monitor first; create lines send at once.
void CheckCases(CommandHarness::Factory factory, const std::vector<Expect>& cases, bool fetchesFirst) {
    // Describes the harness replies and the expected write: the monitor served to the first GET
    // (none on create), the reply to the write, and its method and path; update writes target m1,
    // the id each update line passes.
    testsupport::CheckSends(factory, cases,
                            {fetchesFirst ? &kCurrent : nullptr, R"({"id":"m1","name":"web","type":"HTTP"})",
                             fetchesFirst ? "PUT" : "POST",
                             fetchesFirst ? "/instances/inst-guid/monitors/m1" : "/instances/inst-guid/monitors"});
}

// Create's error for a headers entry without "="; it is the example line of HeadersCreateUsage
// alone.
const std::string kHeadersExample = "Incorrect Usage. Eg: '--headers Host=example.com' '--headers X-App-ID=abc123'";

// Each failing line breaks one later check while earlier ones pass, which pins the order: name,
// type, type value, port, expected codes, allow-insecure, headers. The second line has a bad port
// too, yet reports the missing type.
TEST(GLBMonitorCreate, FlagsAreCheckedInOrderAndBecomeTheRecord) {
    // Create always sends interval 60, retries 2 and timeout 5, and these three texts as empty
    // strings, even when no option gives them.
    const json defaults = {{"interval", 60}, {"retries", 2}, {"timeout", 5},
                           {"description", ""}, {"path", ""}, {"expected_body", ""}};
    // Among the passing lines, "+22" is read as 22, allow-insecure off and on become false and
    // true, and a headers value splits at every "," while the name splits only at the first "=",
    // so X=v=w keeps the value v=w and a repeated Host stays two entries in the order given.
    CheckCases(NewGLBMonitorCreateCommand,
               {
                   {{"--type", "TCP"}, "Incorrect Usage. 'name' is required."},
                   {{"--name", "m", "--port", "x"}, "Incorrect Usage. 'type' is required."},
                   {{"--name", "m", "--type", "tcp"},
                    "Incorrect Usage. The value \"tcp\" is not valid for \"type\". Valid values for \"type\" are "
                    "\"HTTP\", \"HTTPS\", \"TCP\"."},
                   {{"--name", "m", "--type", "TCP", "--port", "8o", "--allow-insecure", "yes"},
                    "Incorrect Usage. The value \"8o\" is not valid for \"port\". "},
                   {{"--name", "m", "--type", "HTTP", "--path", "/", "--allow-insecure", "yes"},
                    "Invalid expected codes, Valid code are:200 201 202 203 204 205 206 207 208 226 2xx."},
                   {{"--name", "m", "--type", "HTTPS", "--expected-codes", "2xx", "--allow-insecure", "yes",
                     "--headers", "bad"},
                    "Incorrect Usage. The value \"yes\" is not valid for \"allow-insecure\". Valid values for "
                    "\"allow-insecure\" are \"on\", \"off\"."},
                   {{"--name", "m", "--type", "HTTPS", "--expected-codes", "2xx", "--headers", "Host=a",
                     "--headers", "bad"},
                    kHeadersExample},
                   {{"--name", "m", "--type", "TCP", "--port", "+22"},
                    "",
                    With(defaults, {{"name", "m"}, {"type", "TCP"}, {"port", 22}})},
                   {{"--name", "m", "--type", "HTTPS", "--path", "/h", "--expected-codes", "200", "--method", "HEAD",
                     "--allow-insecure", "off", "--headers", "Host=a,b", "--headers", "X=v=w", "--headers", "Host=c",
                     "--timeout", "9"},
                    "",
                    With(defaults, {{"name", "m"}, {"type", "HTTPS"}, {"path", "/h"}, {"expected_codes", "200"},
                                    {"method", "HEAD"}, {"allow_insecure", false}, {"timeout", 9},
                                    {"headers", Headers({{"Host", {"a", "b"}}, {"X", {"v=w"}}, {"Host", {"c"}}})}})},
                   {{"--name", "m", "--type", "HTTP", "--expected-codes", "2xx", "--allow-insecure", "on"},
                    "",
                    With(defaults, {{"name", "m"}, {"type", "HTTP"}, {"expected_codes", "2xx"}, {"allow_insecure", true}})},
                   // JSON keys replace flag values; flags outside the record and the checks are skipped.
                   {{"--name", "flag", "--type", "nonsense", "--port", "x", "--headers", "bad", "--json",
                     R"({"name":"json","type":"TCP","port":22,"description":"j"})"},
                    "",
                    With(defaults, {{"name", "json"}, {"type", "TCP"}, {"port", 22}, {"description", "j"}})},
                   {{"--json", R"({"name":"m","port":"22"})"},
                    "json: cannot read string into field \"port\" of type int64"},
                   {{"--json", R"({"name":"m","headers":{"name":"A"}})"},
                    "json: cannot read object into field \"headers\" of type []HealthcheckHeader"},
                   {{"--json", "{not json"}, "Unable to parse JSON"},
                   // "@" alone is no JSON input: the flag checks run.
                   {{"--json", "@"}, "Incorrect Usage. 'name' is required."},
               },
               false);
}

// The file gives no interval, yet the sent body holds 60, so defaults also apply to JSON input;
// with --output json the output is the service's reply alone.
TEST(GLBMonitorCreate, JsonFromAFile) {
    CommandHarness h;
    const std::string file = (std::filesystem::temp_directory_path() / "qm-monitor-create.json").string();
    std::ofstream(file) << R"({"name": "from-file", "type": "TCP", "port": 25})";
    h.http.PushJson(h.OnInstance("POST", "/monitors"), 200, R"({"id":"m9","name":"from-file","type":"TCP","port":25})");
    auto run = h.Run(NewGLBMonitorCreateCommand, {"--json", "@" + file, "--output", "json"});
    // Removed before the assertions, so a failing run still leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_FALSE(run.status) << run.status->message;
    EXPECT_EQ(h.Body(0)["name"], "from-file");
    EXPECT_EQ(h.Body(0)["interval"], 60);
    EXPECT_EQ(json::parse(run.out)["id"], "m9");  // the JSON document alone

    // A file that cannot be read fails before any request, and the message names its path.
    CommandHarness missing;
    auto failed = missing.Run(NewGLBMonitorCreateCommand, {"--json", "@/nonexistent/monitor.json"});
    ASSERT_TRUE(failed.status);
    EXPECT_NE(failed.status->message.find("/nonexistent/monitor.json"), std::string::npos) << failed.status->message;
    EXPECT_TRUE(missing.http.requests.empty());
}

// Update sends the fetched record back with only the changed fields replaced. Empty texts and a
// zero port count as not given, --type TCP leaves a given --expected-codes unapplied, and --type
// HTTP alone fails although the fetched monitor holds 200.
TEST(GLBMonitorUpdate, OnlyGivenFlagsChangeTheFetchedMonitor) {
    const std::string id = "m1";
    // Removal follows EditHeaders: X=none takes X out of A, X, B and moves B into its place,
    // giving A, B; A=none gives B, X. Y=1,2 starts a new list with the single unsplit value "1,2",
    // and Z=none then finds nothing.
    CheckCases(NewGLBMonitorUpdateCommand,
               {
                   // Every field not given keeps its value, description, path and expected body included.
                   {{id, "--retries", "3"}, "", With(Unchanged(), {{"retries", 3}})},
                   {{id, "--port", "0", "--name", ""}, "", Unchanged()},
                   {{id, "--description", "", "--path", "/new"}, "", With(Unchanged(), {{"description", ""}, {"path", "/new"}})},
                   {{id, "--type", "TCP", "--expected-codes", "2xx"}, "", With(Unchanged(), {{"type", "TCP"}})},
                   {{id, "--type", "HTTP"},
                    "Invalid expected codes, Valid code are:200 201 202 203 204 205 206 207 208 226 2xx."},
                   {{id, "--expected-codes", "2xx"}, "", With(Unchanged(), {{"expected_codes", "2xx"}})},
                   {{id, "--type", "udp"},
                    "Incorrect Usage. The value \"udp\" is not valid for \"type\". Valid values for \"type\" are "
                    "\"HTTP\", \"HTTPS\", \"TCP\"."},
                   {{id, "--interval", "1m"}, "Incorrect Usage. The value \"1m\" is not valid for \"interval\". "},
                   {{id, "--allow-insecure", "off", "--timeout", "7"}, "",
                    With(Unchanged(), {{"allow_insecure", false}, {"timeout", 7}})},
                   {{id, "--headers", "X=none"}, "", With(Unchanged(), {{"headers", Headers({{"A", {"1"}}, {"B", {"3"}}})}})},
                   {{id, "--headers", "A=none"}, "", With(Unchanged(), {{"headers", Headers({{"B", {"3"}}, {"X", {"2"}}})}})},
                   {{id, "--headers", "Y=1,2", "--headers", "Z=none"}, "",
                    With(Unchanged(), {{"headers", Headers({{"Y", {"1,2"}}})}})},
                   {{id, "--headers", "A=none", "--headers", "X=none", "--headers", "B=none"}, "",
                    With(Unchanged(), {{"headers", json::array()}})},
                   {{id, "--headers", "Y"},
                    "Incorrect Usage.      The HTTP request headers to send in the health check.If the value is set "
                    "to none, the header will be removed.\nEg: '--headers Host=example.com' '--headers X-App-ID=none'"},
                   // JSON: keys present replace, a list as a whole; the flags are ignored.
                   {{id, "--retries", "9", "--json", R"({"headers":[{"name":"N","value":["v"]}],"port":8443})"}, "",
                    With(Unchanged(), {{"headers", Headers({{"N", {"v"}}})}, {"port", 8443}})},
                   {{id, "--json", R"({"retries":"3"})"},
                    "json: cannot read string into field \"retries\" of type int64"},
               },
               true);
}

// A 404 on the fetch ends the update with the service's own message, and the request log shows no
// PUT followed.
TEST(GLBMonitorUpdate, UnknownIdSendsNothingAfterTheFailedGet) {
    CommandHarness h;
    h.http.PushJson(h.OnInstance("GET", "/monitors/nope"), 404, R"({"errors":[{"code":"not_found","message":"Monitor not found"}]})");
    auto run = h.Run(NewGLBMonitorUpdateCommand, {"nope", "--retries", "3"});
    ASSERT_TRUE(run.status);
    EXPECT_EQ(run.status->message, "Monitor not found");
    ASSERT_EQ(h.http.requests.size(), 1u);
    EXPECT_EQ(h.http.requests[0].method, "GET");
    EXPECT_EQ(h.Path(0), "/instances/inst-guid/monitors/nope");
}

// Under --output json the list is the service's monitors as returned, including one holding only
// an id.
TEST(GLBMonitors, ListAndShow) {
    CommandHarness two;
    two.http.PushJson(two.OnInstance("GET", "/monitors"), 200, R"({"monitors":[{"id":"m1","name":"web","type":"TCP","port":22},{"id":"m2"}]})");
    auto listed = two.Run(NewGLBMonitorsCommand, {"--output", "json"});
    ASSERT_FALSE(listed.status);
    EXPECT_EQ(json::parse(listed.out), json::parse(R"([{"id":"m1","name":"web","type":"TCP","port":22},{"id":"m2"}])"));

    // Show prints the getting message with the harness's instance name, and allow_insecure true
    // appears as Don't Validate Certificate.
    CommandHarness one;
    one.http.PushJson(one.OnInstance("GET", "/monitors/m1"), 200, kCurrent.dump());
    auto shown = one.Run(NewGLBMonitorCommand, {"m1"});
    ASSERT_FALSE(shown.status);
    EXPECT_NE(shown.out.find("Getting GLB monitor 'm1' for service instance 'prod-dns' ..."), std::string::npos)
        << shown.out;
    EXPECT_NE(shown.out.find("Don't Validate Certificate"), std::string::npos);

    // Show needs the monitor argument; without it the command fails as invalid usage.
    CommandHarness extra;
    auto refused = extra.Run(NewGLBMonitorCommand, {});
    ASSERT_TRUE(refused.status);
    EXPECT_TRUE(errors::IsInvalidUsage(*refused.status));
}

}  // namespace
}  // namespace plugin::commands::glb::monitor
