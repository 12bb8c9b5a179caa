// The resource record commands end to end: the built plug-in against the
// sandbox's DNS Services API.
#include <fstream>

#include "instance_fixture.h"

namespace e2e {
namespace {

using nlohmann::json;

// Fixture for the record CRUD commands on instance "records-dns". It adds the API path of the
// zone's records and a way to write input files into the configuration home.
class RecordsE2ETest : public InstanceTest {
protected:
    RecordsE2ETest() : InstanceTest("records-dns", "example.com") {}

    // This is the path the sandbox logs for record requests, so tests can compare it with the
    // "path" of logged requests.
    std::string RecordsPath() const { return "/v1/instances/" + guid_ + "/dnszones/" + zone_ + "/resource_records"; }

    // WriteFile returns the full path. Callers put "@" before it to pass the file's contents to
    // -r.
    std::string WriteFile(const std::string& name, const std::string& text) const {
        const std::string path = config_home() + "/" + name;
        // The temporary ofstream is destroyed at the end of this statement, so the file is flushed
        // and closed before the path is returned.
        std::ofstream(path) << text;
        return path;
    }

};

// One create case. Every input starts with "--type X --name Y", so input[1] is the type and
// input[3] the name, which the test relies on.
struct CreateCase {
    std::vector<std::string> input;  // flags, or the JSON document
    json rdata;                      // as the service keeps it
};

// One record of every type, each under a name of its own.
std::vector<CreateCase> FlagCases() {
    // Covers the seven types the type check accepts, each under its own name so they never collide
    // in one zone.
    return {
        {{"--type", "A", "--name", "a1", "--ipv4", "10.0.0.1"}, {{"ip", "10.0.0.1"}}},
        {{"--type", "AAAA", "--name", "aaaa1", "--ipv6", "2001:db8::1"}, {{"ip", "2001:db8::1"}}},
        {{"--type", "CNAME", "--name", "cname1", "--cname", "www.example.com"}, {{"cname", "www.example.com"}}},
        {{"--type", "PTR", "--name", "ptr1", "--ptrdname", "a1.example.com"}, {{"ptrdname", "a1.example.com"}}},
        {{"--type", "TXT", "--name", "txt1", "--text", "v=spf1 -all"}, {{"text", "v=spf1 -all"}}},
        {{"--type", "MX", "--name", "mx1", "--exchange", "mail.example.com", "--preference", "10"},
         {{"exchange", "mail.example.com"}, {"preference", 10}}},
        {{"--type", "SRV", "--name", "srv1", "--service", "_sip", "--protocol", "udp", "--priority", "10", "--weight",
          "5", "--port", "5060", "--target", "sip.example.com"},
         {{"port", 5060}, {"priority", 10}, {"target", "sip.example.com"}, {"weight", 5}}},
    };
}

// Creates one record of each type from flags, then lists the page to check how each type is shown.
TEST_F(RecordsE2ETest, CreatesEveryTypeFromFlags) {
    for (const auto& c : FlagCases()) {
        // Each run is: the command and zone, then the case's flags, then "--output json".
        std::vector<std::string> args = {"resource-record-create", zone_};
        args.insert(args.end(), c.input.begin(), c.input.end());
        args.insert(args.end(), {"--output", "json"});
        RunResult run = Dns(args);
        // ASSERT stops at the first type that fails, so the JSON parse below never sees an error
        // message.
        ASSERT_EQ(run.status, 0) << c.input[1] << ": " << run.err;
        const json record = json::parse(run.out);  // exactly one document
        EXPECT_EQ(record["type"], c.input[1]);
        EXPECT_EQ(record["rdata"], c.rdata) << c.input[1];
        // No --ttl was given, and 900 is what comes back.
        EXPECT_EQ(record["ttl"], 900) << c.input[1];
        // The relative name comes back fully qualified, e.g. "a1" becomes "a1.example.com".
        EXPECT_EQ(record["name"], c.input[3] + ".example.com");
        // Each iteration sends one POST, so the last POST is this case's request. Its body is
        // logged as a string and parsed here.
        const json sent = json::parse(Requests("POST").back()["body"].get<std::string>());
        // Only SRV puts "service" in the request body; the SRV rdata above shows that service and
        // protocol are not part of rdata.
        EXPECT_EQ(sent.contains("service"), c.input[1] == "SRV") << sent.dump();
    }

    // The page shows each type's content in its own form.
    RunResult table = Dns({"resource-records", zone_});
    // The listing starts with the progress line and OK.
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out.rfind("Listing resource records in zone '" + zone_ +
                                  "' for service instance 'records-dns' ...\nOK\n",
                              0),
              0u)
        << table.out;
    // MX content is shown as "preference exchange" and SRV content as "priority weight port
    // target". The last three strings are rows of the paging summary.
    for (const char* content : {"10.0.0.1", "2001:db8::1", "a1.example.com", "v=spf1 -all", "10 mail.example.com",
                                "10 5 5060 sip.example.com", "Count", "TotalCount", "Per_Page"}) {
        EXPECT_NE(table.out.find(content), std::string::npos) << content << "\n" << table.out;
    }
    const json page = json::parse(Dns({"resource-records", zone_, "--output", "json"}).out);
    // The seven flag-made records are all there, and the total agrees.
    EXPECT_EQ(page["resource_records"].size(), 7u);
    EXPECT_EQ(page["totalCount"], 7);
}

// Creates the same seven types from a JSON document given inline and from a file, then checks how
// JSON and flags combine.
TEST_F(RecordsE2ETest, CreatesEveryTypeFromJSONInlineAndFromAFile) {
    const std::vector<json> documents = {
        {{"type", "A"}, {"name", "a2"}, {"rdata", {{"ip", "10.0.0.2"}}}},
        {{"type", "AAAA"}, {"name", "aaaa2"}, {"rdata", {{"ip", "2001:db8::2"}}}},
        {{"type", "CNAME"}, {"name", "cname2"}, {"rdata", {{"cname", "www.example.com"}}}},
        {{"type", "PTR"}, {"name", "ptr2"}, {"rdata", {{"ptrdname", "a2.example.com"}}}},
        {{"type", "TXT"}, {"name", "txt2"}, {"rdata", {{"text", "hello world"}}}},
        {{"type", "MX"}, {"name", "mx2"}, {"ttl", 3600}, {"rdata", {{"exchange", "mx.example.com"}, {"preference", 20}}}},
        {{"type", "SRV"},
         {"name", "srv2"},
         {"service", "_ldap"},
         {"protocol", "tcp"},
         {"rdata", {{"priority", 1}, {"weight", 2}, {"port", 389}, {"target", "ldap.example.com"}}}},
    };
    // n numbers the files, so each of the seven file runs gets its own file.
    int n = 0;
    // doc is a copy, so changing its name does not touch documents.
    for (json doc : documents) {
        for (bool from_file : {false, true}) {
            // On the inline pass nothing is appended (e.g. "a2"), and on the file pass "f" is
            // (e.g. "a2f"). The two creates therefore never share a name.
            doc["name"] = doc["name"].get<std::string>() + (from_file ? "f" : "");
            // dump(2) spreads the document over several lines, so multi-line input is covered in
            // both forms.
            const std::string text = doc.dump(2);
            const std::string value = from_file ? "@" + WriteFile("record" + std::to_string(n++) + ".json", text) : text;
            RunResult run = Dns({"resource-record-create", zone_, "-r", value, "--output", "json"});
            ASSERT_EQ(run.status, 0) << value << ": " << run.err;
            const json record = json::parse(run.out);
            EXPECT_EQ(record["type"], doc["type"]);
            EXPECT_EQ(record["rdata"], doc["rdata"]) << value;
            // Only the MX document gives a TTL, so it expects 3600 and the rest expect 900.
            EXPECT_EQ(record["ttl"], doc.value("ttl", 900));
        }
    }

    // JSON keys win over flags, and the value flags are ignored.
    RunResult mixed = Dns({"resource-record-create", zone_, "--type", "TXT", "--name", "flag", "--ttl", "60",
                           "--ipv4", "10.9.9.9", "-r", R"({"type":"A","name":"mixed","rdata":{"ip":"10.0.0.3"}})",
                           "--output", "json"});
    ASSERT_EQ(mixed.status, 0) << mixed.err;
    const json record = json::parse(mixed.out);
    EXPECT_EQ(record["name"], "mixed.example.com");
    EXPECT_EQ(record["ttl"], 60);
    EXPECT_EQ(record["rdata"], json({{"ip", "10.0.0.3"}}));
}

// Covers JSON input that fails to parse, fails to decode or cannot be read. All of it is refused
// before any POST.
TEST_F(RecordsE2ETest, BadJSONInputIsRefusedBeforeAnyChange) {
    const struct {
        std::string value;
        std::string message;
        bool help;
    } cases[] = {
        {"{\"type\":", "FAILED\nUnable to parse JSON\n", true},
        {R"({"type":"A","name":"x"})", "FAILED\nunexpected end of JSON input\n", false},
        {R"({"type":"A","name":"x","ttl":"900","rdata":{"ip":"10.0.0.1"}})",
         "FAILED\njson: cannot read string into field \"ttl\" of type int64\n", false},
        {R"({"type":"MX","name":"x","rdata":{"exchange":"m","preference":"10"}})",
         "FAILED\njson: cannot read string into field \"preference\" of type int64\n", false},
        {"@" + config_home() + "/missing.json", "FAILED\nopen " + config_home() + "/missing.json: ", false},
        // A device that never ends is refused once 16 MiB have come.
        {"@/dev/zero", "FAILED\n/dev/zero is larger than 16 MiB\n", false},
    };
    // Each case runs as a create with -r and nothing else.
    for (const auto& c : cases) {
        RunResult run = Dns({"resource-record-create", zone_, "-r", c.value});
        EXPECT_EQ(run.status, 1) << c.value;
        // rfind at position 0 is a prefix test. The missing-file message only fixes its start,
        // because the system's error text follows it.
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << c.value << "\n" << run.err;
        // Only the input that is not valid JSON at all is followed by the usage text.
        EXPECT_EQ(run.out.find("USAGE:") != std::string::npos, c.help) << c.value << "\n" << run.out;
    }
    // None of the cases reached the service.
    EXPECT_TRUE(Requests("POST").empty());
}

// Each refused case fixes one more field than the one before, so the messages show which check
// runs first. For example, the SRV case with a bad port but no service reports the missing
// service.
TEST_F(RecordsE2ETest, TTLRulesAndPerTypeChecksInTheirOrder) {
    // z is a plain copy of the zone, used to build every argument list below.
    const std::string z = zone_;
    const struct {
        std::vector<std::string> args;
        std::string message;
    } refused[] = {
        {{"--type", "A", "--name", "t", "--ipv4", "10.0.0.1", "--ttl", "100"},
         "Incorrect Usage. The value \"100\" is not valid for \"ttl\". "},
        {{"--type", "a", "--name", "t", "--ipv4", "10.0.0.1"},
         "Incorrect Usage. The value \"a\" is not valid for \"type\". Valid values for \"type\" are \"A\", \"AAAA\", "
         "\"CNAME\", \"PTR\", \"TXT\", \"MX\", \"SRV\"."},
        {{"--type", "MX", "--name", "m"}, "Incorrect Usage. 'exchange' is required."},
        {{"--type", "MX", "--name", "m", "--exchange", "mail"}, "Incorrect Usage. 'preference' is required."},
        {{"--type", "MX", "--name", "m", "--exchange", "mail", "--preference", "-1"},
         "Incorrect Usage. The value \"-1\" is not valid for \"preference\". "},
        {{"--type", "MX", "--name", "m", "--exchange", "mail", "--preference", "ten"},
         "Incorrect Usage. The value \"ten\" is not valid for \"preference\". "},
        {{"--type", "SRV", "--name", "s", "--protocol", "udp", "--target", "t", "--port", "x", "--weight", "1",
          "--priority", "1"},
         "Incorrect Usage. 'service' is required."},
        {{"--type", "SRV", "--name", "s", "--service", "_sip", "--target", "t"},
         "Incorrect Usage. 'protocol' is required."},
        {{"--type", "SRV", "--name", "s", "--service", "_sip", "--protocol", "udp", "--port", "1"},
         "Incorrect Usage. 'target' is required."},
        {{"--type", "SRV", "--name", "s", "--service", "_sip", "--protocol", "udp", "--target", "t"},
         "Incorrect Usage. 'port' is required."},
        {{"--type", "SRV", "--name", "s", "--service", "_sip", "--protocol", "udp", "--target", "t", "--port", "p"},
         "Incorrect Usage. The value \"p\" is not valid for \"port\". "},
        {{"--type", "SRV", "--name", "s", "--service", "_sip", "--protocol", "udp", "--target", "t", "--port", "1",
          "--weight", "w", "--priority", "x"},
         "Incorrect Usage. The value \"w\" is not valid for \"weight\". "},
        {{"--type", "SRV", "--name", "s", "--service", "_sip", "--protocol", "udp", "--target", "t", "--port", "1",
          "--weight", "2"},
         "Incorrect Usage. 'priority' is required."},
        {{"--type", "SRV", "--name", "s", "--service", "_sip", "--protocol", "udp", "--target", "t", "--port", "1",
          "--weight", "2", "--priority", "4294967296"},
         "Incorrect Usage. The value \"4294967296\" is not valid for \"priority\". "},
        {{"--type", "TXT", "--text", "x"}, "Resource record name can not be empty."},
    };
    // Each case is a create with the case's flags and no --output.
    for (const auto& c : refused) {
        std::vector<std::string> args = {"resource-record-create", z};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult run = Dns(args);
        EXPECT_EQ(run.status, 1) << c.message;
        // The error is FAILED, the message, and a blank line, with nothing else.
        EXPECT_EQ(run.err, "FAILED\n" + c.message + "\n\n") << c.message;
        // Usage errors are followed by the command's help.
        EXPECT_EQ(run.out.find("dns resource-record-create DNS_ZONE_ID") != std::string::npos,
                  c.message.rfind("Incorrect Usage.", 0) == 0)
            << c.message << "\n" << run.out;
    }
    // Every refusal happened before any POST.
    EXPECT_TRUE(Requests("POST").empty());

    // 60, 900 and 43200 are accepted TTLs, while 100 above is not. The name "ttl" plus the value
    // keeps the three records apart.
    for (const char* ttl : {"60", "900", "43200"}) {
        RunResult run = Dns({"resource-record-create", z, "--type", "TXT", "--name", std::string("ttl") + ttl, "--text",
                             "x", "--ttl", ttl, "--output", "json"});
        ASSERT_EQ(run.status, 0) << run.err;
        // stoi turns the TTL text into the number the JSON should hold.
        EXPECT_EQ(json::parse(run.out)["ttl"], std::stoi(ttl));
    }
}

// Updates a record by flags and by JSON, then checks the refused updates.
TEST_F(RecordsE2ETest, UpdateKeepsTheTTLUnlessGiven) {
    // The seeded record has TTL 3600, so keeping the TTL is visible.
    Records({{{"id", "A:keep"}, {"type", "A"}, {"name", "www"}, {"ttl", 3600}, {"rdata", {{"ip", "10.0.0.1"}}}}});

    // The id is given as "a:keep" for the seeded "A:keep". The update works, and the request path
    // below carries the id as typed.
    RunResult run = Dns({"resource-record-update", zone_, "a:keep", "--name", "www", "--ipv4", "10.0.0.9"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("Updating resource record 'a:keep' in zone '" + zone_ +
                                "' for service instance 'records-dns' ...\nOK\n",
                            0),
              0u)
        << run.out;
    EXPECT_NE(run.out.find("10.0.0.9"), std::string::npos) << run.out;
    // Only one PUT has been sent at this point.
    const json puts = Requests("PUT");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0]["path"], RecordsPath() + "/a:keep");
    // The body has name, ttl and rdata but no type. The TTL 3600 comes from the existing record,
    // since --ttl was not given.
    EXPECT_EQ(json::parse(puts[0]["body"].get<std::string>()),
              json({{"name", "www"}, {"ttl", 3600}, {"rdata", {{"ip", "10.0.0.9"}}}}));

