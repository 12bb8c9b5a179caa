// The GLB monitor commands end to end: the built plug-in against the
// sandbox's DNS Services API.
#include <filesystem>
#include <fstream>

#include "instance_fixture.h"

namespace e2e {
namespace {

using nlohmann::json;

class GLBMonitorsE2ETest : public InstanceTest {
protected:
    GLBMonitorsE2ETest() : InstanceTest("glb-dns") {}
};

// Each monitor type gets one create built only from flags: TCP, then HTTP, then HTTPS. A fourth
// create then runs without JSON output so the plain-text form can be checked.
TEST_F(GLBMonitorsE2ETest, CreatesFromFlagsForEachType) {
    const json tcp = Json({"glb-monitor-create", "--name", "tcp", "--type", "TCP", "--port", "22"});
    EXPECT_EQ(tcp["type"], "TCP");
    EXPECT_EQ(tcp["port"], 22);
    // Neither the interval nor the retries value is on the command line. The test reads retries
    // from the POST body, which shows the default is sent by the plug-in and is not only filled in
    // by the service's reply.
    EXPECT_EQ(tcp["interval"], 60);  // the flag defaults
    EXPECT_EQ(LastBody("POST")["retries"], 2);

    const json http = Json({"glb-monitor-create", "--name", "http", "--type", "HTTP", "--path", "/h",
                              "--expected-codes", "2xx", "--headers", "Host=a.example,b.example", "--headers",
                              "X-App=1", "--allow-insecure", "off"});
    // Each --headers flag gives one entry. "=" splits the header's name from its value. A comma
    // inside the value splits it into a list, so "Host=a.example,b.example" becomes Host with two
    // values.
    EXPECT_EQ(http["headers"], json::parse(R"([{"name":"Host","value":["a.example","b.example"]},
                                              {"name":"X-App","value":["1"]}])"));
    // The words "off" and "on" given to --allow-insecure come back as the booleans false and true.
    EXPECT_EQ(http["allow_insecure"], false);
    EXPECT_EQ(http["expected_codes"], "2xx");

    const json https = Json({"glb-monitor-create", "--name", "https", "--type", "HTTPS", "--expected-codes", "200",
                               "--allow-insecure", "on", "--method", "HEAD"});
    EXPECT_EQ(https["allow_insecure"], true);
    EXPECT_EQ(https["method"], "HEAD");

    // Without JSON output: progress, OK and the detail table.
    const RunResult shown = Dns({"glb-monitor-create", "--name", "t2", "--type", "HTTPS", "--expected-codes", "200"});
    // This run has no --output json, so standard output must hold the progress line naming the
    // fixture's instance and a detail table. For an HTTPS monitor the test expects that table to
    // carry the "Don't Validate Certificate" label.
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("Creating a GLB monitor for service instance 'glb-dns' ..."), std::string::npos);
    EXPECT_NE(shown.out.find("Don't Validate Certificate"), std::string::npos) << shown.out;
}

TEST_F(GLBMonitorsE2ETest, CreatesFromJsonInlineAndFromAFileOverTheFlags) {
    // Both --name/--type and --json are given. Keys that the JSON names win over the flags: the
    // name "json" and the type TCP. A flag the JSON leaves out, here --timeout 3, is still
    // applied.
    const json inline_json = Json({"glb-monitor-create", "--name", "flag", "--type", "HTTP", "--timeout", "3",
                                     "--json", R"({"name":"json","type":"TCP","port":2222})"});
    EXPECT_EQ(inline_json["name"], "json");
    EXPECT_EQ(inline_json["type"], "TCP");
    EXPECT_EQ(inline_json["timeout"], 3);  // a flag the JSON does not name

    // The file sits under the fixture's config home. The "@" before its path makes --json read the
    // file, where plain text would be taken as JSON itself.
    const std::string file = config_home() + "/monitor.json";
    std::ofstream(file) << R"({"name": "from-file", "type": "HTTPS", "expected_codes": "2xx",
                               "headers": [{"name": "Host", "value": ["x"]}]})";
    const json from_file = Json({"glb-monitor-create", "--json", "@" + file});
    EXPECT_EQ(from_file["name"], "from-file");
    EXPECT_EQ(from_file["headers"][0]["name"], "Host");

    // Clearing the log here makes the zero POST count at the end cover only the two failing runs
    // below.
    ClearRequestLog();
    // A path that does not exist fails with status 1, and the error names the file.
    const RunResult missing = Dns({"glb-monitor-create", "--json", "@" + config_home() + "/none.json"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.json"), std::string::npos) << missing.err;
    // "port" given as a JSON string where a number is wanted is refused, and the message quotes
    // the key.
    const RunResult wrong = Dns({"glb-monitor-create", "--json", R"({"name":"m","port":"80"})"});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.err.find("\"port\""), std::string::npos) << wrong.err;
    // No POST went out, so both the file error and the type error were caught before any request
    // reached the service.
    EXPECT_EQ(Count("POST"), 0);
}

