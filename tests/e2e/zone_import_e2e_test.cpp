// zone-import end to end: the built plug-in reading zone files into a zone of
// the sandbox, planning, applying in parallel and recovering from failures.
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "instance_fixture.h"
#include "zonefile/zone_file.h"

namespace e2e {
namespace {

using nlohmann::json;

class ZoneImportE2ETest : public InstanceTest {
protected:
    ZoneImportE2ETest() : InstanceTest("import-dns", "example.com") {}

    // Each call numbers its file from files_, so the first call writes zone-1.db and the second
    // zone-2.db under config_home(); files in one test never overwrite each other.
    std::string WriteFile(const std::string& text) const {
        const std::string path = config_home() + "/zone-" + std::to_string(++files_) + ".db";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the path is handed to a run.
        std::ofstream(path) << text;
        return path;
    }

    // `dns zone-import ZONE --file FILE ARGS... -i import-dns`.
    RunResult Import(const std::string& file, std::vector<std::string> args = {},
                     const std::string& input = {}) const {
        std::vector<std::string> line{"zone-import", zone_, "--file", file};
        line.insert(line.end(), args.begin(), args.end());
        return Dns(line, input);
    }

    // The zone's records as the sandbox holds them: "name TYPE ttl rdata".
    std::vector<std::string> ZoneRecords() const {
        std::vector<std::string> out;
        // Reads the whole sandbox state on each call, so the result shows what the service holds
        // rather than what the command reported.
        const json state = sandbox().Admin("GET", "/_sandbox/state");
        for (const auto& r : state["records"]) {
            // Only records whose "_zone" equals zone_ are kept; records of other zones are
            // skipped.
            if (r.value("_zone", "") != zone_) continue;
            // rdata is dumped as JSON, and nlohmann::json keeps object keys sorted, so MX always
            // reads {"exchange":…,"preference":10} whatever order the service stored.
            std::string line = r.value("name", "") + " " + r.value("type", "") + " " +
                               std::to_string(r.value("ttl", 0)) + " " + r["rdata"].dump();
            // SRV records get their service and protocol appended, for example "_sip.udp": the
            // service keeps its underscore and the protocol has none.
            if (r.contains("service")) line += " " + r.value("service", "") + "." + r.value("protocol", "");
            out.push_back(line);
        }
        // Sorted so that comparisons do not depend on the order in which the sandbox lists
        // records.
        std::sort(out.begin(), out.end());
        return out;
    }

    // How many record requests of each method the last runs sent.
    std::map<std::string, int> Changes() const {
        std::map<std::string, int> out;
        // Counts only writes to record paths since the last ClearRequestLog; GETs are left out, so
        // an empty map means the run changed nothing. For example, seven creations give {"POST",
        // 7}.
        for (const auto& r : RequestLog()) {
            if (r.value("path", "").find("/resource_records") == std::string::npos) continue;
            if (r.value("method", "") != "GET") ++out[r.value("method", "")];
        }
        return out;
    }