    // A ttl in the JSON replaces the kept one.
    RunResult from_json =
        Dns({"resource-record-update", zone_, "A:keep", "-r", R"({"name":"www","ttl":300,"rdata":{"ip":"10.0.0.7"}})",
             "--output", "json"});
    ASSERT_EQ(from_json.status, 0) << from_json.err;
    const json record = json::parse(from_json.out);
    EXPECT_EQ(record["ttl"], 300);
    EXPECT_EQ(record["rdata"], json({{"ip", "10.0.0.7"}}));

    const struct {
        std::vector<std::string> args;
        std::string message;
    } refused[] = {
        {{"A:keep"}, "Incorrect Usage. 'ipv4' is required."},
        {{"A:keep", "--ipv4", "10.0.0.2"}, "Resource record name can not be empty."},
        {{"A:keep", "--name", "www", "--ipv4", "10.0.0.2", "--ttl", "61"},
         "Incorrect Usage. The value \"61\" is not valid for \"ttl\". "},
        {{"nocolon", "--name", "www"}, "Incorrect Usage. Invalid parameter. Invalid Resource record ID."},
        {{"NS:1", "--name", "www"}, "Incorrect Usage. Invalid parameter. Invalid Resource record ID."},
    };
    // Each refused case is an update with the case's arguments.
    for (const auto& c : refused) {
        std::vector<std::string> args = {"resource-record-update", zone_};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult bad = Dns(args);
        EXPECT_EQ(bad.status, 1) << c.message;
        EXPECT_EQ(bad.err, "FAILED\n" + c.message + "\n\n");
    }
    // Two PUTs were sent in this test, and none of them came from the refused cases.
    EXPECT_EQ(Requests("PUT").size(), 2u);
}

