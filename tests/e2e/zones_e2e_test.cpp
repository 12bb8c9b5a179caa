// The zone commands end to end: the built plug-in against the sandbox's
// DNS Services API.
#include <cctype>

#include "instance_fixture.h"

namespace e2e {
namespace {

using nlohmann::json;

std::string ToLowerAscii(std::string text) {
    // The cast to unsigned char keeps bytes above 0x7F from reaching tolower as negative values,
    // which it does not accept.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

class ZonesE2ETest : public InstanceTest {
protected:
    // Only an instance, no zone, so each test starts without zones.
    ZonesE2ETest() : InstanceTest("zones-dns") {}

    json Zone(const std::string& id, const std::string& name, const std::string& description = "",
              const std::string& label = "") const {
        json zone = {{"instance_id", guid_}, {"name", name}, {"description", description}, {"label", label}};
        // With no id given, the sandbox assigns one.
        if (!id.empty()) zone["id"] = id;
        // Creates the zone directly in the sandbox, then clears the log so only the command's own
        // requests are seen.
        const json created = Preload({{"zones", {zone}}});
        ClearRequestLog();
        return created["zones"][0];
    }

    std::string ZonesPath() const { return "/v1/instances/" + guid_ + "/dnszones"; }
};

TEST_F(ZonesE2ETest, CreateShowListUpdateAndDeleteAZone) {
    RunResult created = Dns({"zone-create", "example.com", "-d", "web zone", "-l", "prod"});
    ASSERT_EQ(created.status, 0) << created.err;
    // rfind(…, 0) == 0 checks that the output starts with the progress line and OK.
    EXPECT_EQ(created.out.rfind("Creating zone 'example.com' for service instance 'zones-dns' ...\nOK\n", 0), 0u)
        << created.out;
    EXPECT_NE(created.out.find("web zone"), std::string::npos) << created.out;

    RunResult listed = Dns({"zones", "--output", "json"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    // Parsing the whole output fails if more than one document was printed.
    const json zones = json::parse(listed.out);  // exactly one document
    ASSERT_EQ(zones.size(), 1u) << listed.out;
    const std::string id = zones[0]["id"];
    EXPECT_EQ(zones[0]["description"], "web zone");

    RunResult table = Dns({"zones"});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out.rfind("Listing zones for service instance 'zones-dns' ...\nOK\n", 0), 0u) << table.out;
    EXPECT_NE(table.out.find(id), std::string::npos);
    EXPECT_NE(table.out.find("Status"), std::string::npos);

    RunResult shown = Dns({"zone", id});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out.rfind("Getting zone '" + id + "' for service instance 'zones-dns' ...\nOK\n", 0), 0u);
    for (const char* label : {"ID", "Name", "Description", "Label", "State", "Created On", "Modified On"}) {
        EXPECT_NE(shown.out.find(label), std::string::npos) << label << "\n" << shown.out;
    }

    // One option given: the other field keeps its value, in both directions.
    RunResult label_only = Dns({"zone-update", id, "-l", "blue", "--output", "json"});
    ASSERT_EQ(label_only.status, 0) << label_only.err;
    json zone = json::parse(label_only.out);
    EXPECT_EQ(zone["label"], "blue");
    EXPECT_EQ(zone["description"], "web zone");
    const json patch = Requests("").back();
    EXPECT_EQ(patch["method"], "PATCH");
    // Only the label is in the PATCH body; the description is not sent, yet it keeps its value.
    EXPECT_EQ(json::parse(patch["body"].get<std::string>()), json({{"label", "blue"}}));

    RunResult description_only = Dns({"zone-update", id, "-d", "mail zone"});
    ASSERT_EQ(description_only.status, 0) << description_only.err;
    EXPECT_EQ(description_only.out.rfind("Updating zone '" + id + "' for service instance 'zones-dns' ...\nOK\n", 0),
              0u);
    zone = json::parse(Dns({"zone", id, "--output", "json"}).out);
    EXPECT_EQ(zone["label"], "blue");
    EXPECT_EQ(zone["description"], "mail zone");

    RunResult deleted = Dns({"zone-delete", id, "-f"});
    ASSERT_EQ(deleted.status, 0) << deleted.err;
    EXPECT_EQ(deleted.out, "Deleting zone '" + id + "' for service instance 'zones-dns' ...\nOK\n");
    EXPECT_EQ(Dns({"zone", id}).status, 1);
}

TEST_F(ZonesE2ETest, WithoutZonesTheTableSaysSoAndJSONIsAnEmptyList) {
    RunResult table = Dns({"zones"});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out,
              "Listing zones for service instance 'zones-dns' ...\nOK\nNo zone was created in the instance.\n");

    // The format name is matched without regard to case.
    RunResult as_json = Dns({"zones", "--output", "JSON"});
    ASSERT_EQ(as_json.status, 0) << as_json.err;
    EXPECT_EQ(json::parse(as_json.out), json::array());
}

TEST_F(ZonesE2ETest, DeleteAsksAndAnswerDecides) {
    struct Case {
        const char* answer;
        std::vector<std::string> extra;
        bool deleted;
        bool asked;
    } cases[] = {
        {"n\n", {}, false, true},
        {"\n", {}, false, true},  // an empty answer is the default, no
        {"yes\n", {}, true, true},
        {"", {"--force"}, true, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own zone: del0.example.com to del3.example.com.
        const std::string name = "del" + std::to_string(n++) + ".example.com";
        const std::string id = Zone("", name)["id"];
        std::vector<std::string> args = {"zone-delete", id};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        RunResult run = Dns(args, c.answer);
        ASSERT_EQ(run.status, 0) << name << ": " << run.err;
        const std::string question = "Really delete zone '" + id + "' for service instance 'zones-dns' ? [y/N]";
        EXPECT_EQ(run.out.find(question) != std::string::npos, c.asked) << run.out;
        EXPECT_EQ(run.out.find("Deleting zone") != std::string::npos, c.deleted) << run.out;
        const json requests = Requests("");
        ASSERT_FALSE(requests.empty());
        // The zone is looked up before the question, so the first request is always a GET.
        EXPECT_EQ(requests[0]["method"], "GET");
        EXPECT_EQ(requests.back()["method"], c.deleted ? "DELETE" : "GET") << name;
        // The zone delete asks for no representation: no Accept header on the wire.
        for (const auto& header : requests.back()["headers"].items()) {
            // Only the DELETE's headers are checked; when nothing was deleted, the last request is
            // the GET.
            if (!c.deleted) break;
            // Header names are compared in lower case because HTTP header names are
            // case-insensitive.
            EXPECT_NE(ToLowerAscii(header.key()), "accept") << requests.back().dump();
        }
        ClearRequestLog();
    }
}

TEST_F(ZonesE2ETest, AZoneThatDoesNotExist) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"zone", "nope"}, {"zone-update", "nope", "-l", "x"}, {"zone-delete", "nope"}}) {
        // "y\n" is supplied, yet the lookup fails first, so no question is printed.
        RunResult run = Dns(args, "y\n");
        EXPECT_EQ(run.status, 1) << args[0];
        EXPECT_EQ(run.err, "FAILED\nThe DNS zone 'nope' was not found.\n\n") << args[0];
        EXPECT_EQ(run.out.find("Really delete"), std::string::npos) << args[0];
    }
}