    // Mutable because WriteFile is const but must advance the counter.
    mutable int files_ = 0;
};

// Nine records, of which the SOA and NS are skipped and the other seven are created. Relative
// names resolve against $ORIGIN, while the PTR owner ends in a dot and is taken as written.
// Records without a TTL get $TTL 3600, and the SRV line's own 300 overrides it. The two TXT
// strings are joined into one text.
constexpr const char* kEveryType = R"($ORIGIN example.com.
$TTL 3600
@        IN SOA ns1 hostmaster 2024010101 7200 3600 1209600 300
@        IN NS  ns1
@        IN MX  10 mail
www      IN A   192.0.2.10
www      IN AAAA 2001:db8::10
ftp      IN CNAME www
10.2.0.192.in-addr.arpa.example.com. IN PTR www
@        IN TXT "v=spf1 mx" " -all"
_sip._udp 300 IN SRV 10 20 5060 sip
)";

TEST_F(ZoneImportE2ETest, ImportsIntoAnEmptyZoneAndASecondRunFindsNothingToDo) {
    const std::string file = WriteFile(kEveryType);
    // -f applies without asking; the zone starts empty, so every supported record is a creation.
    RunResult r = Import(file, {"-f"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("7 to create, 0 to update, 0 to delete, 0 unchanged, 2 skipped\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Applied 7 changes to zone 'example.com'\nOK\n"), std::string::npos) << r.out;
    // Stored names drop the trailing dot, and relative targets such as "mail" become
    // "mail.example.com".
    EXPECT_EQ(ZoneRecords(), (std::vector<std::string>{
                                 R"(10.2.0.192.in-addr.arpa.example.com PTR 3600 {"ptrdname":"www.example.com"})",
                                 R"(example.com MX 3600 {"exchange":"mail.example.com","preference":10})",
                                 R"(example.com SRV 300 {"port":5060,"priority":10,"target":"sip.example.com","weight":20} _sip.udp)",
                                 R"(example.com TXT 3600 {"text":"v=spf1 mx -all"})",
                                 R"(ftp.example.com CNAME 3600 {"cname":"www.example.com"})",
                                 R"(www.example.com A 3600 {"ip":"192.0.2.10"})",
                                 R"(www.example.com AAAA 3600 {"ip":"2001:db8::10"})",
                             }));
    // Only creations were sent: no PUT or DELETE touched the empty zone.
    EXPECT_EQ(Changes(), (std::map<std::string, int>{{"POST", 7}}));

    // Cleared so that the next Changes() sees only the second run's requests.
    ClearRequestLog();
    r = Import(file);  // no -f: nothing to ask about
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("0 to create, 0 to update, 0 to delete, 7 unchanged, 2 skipped\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Zone 'example.com' is already up to date."), std::string::npos) << r.out;
    EXPECT_TRUE(Changes().empty());
}

// The records written by zonefile::Write must read back as equal to the service's records, so a
// --delete-missing import finds nothing to create, update or delete.
TEST_F(ZoneImportE2ETest, AFileFromTheWriterOfTheZonesRecordsIsAlreadyUpToDate) {
    Records({{{"name", "www"}, {"type", "A"}, {"ttl", 300}, {"rdata", {{"ip", "192.0.2.1"}}}},
             {{"name", "@"}, {"type", "MX"}, {"ttl", 600}, {"rdata", {{"exchange", "mx.example.net"}, {"preference", 5}}}},
             {{"name", "example.com"}, {"type", "SRV"}, {"ttl", 900}, {"service", "_ldap"}, {"protocol", "tcp"},
              {"rdata", {{"priority", 1}, {"weight", 2}, {"port", 389}, {"target", "ldap.example.com"}}}},
             {{"name", "note"}, {"type", "TXT"}, {"ttl", 60}, {"rdata", {{"text", "hello \"world\""}}}}});
    // The same records in the form the zone-file writer takes them.
    auto record = [](const char* name, const char* type, int64_t ttl) {
        // Only name, type and TTL are set here; the type-specific fields are filled in below by
        // index.
        zonefile::Record r;
        r.name = name;
        r.type = type;
        r.ttl = ttl;
        return r;
    };
    std::vector<zonefile::Record> records{record("www.example.com", "A", 300), record("example.com", "MX", 600),
                                          record("example.com", "SRV", 900), record("note.example.com", "TXT", 60)};
    // Indexes follow the vector above: 0 is the A record, 1 the MX, 2 the SRV and 3 the TXT.
    records[0].address = "192.0.2.1";
    records[1].target = "mx.example.net";
    records[1].preference = 5;
    records[2].target = "ldap.example.com";
    records[2].priority = 1;
    records[2].weight = 2;
    records[2].port = 389;
    records[2].service = "_ldap";
    records[2].protocol = "tcp";
    // The embedded quotes must survive being written into the file and read back.
    records[3].text = "hello \"world\"";
    // Write receives the zone's name and id along with the records; only its text is kept and
    // saved as the import file.
    const std::string file = WriteFile(zonefile::Write({"example.com", zone_}, records).text);
    const RunResult r = Import(file, {"--delete-missing"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("0 to create, 0 to update, 0 to delete, 4 unchanged\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("already up to date"), std::string::npos) << r.out;
    EXPECT_TRUE(Changes().empty());
}

TEST_F(ZoneImportE2ETest, AnExportedZoneImportsBackAsAlreadyUpToDate) {
    Records({
        {{"name", "@"}, {"type", "A"}, {"ttl", 300}, {"rdata", {{"ip", "192.0.2.1"}}}},
        {{"name", "*"}, {"type", "A"}, {"ttl", 60}, {"rdata", {{"ip", "192.0.2.2"}}}},
        {{"name", "www"}, {"type", "AAAA"}, {"ttl", 7200}, {"rdata", {{"ip", "2001:DB8:0:0::1"}}}},
        {{"name", "alias"}, {"type", "CNAME"}, {"ttl", 900}, {"rdata", {{"cname", "WWW.example.com"}}}},
        {{"name", "ptr"}, {"type", "PTR"}, {"ttl", 1800}, {"rdata", {{"ptrdname", "www.example.com"}}}},
        {{"name", "txt"}, {"type", "TXT"}, {"ttl", 43200},
         {"rdata", {{"text", "say \"hi\" \\ " + std::string(600, 'x') + " caf\xc3\xa9"}}}},
        {{"name", "@"}, {"type", "MX"}, {"ttl", 3600}, {"rdata", {{"exchange", "mail.example.com"}, {"preference", 10}}}},
        {{"name", "@"}, {"type", "SRV"}, {"ttl", 120}, {"service", "_sip"}, {"protocol", "udp"},
         {"rdata", {{"priority", 10}, {"weight", 5}, {"port", 5060}, {"target", "sip.example.com"}}}},
        // Names the API refuses today but a zone may hold: escapes in the file.
        {{"raw", true}, {"type", "TXT"}, {"name", "semi;colon(paren).example.com"}, {"rdata", {{"text", "a"}}}},
        {{"raw", true}, {"type", "A"}, {"name", "two words.example.com"}, {"rdata", {{"ip", "192.0.2.3"}}}},
        // A type no zone file of this service holds: exported as a comment, never deleted.
        {{"raw", true}, {"type", "CAA"}, {"name", "example.com"}, {"rdata", {{"tag", "issue"}, {"value", "ca.example"}}}},
    });
    // The export writes into the test's config folder, so the path is known for the import.
    const std::string file = config_home() + "/exported.db";
    RunResult r = Run({"zone-export", zone_, "--file", file, "-i", "import-dns"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Cleared so that only the import's requests are counted.
    ClearRequestLog();

    r = Import(file, {"--delete-missing"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The count is 10 rather than 11 because the CAA record is exported only as a comment. The
    // upper-case AAAA and CNAME forms, the long TXT with quotes, a backslash and non-ASCII bytes,
    // and the two escaped names all still compare as unchanged.
    EXPECT_NE(r.out.find("0 to create, 0 to update, 0 to delete, 10 unchanged"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Zone 'example.com' is already up to date."), std::string::npos) << r.out;
    EXPECT_TRUE(Changes().empty());
}

TEST_F(ZoneImportE2ETest, AChangedFileGivesExactlyItsChanges) {
    // Two A records at www: the one the file keeps stays unchanged, and the other is paired with
    // the file's new address as an update.
    Records({{{"name", "www"}, {"type", "A"}, {"ttl", 300}, {"rdata", {{"ip", "192.0.2.1"}}}},
             {{"name", "www"}, {"type", "A"}, {"ttl", 300}, {"rdata", {{"ip", "192.0.2.2"}}}},
             {{"name", "mail"}, {"type", "A"}, {"ttl", 300}, {"rdata", {{"ip", "192.0.2.3"}}}},
             {{"name", "old"}, {"type", "TXT"}, {"ttl", 300}, {"rdata", {{"text", "gone"}}}}});
    const std::string file = WriteFile(
        "www 300 A 192.0.2.1\n"     // unchanged
        "www 300 A 192.0.2.9\n"     // 192.0.2.2 becomes this
        "mail 3600 A 192.0.2.3\n"   // a new TTL
        "new 300 A 192.0.2.4\n");   // created; "old" is not in the file
    // Taken before the dry run, to show afterwards that the dry run changed nothing.
    const std::vector<std::string> before = ZoneRecords();

    RunResult r = Import(file, {"--dry-run"});
    ASSERT_EQ(r.status, 0) << r.err;
    // An update prints the old record, then "->", then the new one.
    EXPECT_NE(r.out.find("~ www 300 IN A 192.0.2.2 -> www 300 IN A 192.0.2.9\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("~ mail 300 IN A 192.0.2.3 -> mail 3600 IN A 192.0.2.3\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("+ new 300 IN A 192.0.2.4\n"), std::string::npos) << r.out;
    // One creation (new), two updates (the second www address and mail's TTL), one unchanged www
    // record, and "old" counted as kept because --delete-missing is absent.
    EXPECT_NE(r.out.find("1 to create, 2 to update, 0 to delete, 1 unchanged, 1 kept\n"), std::string::npos) << r.out;
    EXPECT_EQ(ZoneRecords(), before);
    EXPECT_TRUE(Changes().empty());

    r = Import(file, {"-f"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The replaced address goes out as a PUT, not as a DELETE plus a POST; "old" is left alone.
    EXPECT_EQ(Changes(), (std::map<std::string, int>{{"POST", 1}, {"PUT", 2}}));
    EXPECT_EQ(ZoneRecords(), (std::vector<std::string>{
                                 R"(mail.example.com A 3600 {"ip":"192.0.2.3"})",
                                 R"(new.example.com A 300 {"ip":"192.0.2.4"})",
                                 R"(old.example.com TXT 300 {"text":"gone"})",
                                 R"(www.example.com A 300 {"ip":"192.0.2.1"})",
                                 R"(www.example.com A 300 {"ip":"192.0.2.9"})",
                             }));

    ClearRequestLog();
    // Once the earlier run has applied the file, only "old" differs, so this run sends one DELETE
    // and leaves 5 − 1 = 4 records.
    r = Import(file, {"-f", "--delete-missing"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("- old 300 IN TXT \"gone\"\n"), std::string::npos) << r.out;
    EXPECT_EQ(Changes(), (std::map<std::string, int>{{"DELETE", 1}}));
    EXPECT_EQ(ZoneRecords().size(), 4u);
}

TEST_F(ZoneImportE2ETest, ACnameReplacesAnAddressRecordAtOneName) {
    Records({{{"name", "www"}, {"type", "A"}, {"ttl", 300}, {"rdata", {{"ip", "192.0.2.1"}}}}});
    const std::string file = WriteFile("www 300 CNAME web.example.net.\n");
    // Without --delete-missing the A would stay beside the CNAME: refused before any change.
    RunResult r = Import(file, {"-f"});
    // Refused with a hint that names the flag; the assertion below shows that no write was sent.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("add --delete-missing"), std::string::npos) << r.err;
    EXPECT_TRUE(Changes().empty());

    r = Import(file, {"-f", "--delete-missing"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ZoneRecords(), std::vector<std::string>{R"(www.example.com CNAME 300 {"cname":"web.example.net"})"});
    // The deletion went first, else the service would have refused the CNAME.
    std::vector<std::string> order;
    for (const auto& e : RequestLog()) {
        if (e.value("method", "") != "GET") order.push_back(e.value("method", ""));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"DELETE", "POST"}));
}

std::string ManyRecords(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "host" + std::to_string(i) + " 300 A 10.0.0." + std::to_string(i + 1) + "\n";
    return text;
}

TEST_F(ZoneImportE2ETest, AFailureStopsNewChangesAndASecondRunCompletesTheZone) {
    const std::string file = WriteFile(ManyRecords(40));
    // The 10th creation fails at once; every other one takes a while, so
    // the failure is back before any of the 7 others in flight could make
    // room for a new start.
    InjectFault({{"method", "POST"}, {"path", ".*/resource_records"}, {"after", 9}, {"status", 500}});
    // Every creation is delayed by 300 ms, so the requests already in flight are still running
    // when the fault comes back.
    InjectFault({{"kind", "delay"}, {"method", "POST"}, {"path", ".*/resource_records"}, {"count", 40}, {"delay_ms", 300}});
    RunResult r = Import(file, {"-f"});
    ASSERT_EQ(r.status, 1) << r.out;
    // Removes the injected faults so that the second import runs without delays or failures.
    sandbox().Admin("DELETE", "/_sandbox/faults");
    const size_t applied = ZoneRecords().size();
    // The failure stopped further starts: at most the 7 others in flight were added.
    EXPECT_GE(applied, 9u);
    EXPECT_LE(applied, 16u);
    EXPECT_NE(r.err.find("FAILED"), std::string::npos);
    EXPECT_NE(r.err.find("failed: Injected fault"), std::string::npos) << r.err;
    // 40 = applied + 1 failed + not attempted. For example, 12 applied leaves 39 − 12 = 27 not
    // attempted.
    EXPECT_NE(r.err.find("Applied " + std::to_string(applied) + " of 40 changes; " + std::to_string(39 - applied) +
                         " were not attempted."),
              std::string::npos)
        << r.err;
    // The POSTs are the applied creations plus the one that failed.
    EXPECT_EQ(Changes()["POST"], static_cast<int>(applied) + 1);

    r = Import(file, {"-f"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The second run creates only what is missing, for example 28 records if 12 were already
    // there.
    EXPECT_NE(r.out.find("Applied " + std::to_string(40 - applied) + " changes"), std::string::npos) << r.out;
    EXPECT_EQ(ZoneRecords().size(), 40u);
}

TEST_F(ZoneImportE2ETest, BusyAnswersDuringTheApplyAreWaitedForAndSentAgain) {
    const std::string file = WriteFile(ManyRecords(20));
    // Three creations in the middle of the apply are turned away as a busy
    // service would, and one deletion once.
    Records({{{"name", "gone"}, {"type", "A"}, {"ttl", 300}, {"rdata", {{"ip", "192.0.2.1"}}}}});
    // After five creations pass, three are answered with 429 and Retry-After 0, so the wait before
    // sending again is short.
    InjectFault({{"method", "POST"}, {"path", ".*/resource_records"}, {"after", 5}, {"count", 3}, {"status", 429},
                 {"headers", {{"Retry-After", "0"}}}});
    InjectFault({{"method", "DELETE"}, {"path", ".*/resource_records/.*"}, {"status", 429},
                 {"headers", {{"Retry-After", "0"}}}});
    const RunResult r = Import(file, {"-f", "--delete-missing"});
    ASSERT_EQ(r.status, 0) << r.err;
    // 21 changes are the 20 creations plus the deletion of "gone".
    EXPECT_NE(r.out.find("Applied 21 changes to zone 'example.com'\nOK\n"), std::string::npos) << r.out;
    EXPECT_EQ(ZoneRecords().size(), 20u);
    // Each refused request was sent again: 20 + 3 POSTs and 1 + 1 DELETEs.
    EXPECT_EQ(Changes(), (std::map<std::string, int>{{"DELETE", 2}, {"POST", 23}}));
}

TEST_F(ZoneImportE2ETest, JSONModeGivesOneDocumentInSuccessDryRunAndFailure) {
    // Twelve A records and one TXT, so 13 creations; the TXT's TTL of 100 differs from the others.
    const std::string file = WriteFile(ManyRecords(12) + "txt 100 TXT \"a\"\n");
    RunResult r = Import(file, {"--dry-run", "--output", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    json doc = json::parse(r.out);
    EXPECT_EQ(doc["zone"], (json{{"id", zone_}, {"name", "example.com"}}));
    EXPECT_EQ(doc["dry_run"], true);
    EXPECT_EQ(doc["create"].size(), 13u);
    // The first creation is host0, with its absolute name and its rdata in the service's form.
    EXPECT_EQ(doc["create"][0], (json{{"name", "host0.example.com"}, {"type", "A"}, {"ttl", 300}, {"rdata", {{"ip", "10.0.0.1"}}}}));
    EXPECT_EQ(doc["notes"].size(), 1u);
    EXPECT_EQ(doc["applied"], 0);
    EXPECT_TRUE(doc["failed"].is_null());

    // The third creation gets a 409 whose body carries an error message; the document reports that
    // message as the failure.
    InjectFault({{"method", "POST"}, {"path", ".*/resource_records"}, {"after", 2}, {"status", 409},
                 {"body", R"({"errors":[{"code":"conflict","message":"Busy name"}]})"}});
    r = Import(file, {"--output", "json"});  // JSON mode never asks
    EXPECT_EQ(r.status, 1);
    doc = json::parse(r.out);
    EXPECT_EQ(doc["dry_run"], false);
    // The zone started empty, so each applied creation is exactly one record now in the zone.
    EXPECT_EQ(doc["applied"], ZoneRecords().size());
    EXPECT_EQ(doc["failed"]["error"], "Busy name");
    EXPECT_EQ(doc["failed"]["change"]["action"], "create");

    r = Import(file, {"--output", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    doc = json::parse(r.out);
    // The records the failed run made are unchanged now. For example, if 2 were made before the
    // failure, unchanged is 2 and applied is 11.
    EXPECT_EQ(doc["applied"], 13 - doc["unchanged"].get<int>());
    EXPECT_TRUE(doc["failed"].is_null());
    EXPECT_EQ(ZoneRecords().size(), 13u);
}

TEST_F(ZoneImportE2ETest, ReaderErrorsAndQuestionsComeBeforeAnyChange) {
    // Every unsupported line is listed; nothing is sent.
    RunResult r = Import(WriteFile("a 300 A 10.0.0.1\nb 300 HINFO x y\nc 300 A 10.0.0.2\nd 300 CAA 0 issue x\n"), {"-f"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(":2:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(":4:"), std::string::npos) << r.err;
    EXPECT_TRUE(Changes().empty());

    // --skip-unsupported makes them warnings and counts them.
    r = Import(WriteFile("a 300 A 10.0.0.1\nb 300 HINFO x y\n"), {"-f", "--skip-unsupported"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("HINFO"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("1 to create, 0 to update, 0 to delete, 0 unchanged, 1 skipped\n"), std::string::npos) << r.out;

    // "no" changes nothing; standard input cannot hold both the file and the answer.
    const std::string file = WriteFile("z 300 A 10.0.0.3\n");
    ClearRequestLog();
    // The answer "n" makes the run stop after the question with status 0.
    r = Import(file, {}, "n\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Apply 1 changes to zone 'example.com'?"), std::string::npos) << r.out;
    // --file - reads the file from standard input, which leaves no input for the answer; without
    // -f the run fails and points to -f.
    r = Run({"zone-import", zone_, "--file", "-", "-i", "import-dns"}, "z 300 A 10.0.0.3\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("add -f"), std::string::npos) << r.err;
    // The log was cleared before the "n" run, so this covers both the declined run and the refused
    // one.
    EXPECT_TRUE(Changes().empty());
    r = Run({"zone-import", zone_, "--file", "-", "-f", "-i", "import-dns"}, "z 300 A 10.0.0.3\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Changes()["POST"], 1);
}

// A zone file that cannot be read is not an empty one: with --delete-missing
// -f that would delete every record of the zone. Each read failure ends the
// run before any change.
TEST_F(ZoneImportE2ETest, AReadThatFailsIsAnErrorNotAnEmptyFile) {
    Records({{{"name", "www"}, {"type", "A"}, {"ttl", 300}, {"rdata", {{"ip", "192.0.2.1"}}}},
             {{"name", "mail"}, {"type", "A"}, {"ttl", 300}, {"rdata", {{"ip", "192.0.2.2"}}}}});
    const std::vector<std::string> before = ZoneRecords();
    ASSERT_EQ(before.size(), 2u);

    // An open directory, used in one case as the child's standard input.
    const int folder = ::open(config_home().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    // A terminal whose other side has gone answers reads with EIO.
    int terminal = -1, other_side = -1;
    // Only the terminal side is kept open; the other side is closed right away.
    ASSERT_EQ(::openpty(&terminal, &other_side, nullptr, nullptr, nullptr), 0);
    ::close(other_side);

    struct Case {
        std::string name;
        std::string file;
        // How the child's descriptors are set: which ones are closed, or which one becomes
        // standard input.
        ChildDescriptors descriptors;
        std::string error;
    };
    const Case cases[] = {
        {"closed standard input", "-", {.closed = {0}}, "read standard input: Bad file descriptor"},
        {"a folder as standard input", "-", {.stdin_fd = folder, .closed = {}}, "read standard input: Is a directory"},
        {"a broken terminal as standard input", "-", {.stdin_fd = terminal, .closed = {}}, "read standard input: Input/output error"},
        {"a folder as the file", config_home(), {}, "read " + config_home() + ": Is a directory"},
    };
    // Each case runs with --delete-missing -f, so a read failure taken as an empty file would
    // delete both records.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRequestLog();
        const RunResult r = RunWithDescriptors(
            {"zone-import", zone_, "--file", c.file, "--delete-missing", "-f", "-i", "import-dns"}, c.descriptors);
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.err.find("FAILED\n" + c.error + "\n"), std::string::npos) << r.err;
        EXPECT_TRUE(Changes().empty());
        // Both records remain after every case.
        EXPECT_EQ(ZoneRecords(), before);
    }
    ::close(folder);
    ::close(terminal);
}

TEST_F(ZoneImportE2ETest, CtrlCWaitsForChangesInFlightReportsAndEndsWith130) {
    // Slow creations leave the interrupt seconds to arrive while changes remain.
    const std::string file = WriteFile(ManyRecords(80));
    // 80 creations at 500 ms each leave time for the interrupt to arrive while changes remain.
    InjectFault({{"kind", "delay"}, {"method", "POST"}, {"path", ".*/resource_records"}, {"count", 80}, {"delay_ms", 500}});
    // The predicate is polled until at least eight POSTs have been logged.
    const RunResult r = RunInterrupted({"zone-import", zone_, "--file", file, "-f", "-i", "import-dns"}, [&] {
        int posts = 0;
        for (const auto& e : RequestLog()) posts += e.value("method", "") == "POST" ? 1 : 0;
        return posts >= 8;
    });
    // Status 130 follows the shell convention 128 + SIGINT (2).
    EXPECT_EQ(r.status, 130) << r.err;
    sandbox().Admin("DELETE", "/_sandbox/faults");
    const size_t applied = ZoneRecords().size();
    EXPECT_LT(applied, 80u);
    // No change failed here, so applied + not attempted = 80, unlike the 39 − N of the failure
    // test.
    EXPECT_NE(r.err.find("Applied " + std::to_string(applied) + " of 80 changes; " + std::to_string(80 - applied) +
                         " were not attempted."),
              std::string::npos)
        << r.err;
}

}  // namespace
}  // namespace e2e