// For a PTR record only the TTL may change: the name and the rdata may not.
TEST_F(RecordsE2ETest, OnlyTheTTLOfAPTRRecordChanges) {
    Records({{{"id", "PTR:p1"}, {"type", "PTR"}, {"name", "ptr"}, {"rdata", {{"ptrdname", "www.example.com"}}}}});

    // Given only --ttl, the body carries ttl and nothing more.
    RunResult run = Dns({"resource-record-update", zone_, "ptr:p1", "--ttl", "300", "--output", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(json::parse(run.out)["ttl"], 300);
    const json puts = Requests("PUT");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(json::parse(puts[0]["body"].get<std::string>()), json({{"ttl", 300}}));

    // Adding either a name or rdata to the TTL change makes the whole update fail.
    for (const auto& extra : std::vector<std::vector<std::string>>{
             {"--name", "other"}, {"-r", R"({"rdata":{"ptrdname":"mail.example.com"}})"}}) {
        std::vector<std::string> args = {"resource-record-update", zone_, "PTR:p1", "--ttl", "600"};
        args.insert(args.end(), extra.begin(), extra.end());
        RunResult refused = Dns(args);
        EXPECT_EQ(refused.status, 1) << extra[0];
        EXPECT_EQ(refused.err, "FAILED\nPTR record's name and value can't be updated.\n\n") << extra[0];
    }
    // Still one PUT: both refused updates failed before sending anything.
    EXPECT_EQ(Requests("PUT").size(), 1u);
}

// Checks paging against 120 records: the offset and limit sent for a page, the counts shown, an
// empty page and out-of-range values.
TEST_F(RecordsE2ETest, PagesAskForTheirOffsetAndLimit) {
    json items = json::array();
    for (int i = 0; i < 120; ++i) {
        items.push_back({{"type", "A"}, {"name", "host" + std::to_string(i)}, {"rdata", {{"ip", "10.1.0." + std::to_string(i)}}}});
    }
    Records(items);

    // Page 3 at 50 per page asks for offset (3 - 1) * 50 = 100 and limit 50. Only records 100 to
    // 119 remain, so Count is 20.
    RunResult table = Dns({"resource-records", zone_, "--page", "3", "--per-page", "50"});
    ASSERT_EQ(table.status, 0) << table.err;
    json gets = Requests("GET");
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0]["path"], RecordsPath());
    // The query values are sent as strings.
    EXPECT_EQ(gets[0]["query"], json({{"offset", "100"}, {"limit", "50"}}));
    for (const char* row : {"Count        20", "TotalCount   120", "Page         3", "Per_Page     50"}) {
        EXPECT_NE(table.out.find(row), std::string::npos) << row << "\n" << table.out;
    }

    // Page 2 at 100 per page is offset 100, which again leaves 20 records.
    const json page = json::parse(Dns({"resource-records", zone_, "--page", "2", "--per-page", "100", "-o", "json"}).out);
    EXPECT_EQ(page["page"], 2);
    EXPECT_EQ(page["per_page"], 100);
    EXPECT_EQ(page["totalCount"], 120);
    EXPECT_EQ(page["resource_records"].size(), 20u);

    // Past the last record: an empty page.
    RunResult beyond = Dns({"resource-records", zone_, "--page", "9"});
    ASSERT_EQ(beyond.status, 0) << beyond.err;
    EXPECT_NE(beyond.out.find("OK\nNo resource record was created in the zone.\n"), std::string::npos);

    // The log is cleared so the check below sees only the refused runs.
    ClearRequestLog();
    const struct {
        std::vector<std::string> flags;
        std::string message;
    } refused[] = {
        {{"--per-page", "20"},
         "Incorrect Usage. Invalid parameter. 'per_page': Number of resource records per page. Min: 50. Max: 1000."},
        {{"--per-page", "1001"},
         "Incorrect Usage. Invalid parameter. 'per_page': Number of resource records per page. Min: 50. Max: 1000."},
        {{"--page", "-2"},
         "Incorrect Usage. Invalid parameter. 'page': Page number of paginated results. Min value is 1."},
    };
    // 20 and 1001 fall outside 50–1000, and -2 is below 1. Each is refused with the help.
    for (const auto& c : refused) {
        std::vector<std::string> args = {"resource-records", zone_};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        RunResult bad = Dns(args);
        EXPECT_EQ(bad.status, 1);
        EXPECT_EQ(bad.err, "FAILED\n" + c.message + "\n\n");
        EXPECT_NE(bad.out.find("dns resource-records DNS_ZONE_ID"), std::string::npos) << bad.out;
    }
    // No GET was sent, so these values are checked before the zone is asked for.
    EXPECT_TRUE(Requests("GET").empty());
}

