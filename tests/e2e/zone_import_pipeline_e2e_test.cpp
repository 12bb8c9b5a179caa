// zone-import run unattended, end to end: the detailed exit status, a plan
// saved on one run and applied exactly on another, the mass-change guard and
// records left alone by rule; JSON mode throughout, as a CI job runs it.
#include <algorithm>
#include <fstream>

#include "instance_fixture.h"

namespace e2e {
namespace {

using nlohmann::json;

class ZoneImportPipelineE2ETest : public InstanceTest {
protected:
    ZoneImportPipelineE2ETest() : InstanceTest("pipeline-dns", "example.com") {}

    // The file name is chosen by the caller, so writing the same name twice replaces the earlier
    // file.
    std::string WriteFile(const std::string& name, const std::string& text) const {
        const std::string path = config_home() + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    // `dns zone-import ZONE ARGS... --output json -i pipeline-dns`.
    RunResult Import(std::vector<std::string> args, const std::string& zone = {}) const {
        // The zone argument defaults to the fixture's zone when empty, which lets a test import
        // into a second zone.
        args.insert(args.begin(), {"zone-import", zone.empty() ? zone_ : zone});
        // Every run asks for JSON, so its standard output can be parsed as one document.
        args.insert(args.end(), {"--output", "json"});
        return Dns(args);
    }

    // A zone's records as the sandbox holds them, without ids: "name TYPE ttl rdata".
    std::vector<std::string> ZoneRecords(const std::string& zone = {}) const {
        std::vector<std::string> out;
        const json state = sandbox().Admin("GET", "/_sandbox/state");
        for (const auto& r : state["records"]) {
            if (r.value("_zone", "") != (zone.empty() ? zone_ : zone)) continue;
            // Unlike the other zone-import fixture, no SRV service or protocol is appended:
            // records compare by name, type, TTL and rdata only.
            out.push_back(r.value("name", "") + " " + r.value("type", "") + " " + std::to_string(r.value("ttl", 0)) +
                          " " + r["rdata"].dump());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // Requests that change records since the log was last cleared.
    int Changes() const {
        int n = 0;
        for (const auto& r : RequestLog()) {
            // The comparison adds 1 for each write to a record path and 0 for each GET or other
            // request.
            n += r.value("path", "").find("/resource_records") != std::string::npos && r.value("method", "") != "GET";
        }
        return n;
    }

    // Records made directly in the sandbox in another zone than the fixture's.
    void RecordsIn(const std::string& zone, json items) const {
        // Each record is pointed at the given zone before preloading, and the log is then cleared
        // so the preload does not count as a change.
        for (auto& item : items) item["zone_id"] = zone;
        Preload({{"records", items}});
        ClearRequestLog();
    }
};

// Relative name and TTL 300 unless given, in the form the preload takes.
json ARecord(const std::string& name, const std::string& ip, int ttl = 300) {
    return {{"name", name}, {"type", "A"}, {"ttl", ttl}, {"rdata", {{"ip", ip}}}};
}
json TxtRecord(const std::string& name, const std::string& text) {
    return {{"name", name}, {"type", "TXT"}, {"ttl", 300}, {"rdata", {{"text", text}}}};
}

// With --detailed-exitcode, 0 means no drift, 2 means drift (found in a dry run or applied), and 1
// means failure.
TEST_F(ZoneImportPipelineE2ETest, TheDetailedExitStatusTellsDriftFromNoDriftAndFromFailure) {
    Records({ARecord("www", "192.0.2.1"), TxtRecord("note", "hello")});
    const std::string same = WriteFile("same.db", "www 300 A 192.0.2.1\nnote 300 TXT hello\n");
    const std::string drift = WriteFile("drift.db", "www 300 A 192.0.2.1\nnote 300 TXT hello\nnew 300 A 192.0.2.5\n");

    RunResult r = Import({"--file", same, "--dry-run", "--detailed-exitcode"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(json::parse(r.out)["create"].empty());

    r = Import({"--file", drift, "--dry-run", "--detailed-exitcode"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(json::parse(r.out)["create"].size(), 1u);
    // Both dry runs so far sent no writes.
    EXPECT_EQ(Changes(), 0);

    // Without the flag drift is no failure either.
    r = Import({"--file", drift, "--dry-run"});
    EXPECT_EQ(r.status, 0) << r.err;

    // Applied: 2; the zone then matches: 0.
    r = Import({"--file", drift, "--detailed-exitcode"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(json::parse(r.out)["applied"], 1);
    r = Import({"--file", drift, "--detailed-exitcode"});
    EXPECT_EQ(r.status, 0) << r.err;

    // A refused token and a bad file are failures, never 0 or 2.
    InjectFault({{"method", "GET"}, {"path", ".*/resource_records"}, {"status", 403}});
    r = Import({"--file", drift, "--dry-run", "--detailed-exitcode"});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_TRUE(r.out.empty()) << r.out;
    // 999 is not a valid octet, so the file fails to read and the run gives 1, not 2.
    r = Import({"--file", WriteFile("bad.db", "www 300 A 999.0.0.1\n"), "--dry-run", "--detailed-exitcode"});
    EXPECT_EQ(r.status, 1) << r.out;
}

TEST_F(ZoneImportPipelineE2ETest, APlanIsRefusedWhenTheZoneChangedSinceItWasMade) {
    const json made = Records({ARecord("www", "192.0.2.1"), TxtRecord("old", "gone")});
    const std::string file = WriteFile("zone.db", "www 300 A 192.0.2.2\nnew 300 A 192.0.2.3\n");
    const std::string plan = config_home() + "/plan.json";
    RunResult r = Import({"--file", file, "--delete-missing", "--dry-run", "--plan-out", plan, "--detailed-exitcode"});
    ASSERT_EQ(r.status, 2) << r.err;
    // The plan file is the dry run's document with its format and the ids.
    json saved = json::parse(ReadFileText(plan));
    EXPECT_EQ(saved["format"], 1);
    saved.erase("format");
    for (auto& u : saved["update"]) u["from"].erase("id");
    for (auto& d : saved["delete"]) d.erase("id");
    EXPECT_EQ(saved, json::parse(r.out));

    // Another command changes the record the plan updates.
    std::string wwwId;
    // The preload's result has one A record, www; its id is the one named in the refusal.
    for (const auto& m : made) {
        if (m.value("type", "") == "A") wwwId = m.value("id", "");
    }
    // A change made outside the plan: the TTL becomes 600, so the plan's "from" record no longer
    // matches the zone.
    r = Dns({"resource-record-update", zone_, wwwId, "--name", "www", "--ipv4", "192.0.2.1", "--ttl", "600"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> before = ZoneRecords();
    ClearRequestLog();

    r = Import({"--plan", plan, "-f", "--detailed-exitcode"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty()) << r.out;
    // The refusal names the record as planned, with its id, and its current form.
    EXPECT_NE(r.err.find("changed since the plan was made: www 300 IN A 192.0.2.1 (" + wwwId +
                         ") is now www 600 IN A 192.0.2.1"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(Changes(), 0);
    EXPECT_EQ(ZoneRecords(), before);
}

TEST_F(ZoneImportPipelineE2ETest, APlanAppliedUnchangedGivesTheZoneADirectImportGives) {
    const json records = {ARecord("www", "192.0.2.1"), ARecord("mail", "192.0.2.4"), TxtRecord("old", "gone"),
                          {{"name", "@"}, {"type", "MX"}, {"ttl", 300}, {"rdata", {{"exchange", "mail.example.com"}, {"preference", 10}}}},
                          {{"name", "example.com"}, {"type", "SRV"}, {"ttl", 300}, {"service", "_sip"}, {"protocol", "udp"},
                           {"rdata", {{"priority", 1}, {"weight", 2}, {"port", 5060}, {"target", "sip.example.com"}}}}};
    // A second zone with the same name and the same records receives a direct import, for
    // comparison with applying the plan.
    const std::string twin = CreateZone(guid_, "example.com")["id"].get<std::string>();
    Records(records);
    RecordsIn(twin, records);
    ASSERT_EQ(ZoneRecords(), ZoneRecords(twin));
    // Lines without a TTL (the MX and the CNAME) take $TTL 3600.
    const std::string file = WriteFile("zone.db",
                                       "$TTL 3600\n"
                                       "www 300 A 192.0.2.2\n"            // updated
                                       "mail 600 A 192.0.2.4\n"           // a new TTL
                                       "@ MX 20 mail\n"                   // updated
                                       "_sip._udp 300 SRV 1 2 5060 sip\n" // unchanged
                                       "ftp CNAME www\n"                  // created
                                       "t 100 TXT \"a\" \"b\"\n");        // created, its TTL mapped
    const std::string plan = config_home() + "/plan.json";

    RunResult r = Import({"--file", file, "--delete-missing", "--dry-run", "--plan-out", plan});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Changes(), 0);
    r = Import({"--plan", plan, "--detailed-exitcode"});  // JSON mode never asks
    ASSERT_EQ(r.status, 2) << r.err;
    const json viaPlan = json::parse(r.out);

    r = Import({"--file", file, "--delete-missing"}, twin);
    ASSERT_EQ(r.status, 0) << r.err;
    const json direct = json::parse(r.out);

    EXPECT_EQ(ZoneRecords(), ZoneRecords(twin));
    // Six changes: www, mail and the MX updated, ftp and t created, and "old" deleted; the SRV is
    // unchanged.
    EXPECT_EQ(viaPlan["applied"], 6);
    for (const char* member : {"create", "update", "delete", "unchanged", "kept", "ignored", "notes", "applied", "failed"}) {
        EXPECT_EQ(viaPlan[member], direct[member]) << member;
    }
    // Applying it twice finds its creations already there.
    r = Import({"--plan", plan, "-f"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("ftp 3600 IN CNAME www.example.com. is in the zone already"), std::string::npos) << r.err;
}

TEST_F(ZoneImportPipelineE2ETest, AFileThatDeletesMostOfTheZoneIsRefusedUntilAllowed) {
    json records = json::array();
    std::string kept;
    for (int i = 0; i < 20; ++i) {
        const std::string name = "host" + std::to_string(i), ip = "10.0.0." + std::to_string(i + 1);
        records.push_back(ARecord(name, ip));
        // The file keeps host0 to host7, so host8 to host19 are missing: 12 deletions.
        if (i < 8) kept += name + " 300 A " + ip + "\n";
    }
    Records(records);
    const std::string file = WriteFile("truncated.db", kept);
    // 12 of 20 is 60 %, above the 30 % allowed.
    const std::string refusal =
        "The plan would update or delete 12 of the 20 records of zone 'example.com' (60 %), more than the 30 % "
        "allowed; review it with --dry-run and allow it with --max-change-percent.";

    RunResult r = Import({"--file", file, "--delete-missing", "-f"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find(refusal), std::string::npos) << r.err;
    EXPECT_EQ(Changes(), 0);

    // A dry run warns and goes on.
    r = Import({"--file", file, "--delete-missing", "--dry-run", "--detailed-exitcode"});
    // A dry run only warns on standard error and still exits 2 for drift.
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(refusal), std::string::npos) << r.err;
    EXPECT_EQ(json::parse(r.out)["delete"].size(), 12u);

    // The guard holds for a saved plan too.
    const std::string plan = config_home() + "/plan.json";
    r = Import({"--file", file, "--delete-missing", "--dry-run", "--plan-out", plan});
    ASSERT_EQ(r.status, 0) << r.err;
    r = Import({"--plan", plan, "-f"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(refusal), std::string::npos) << r.err;
    EXPECT_EQ(Changes(), 0);

    // A limit of 60 lets exactly 60 % through, so only shares above the limit are refused.
    r = Import({"--plan", plan, "-f", "--max-change-percent", "60"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(json::parse(r.out)["applied"], 12);
    EXPECT_EQ(ZoneRecords().size(), 8u);
}

TEST_F(ZoneImportPipelineE2ETest, IgnoredRecordsSurviveDeleteMissing) {
    Records({ARecord("www", "192.0.2.1"), ARecord("stale", "192.0.2.9"), TxtRecord("_acme-challenge", "token-1"),
             TxtRecord("_acme-challenge-2", "token-2")});
    const std::string file =
        WriteFile("zone.db", "www 300 A 192.0.2.1\n_acme-challenge 300 TXT \"from-the-file\"\n");
    // The pattern matches names beginning with _acme-challenge, for TXT records only.
    const RunResult r = Import({"--file", file, "--delete-missing", "--ignore", "_acme-challenge*:TXT"});
    ASSERT_EQ(r.status, 0) << r.err;
    const json doc = json::parse(r.out);
    // Nothing matching the pattern is created, changed or deleted, so the file's TXT value is
    // never applied.
    EXPECT_EQ(doc["ignored"], 3);  // the zone's two and the file's one
    // The one applied change is the deletion of "stale".
    EXPECT_EQ(doc["applied"], 1);
    EXPECT_EQ(ZoneRecords(), (std::vector<std::string>{
                                 R"(_acme-challenge-2.example.com TXT 300 {"text":"token-2"})",
                                 R"(_acme-challenge.example.com TXT 300 {"text":"token-1"})",
                                 R"(www.example.com A 300 {"ip":"192.0.2.1"})",
                             }));
}

}  // namespace
}  // namespace e2e