// Every usage error must exit with status 1 and show its own message on standard error. The
// messages are matched as substrings, so only their telling part is listed.
TEST_F(GLBMonitorsE2ETest, UsageErrorsShowTheHelpAndSendNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The cases, in order: a missing name; a lower-case type (the type is case-sensitive); a
    // non-numeric port; HTTP without --expected-codes; an allow-insecure value outside on/off; and
    // a header with no "=", which gets an example of the right form.
    for (const auto& c : std::vector<Case>{
             {{"glb-monitor-create", "--type", "TCP"}, "'name' is required."},
             {{"glb-monitor-create", "--name", "m", "--type", "tcp"}, "is not valid for \"type\""},
             {{"glb-monitor-create", "--name", "m", "--type", "TCP", "--port", "http"}, "\"http\" is not valid for \"port\""},
             {{"glb-monitor-create", "--name", "m", "--type", "HTTP", "--path", "/"}, "Invalid expected codes"},
             {{"glb-monitor-create", "--name", "m", "--type", "HTTPS", "--expected-codes", "200", "--allow-insecure",
               "maybe"},
              "is not valid for \"allow-insecure\""},
             {{"glb-monitor-create", "--name", "m", "--type", "HTTPS", "--expected-codes", "200", "--headers", "Host"},
              "Eg: '--headers Host=example.com' '--headers X-App-ID=abc123'"},
         }) {
        const RunResult r = Dns(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // The first case runs again to look at standard output. After a usage error the command's help
    // is printed there, so the command name shows up.
    const RunResult usage = Dns({"glb-monitor-create", "--type", "TCP"});
    EXPECT_NE(usage.out.find("glb-monitor-create"), std::string::npos) << usage.out;  // the help follows
    EXPECT_EQ(Count("POST"), 0);
}

// A JSON file that never ends is refused once the bound is passed, not read
// until memory runs out; the same in JSON mode.
TEST_F(GLBMonitorsE2ETest, AnEndlessJSONFileFailsAtOnce) {
    // /dev/zero never ends, so only the size bound can stop the read. The same file is tried with
    // and without --output json to show the bound holds in both modes.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"glb-monitor-create", "--json", "@/dev/zero"},
          std::vector<std::string>{"glb-monitor-create", "--json", "@/dev/zero", "--output", "json"}}) {
        const RunResult r = Dns(args);
        EXPECT_EQ(r.status, 1);
        // Standard error must match exactly: "FAILED", the path and the 16 MiB limit, then a blank
        // line. Standard output stays empty even in JSON mode.
        EXPECT_EQ(r.err, "FAILED\n/dev/zero is larger than 16 MiB\n\n");
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(Count("POST"), 0);
}

TEST_F(GLBMonitorsE2ETest, UpdateByFlagsKeepsEveryFieldNotGiven) {
    // The create sets nearly every field, so any field the update dropped or reset would show up
    // as a difference in the PUT body.
    const json created = Json({"glb-monitor-create", "--name", "web", "--type", "HTTPS", "--path", "/health",
                                 "--description", "front", "--expected-body", "alive", "--expected-codes", "200",
                                 "--allow-insecure", "on", "--port", "8443", "--headers", "A=1", "--headers", "B=2"});
    const std::string id = created["id"];
    json expected = created;
    // id, created_on and modified_on are set by the service. They are taken out of the expected
    // body because the PUT must not carry them back.
    for (const char* owned : {"id", "created_on", "modified_on"}) expected.erase(owned);

    // After this clear, LastBody("PUT") can only return this update's request.
    ClearRequestLog();
    const RunResult r = Dns({"glb-monitor-update", id, "--retries", "3", "--output", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    expected["retries"] = 3;
    EXPECT_EQ(LastBody("PUT"), expected);  // the whole record, only retries changed
    const json updated = json::parse(r.out);
    EXPECT_EQ(updated["description"], "front");
    EXPECT_EQ(updated["path"], "/health");
    EXPECT_EQ(updated["expected_body"], "alive");

    // The value "none" removes header A and leaves B untouched. A single entry can be dropped from
    // the list without restating the others.
    const RunResult removal = Dns({"glb-monitor-update", id, "--headers", "A=none", "--output", "json"});
    ASSERT_EQ(removal.status, 0) << removal.err;
    EXPECT_EQ(json::parse(removal.out)["headers"], json::parse(R"([{"name":"B","value":["2"]}])"));
}

TEST_F(GLBMonitorsE2ETest, UpdateByJsonReplacesWholeLists) {
    // The monitor starts with headers A and B so the update can show whether lists merge or get
    // replaced.
    const json created = Json({"glb-monitor-create", "--name", "web", "--type", "HTTP", "--expected-codes", "200",
                                 "--headers", "A=1", "--headers", "B=2"});
    // Under --json the "headers" array replaces the whole list, leaving only C with A and B gone.
    // The --name flag is ignored, so the name stays "web".
    const RunResult r = Dns({"glb-monitor-update", created["id"], "--name", "ignored", "--json",
                             R"({"headers":[{"name":"C","value":["3"]}],"interval":90})", "--output", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const json updated = json::parse(r.out);
    EXPECT_EQ(updated["headers"], json::parse(R"([{"name":"C","value":["3"]}])"));
    EXPECT_EQ(updated["interval"], 90);
    EXPECT_EQ(updated["name"], "web");
}

TEST_F(GLBMonitorsE2ETest, ShowAndList) {
    // With no monitors, text mode prints a message and JSON mode prints an empty array rather than
    // nothing.
    const RunResult none = Dns({"glb-monitors"});
    ASSERT_EQ(none.status, 0) << none.err;
    EXPECT_NE(none.out.find("No GLB monitor was created in the instance."), std::string::npos) << none.out;
    const RunResult none_json = Dns({"glb-monitors", "--output", "json"});
    ASSERT_EQ(none_json.status, 0);
    EXPECT_EQ(json::parse(none_json.out), json::array());

    // After two creates the table must have an Interval column and monitor a's id, and the JSON
    // list must hold exactly two items.
    const json a = Json({"glb-monitor-create", "--name", "a", "--type", "TCP", "--port", "22"});
    Json({"glb-monitor-create", "--name", "b", "--type", "TCP", "--port", "23"});
    const RunResult table = Dns({"glb-monitors"});
    ASSERT_EQ(table.status, 0);
    EXPECT_NE(table.out.find("Interval"), std::string::npos);
    EXPECT_NE(table.out.find(a["id"].get<std::string>()), std::string::npos);
    const RunResult listed = Dns({"glb-monitors", "--output", "json"});
    EXPECT_EQ(json::parse(listed.out).size(), 2u);

    const RunResult shown = Dns({"glb-monitor", a["id"]});
    ASSERT_EQ(shown.status, 0);
    EXPECT_NE(shown.out.find("Getting GLB monitor '" + a["id"].get<std::string>() + "'"), std::string::npos);
    // A TCP monitor has no expected codes, so its detail view leaves out that row.
    EXPECT_EQ(shown.out.find("Expected Codes"), std::string::npos);  // a TCP monitor
}

TEST_F(GLBMonitorsE2ETest, DeleteAsksUnlessForcedAndUnknownIdsFail) {
    const std::string id = Json({"glb-monitor-create", "--name", "a", "--type", "TCP", "--port", "22"})["id"];
    ClearRequestLog();
    // Answering "n" on standard input leaves the monitor in place and sends no DELETE. Answering
    // "y" sends exactly one.
    const RunResult no = Dns({"glb-monitor-delete", id}, "n\n");
    EXPECT_EQ(no.status, 0);
    EXPECT_EQ(Count("DELETE"), 0);
    const RunResult yes = Dns({"glb-monitor-delete", id}, "y\n");
    EXPECT_EQ(yes.status, 0) << yes.err;
    EXPECT_EQ(Count("DELETE"), 1);

    const std::string other = Json({"glb-monitor-create", "--name", "b", "--type", "TCP", "--port", "22"})["id"];
    // With -f there is no question, so "Really" never appears, and the DELETE count goes up to
    // two.
    const RunResult forced = Dns({"glb-monitor-delete", other, "-f"});
    EXPECT_EQ(forced.status, 0);
    EXPECT_EQ(forced.out.find("Really"), std::string::npos);
    EXPECT_EQ(Count("DELETE"), 2);

    ClearRequestLog();
    // id was deleted above, so showing, updating and deleting it must all fail with "FAILED" and
    // status 1.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"glb-monitor", id},
                                                std::vector<std::string>{"glb-monitor-update", id, "--retries", "3"},
                                                std::vector<std::string>{"glb-monitor-delete", id, "-f"}}) {
        const RunResult r = Dns(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("FAILED"), std::string::npos);
    }
    // Update and delete both look the monitor up first. Once that get fails, neither a PUT nor a
    // DELETE follows.
    EXPECT_EQ(Count("PUT") + Count("DELETE"), 0);  // nothing after the failed get
}

}  // namespace
}  // namespace e2e