// With no flags the page is 1 and per_page is 200, so the request asks for offset 0 and limit 200.
TEST_F(RecordsE2ETest, AnEmptyZone) {
    RunResult table = Dns({"resource-records", zone_});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out, "Listing resource records in zone '" + zone_ +
                             "' for service instance 'records-dns' ...\nOK\nNo resource record was created in the zone.\n");
    EXPECT_EQ(Requests("GET")[0]["query"], json({{"offset", "0"}, {"limit", "200"}}));

    RunResult as_json = Dns({"resource-records", zone_, "--output", "json"});
    ASSERT_EQ(as_json.status, 0) << as_json.err;
    // The JSON form of an empty zone keeps its paging fields and an empty array.
    EXPECT_EQ(json::parse(as_json.out),
              json({{"page", 1}, {"per_page", 200}, {"totalCount", 0}, {"resource_records", json::array()}}));
}

// Shows a record in table and JSON form, then deletes three records under different answers and
// checks the failures.
TEST_F(RecordsE2ETest, ShowAndDeleteARecord) {
    Records({{{"id", "MX:m1"}, {"type", "MX"}, {"name", "mail"}, {"rdata", {{"exchange", "mx.example.com"}, {"preference", 10}}}},
             {{"id", "A:d1"}, {"type", "A"}, {"name", "d1"}, {"rdata", {{"ip", "10.0.0.1"}}}},
             {{"id", "A:d2"}, {"type", "A"}, {"name", "d2"}, {"rdata", {{"ip", "10.0.0.2"}}}},
             {{"id", "A:d3"}, {"type", "A"}, {"name", "d3"}, {"rdata", {{"ip", "10.0.0.3"}}}}});

    RunResult shown = Dns({"resource-record", zone_, "MX:m1"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out.rfind("Getting resource record 'MX:m1' in zone '" + zone_ +
                                  "' for service instance 'records-dns' ...\nOK\n",
                              0),
              0u);
    // Each rdata field is printed on its own row, indented four spaces, under Content.
    for (const char* row : {"mail.example.com", "TTL", "Content", "    exchange", "mx.example.com", "    preference"}) {
        EXPECT_NE(shown.out.find(row), std::string::npos) << row << "\n" << shown.out;
    }
    const json record = json::parse(Dns({"resource-record", zone_, "MX:m1", "--output", "json"}).out);
    EXPECT_EQ(record["rdata"], json({{"exchange", "mx.example.com"}, {"preference", 10}}));

    // Three cases: "n" declines, "y" confirms, and -f skips the question and needs no answer.
    const struct {
        std::string id;
        std::string answer;
        bool force;
        bool deleted;
    } cases[] = {{"A:d1", "n\n", false, false}, {"A:d2", "y\n", false, true}, {"A:d3", "", true, true}};
    for (const auto& c : cases) {
        // Clearing the log per case keeps the DELETE count down to that case alone.
        ClearRequestLog();
        std::vector<std::string> args = {"resource-record-delete", zone_, c.id};
        if (c.force) args.push_back("-f");
        RunResult run = Dns(args, c.answer);
        ASSERT_EQ(run.status, 0) << c.id << ": " << run.err;
        const std::string question = "Really delete resource record '" + c.id + "' in zone '" + zone_ +
                                     "' for service instance 'records-dns'? [y/N]";
        // The question is printed exactly when -f is missing.
        EXPECT_EQ(run.out.find(question) != std::string::npos, !c.force) << run.out;
        EXPECT_EQ(run.out.find("Deleting resource record '" + c.id + "'") != std::string::npos, c.deleted);
        EXPECT_EQ(Requests("DELETE").size(), c.deleted ? 1u : 0u) << c.id;
        // After a deletion, showing the record fails with status 1. A declined one still shows.
        EXPECT_EQ(Dns({"resource-record", zone_, c.id}).status, c.deleted ? 1 : 0) << c.id;
    }

    // A record that does not exist fails before any question.
    RunResult missing = Dns({"resource-record-delete", zone_, "A:nope"}, "y\n");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "FAILED\nThe resource record 'A:nope' was not found.\n\n");
    EXPECT_EQ(missing.out.find("Really delete"), std::string::npos);

    RunResult no_colon = Dns({"resource-record", zone_, "record1"});
    EXPECT_EQ(no_colon.status, 1);
    EXPECT_EQ(no_colon.err, "FAILED\nIncorrect Usage. Invalid parameter. Invalid Resource record ID.\n\n");

    // A zone that does not exist is reported by its id.
    RunResult no_zone = Dns({"resource-records", "missing-zone"});
    EXPECT_EQ(no_zone.status, 1);
    EXPECT_EQ(no_zone.err, "FAILED\nThe DNS zone 'missing-zone' was not found.\n\n");
}