TEST_F(ZonesE2ETest, UsageErrorsComeWithHelpAndSendNothing) {
    RunResult update = Dns({"zone-update", "z1"});
    EXPECT_EQ(update.status, 1);
    EXPECT_NE(update.err.find("FAILED\nIncorrect Usage. At least one zone update option should be given.\nOPTIONS:\n"
                              "-d, --description string    The text describing the purpose of a DNS zone.\n"
                              "-l, --label string          The label of a DNS zone.\n"),
              std::string::npos)
        << update.err;
    // The help goes to standard error and the usage line to standard output.
    EXPECT_NE(update.out.find("dns zone-update DNS_ZONE_ID"), std::string::npos) << update.out;

    RunResult missing = Dns({"zone"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Incorrect Usage. 'DNS_ZONE_ID' is required."), std::string::npos) << missing.err;
    RunResult extra = Dns({"zones", "extra"});
    EXPECT_EQ(extra.status, 1);
    EXPECT_NE(extra.err.find("Incorrect Usage. Unknown argument: extra"), std::string::npos) << extra.err;
    EXPECT_TRUE(Requests("").empty());

    // Without --instance and without a context instance nothing is asked of the service.
    RunResult no_instance = Run({"zone-create", "example.com"});
    EXPECT_EQ(no_instance.status, 1);
    EXPECT_NE(no_instance.err.find("Context instance is not set"), std::string::npos) << no_instance.err;
    EXPECT_TRUE(Requests("").empty());
}

// Whoever can write a zone's description (or a server) can put escape
// sequences in it: the table and the detail view show them escaped, the
// JSON document carries them as the JSON writer always has.
TEST_F(ZonesE2ETest, EscapeSequencesFromTheServiceShowEscaped) {
    const std::string title = "\x1b]0;pwned\x07";
    const std::string id = "zone-" + title;
    // The control bytes are placed in the id, the description and the label.
    Zone(id, "evil.example.com", "desc " + title, "label \xc2\x9b" "2J");

    const RunResult one = Dns({"zone", id});
    ASSERT_EQ(one.status, 0) << one.err;
    const RunResult list = Dns({"zones"});
    ASSERT_EQ(list.status, 0) << list.err;
    for (const RunResult* r : {&one, &list}) {
        EXPECT_EQ(r->out.find('\x1b'), std::string::npos) << r->out;
        // Terminal output writes the escape byte as the text \x1b, so no raw escape reaches the
        // terminal.
        EXPECT_NE(r->out.find("zone-\\x1b]0;pwned\\x07"), std::string::npos) << r->out;
    }
    EXPECT_NE(one.out.find("desc \\x1b]0;pwned\\x07   \n"), std::string::npos) << one.out;
    EXPECT_NE(one.out.find("label \\u009b2J   \n"), std::string::npos) << one.out;

    const RunResult document = Dns({"zone", id, "--output", "json"});
    ASSERT_EQ(document.status, 0) << document.err;
    EXPECT_NE(document.out.find("\"description\": \"desc \\u001b]0;pwned\\u0007\",\n"), std::string::npos)
        << document.out;
    EXPECT_NE(document.out.find("\"label\": \"label \xc2\x9b" "2J\""), std::string::npos) << document.out;
    // Parsing the document gives back the exact description.
    EXPECT_EQ(json::parse(document.out)["description"], "desc " + title);
}

TEST_F(ZonesE2ETest, ZoneIDsTravelAsOnePercentEncodedPathSegment) {
    struct Case {
        std::string id;
        std::string segment;
    } cases[] = {
        {"a/b", "a%2Fb"},
        {"x?y=1", "x%3Fy=1"},
        {"h#frag", "h%23frag"},
        {"with space", "with%20space"},
        {"..", "%2E%2E"},
    };
    for (const auto& c : cases) {
        // A zone with this id exists, so a request that reached anything
        // else would not find it.
        if (c.id != "..") Zone(c.id, "enc" + std::to_string(c.segment.size()) + ".example.com", "odd id");
        RunResult run = Dns({"zone", c.id, "--output", "json"});
        const json requests = Requests("");
        ASSERT_EQ(requests.size(), 1u) << c.id;
        // The id travels as one encoded segment after the zones path. "=" stays as it is; "/",
        // "?", "#", the space and the dots are encoded.
        EXPECT_EQ(requests[0]["path"], ZonesPath() + "/" + c.segment) << c.id;
        if (c.id == "..") {
            // No zone has the id "..", so the lookup fails; the path assertion shows it was not
            // taken as the parent path.
            EXPECT_EQ(run.status, 1);
        } else {
            ASSERT_EQ(run.status, 0) << c.id << ": " << run.err;
            EXPECT_EQ(json::parse(run.out)["id"], c.id);
        }
        ClearRequestLog();
    }
}

}  // namespace
}  // namespace e2e