// Checks that record and zone ids with reserved characters are sent as a single encoded path
// segment.
TEST_F(RecordsE2ETest, IDsTravelAsOnePercentEncodedPathSegment) {
    const struct {
        std::string id;
        std::string segment;
    } cases[] = {
        {"A:a/b", "A:a%2Fb"},
        {"A:x?limit=1", "A:x%3Flimit=1"},
        {"A:h#f", "A:h%23f"},
        {"A:with space", "A:with%20space"},
        {"A:../../dnszones", "A:..%2F..%2Fdnszones"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case seeds a record with its own name and address.
        Records({{{"id", c.id}, {"type", "A"}, {"name", "enc" + std::to_string(n)}, {"rdata", {{"ip", "10.2.0." + std::to_string(n)}}}}});
        ++n;
        RunResult run = Dns({"resource-record", zone_, c.id, "--output", "json"});
        ASSERT_EQ(run.status, 0) << c.id << ": " << run.err;
        EXPECT_EQ(json::parse(run.out)["id"], c.id);
        const json gets = Requests("GET");
        ASSERT_EQ(gets.size(), 1u);
        // Exactly one GET, on the encoded segment under the zone's records path.
        EXPECT_EQ(gets[0]["path"], RecordsPath() + "/" + c.segment);

        RunResult deleted = Dns({"resource-record-delete", zone_, c.id, "-f"});
        ASSERT_EQ(deleted.status, 0) << c.id << ": " << deleted.err;
        // Delete uses the same encoded segment as show.
        EXPECT_EQ(Requests("DELETE")[0]["path"], RecordsPath() + "/" + c.segment);
        // The log is cleared so that index 0 above refers to the next case's request.
        ClearRequestLog();
    }

    // A zone id that is a dot segment stays one segment too.
    RunResult dots = Dns({"resource-records", ".."});
    EXPECT_EQ(dots.status, 1);
    EXPECT_EQ(Requests("GET")[0]["path"], "/v1/instances/" + guid_ + "/dnszones/%2E%2E/resource_records");
}

}  // namespace
}  // namespace e2e
