// resource-record-search and resource-record-set end to end: the built
// plug-in finding records across every page of a sandbox zone, and making
// one name's set of one type exactly so.
#include <algorithm>
#include <thread>

#include "instance_fixture.h"

namespace e2e {
namespace {

using nlohmann::json;

// Fixture for the search and set commands on instance "sets-dns". The helpers below read the
// sandbox's own state, so the assertions check what was actually stored rather than what the
// plug-in printed.
class RecordSetsE2ETest : public InstanceTest {
protected:
    // Both strings go to InstanceTest. The zone_ used by every helper and test below comes from
    // that base.
    RecordSetsE2ETest() : InstanceTest("sets-dns", "example.com") {}

    // args is taken by value so the command name and zone_ can be put in front of it. For example,
    // Search({"--name", "x"}) runs "resource-record-search <zone_> --name x".
    RunResult Search(std::vector<std::string> args) const {
        // Inserting an initializer list at begin() keeps its order, so the command always comes
        // before the zone.
        args.insert(args.begin(), {"resource-record-search", zone_});
        return Dns(args);
    }
    // Same shape as Search. The first caller argument lands right after the zone, so it is the
    // record name the set is about.
    RunResult Set(std::vector<std::string> args) const {
        args.insert(args.begin(), {"resource-record-set", zone_});
        return Dns(args);
    }

    // The zone's records of one name (fully qualified) and type as the sandbox
    // holds them: "ttl rdata", sorted.
    std::vector<std::string> Held(const std::string& name, const std::string& type) const {
        // Held builds this list from the sandbox admin state, not from a plug-in run. That way a
        // wrong set cannot be hidden by wrong output.
        std::vector<std::string> out;
        // The whole sandbox state is fetched on every call, so a call also sees records written by
        // earlier runs in the same test.
        const json state = sandbox().Admin("GET", "/_sandbox/state");
        for (const auto& r : state["records"]) {
            if (r.value("_zone", "") != zone_ || r.value("name", "") != name || r.value("type", "") != type) continue;
            out.push_back(std::to_string(r.value("ttl", 0)) + " " + r["rdata"].dump());
        }
        // Sorting makes the comparison independent of the order the sandbox returns records in.
        // This matters for sets with more than one address.
        std::sort(out.begin(), out.end());
        return out;
    }

    // The names of the records a search printed as JSON, sorted.
    static std::vector<std::string> Names(const json& records) {
        // Each entry is "name type", e.g. "vm-8.internal.example.com A". The sort lets a search
        // print its matches in any order.
        std::vector<std::string> out;
        for (const auto& r : records) out.push_back(r.value("name", "") + " " + r.value("type", ""));
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Runs searches over a zone large enough to span several pages, then checks the table and JSON
// forms, the empty results and a call with no filter.
TEST_F(RecordSetsE2ETest, SearchFindsByNameTypeAndDataAcrossEveryPage) {
    // 2001 hosts fill three pages of the service's largest size; the
    // records searched for sit on the first and the last.
    json items = json::array();
    // The TXT data is mixed case so that the later --data "token-one" search shows that data
    // matching ignores case.
    items.push_back({{"type", "TXT"}, {"name", "_acme-challenge.www"}, {"rdata", {{"text", "Token-One"}}}});
    // Name "@" is the zone apex. The MX search below expects it back as plain "example.com".
    items.push_back({{"type", "MX"}, {"name", "@"}, {"rdata", {{"exchange", "mail.example.com"}, {"preference", 10}}}});
    // 2001 hosts plus these four records make 2005 in all. At 1000 a page that is 1000, 1000 and
    // 5, hence the three pages counted below.
    for (int i = 0; i < 2001; ++i) {
        char name[32];
        // Zero-padding to five digits makes host-0199* match exactly host-01990 through
        // host-01999, ten names.
        std::snprintf(name, sizeof name, "host-%05d", i);
        items.push_back({{"type", "A"}, {"name", name},
                         {"rdata", {{"ip", "10.1." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1)}}}});
    }
    // The two vm-* records share a pattern but differ in type, so a type filter can later pick out
    // one of them.
    items.push_back({{"type", "AAAA"}, {"name", "vm-7.internal"}, {"rdata", {{"ip", "2001:db8::7"}}}});
    items.push_back({{"type", "A"}, {"name", "vm-8.internal"}, {"rdata", {{"ip", "10.9.9.8"}}}});
    Records(items);

    // Each page is read (several at once through the one zone reader, which
    // ZoneExportE2ETest.PagesAreReadSideBySideOnSeveralConnections proves).
    EXPECT_EQ(Names(Json({"resource-record-search", zone_, "--name", "VM-*.internal"})),
              (std::vector<std::string>{"vm-7.internal.example.com AAAA", "vm-8.internal.example.com A"}));
    // The pattern search above is the only search run so far. Its GETs on .../resource_records are
    // its page reads; other GETs don't end that way and are not counted.
    int pages = 0;
    // ends_with yields a bool, which adds as 0 or 1.
    for (const auto& r : Requests("GET")) pages += r.value("path", "").ends_with("/resource_records");
    // Exactly three: the search neither stops before the last page nor reads any page twice.
    EXPECT_EQ(pages, 3);

    // A fully qualified pattern with a trailing dot and the lowercase type "a" are both accepted.
    // Only the A record is left, not the AAAA one.
    EXPECT_EQ(Names(Json({"resource-record-search", zone_, "--name", "vm-*.internal.example.com.", "--type", "a"})),
              (std::vector<std::string>{"vm-8.internal.example.com A"}));
    // The apex MX comes back under the bare zone name, without "@".
    EXPECT_EQ(Names(Json({"resource-record-search", zone_, "--type", "MX"})),
              (std::vector<std::string>{"example.com MX"}));
    // Lowercase "token-one" finds "Token-One", so data matching ignores case.
    EXPECT_EQ(Names(Json({"resource-record-search", zone_, "--data", "token-one"})),
              (std::vector<std::string>{"_acme-challenge.www.example.com TXT"}));
    // host-0199* gives ten matches (host-01990 to host-01999). host-00199 does not match, because
    // the pattern is anchored at "host-".
    EXPECT_EQ(Names(Json({"resource-record-search", zone_, "--name", "host-0199*"})).size(), 10u);
    // A record of the last page, by its content as the table shows it.
    const json last = Json({"resource-record-search", zone_, "--data", "10.1.8.1"});
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0]["name"], "host-02000.example.com");
    // JSON output carries each record's id as well as its name and type.
    EXPECT_TRUE(last[0].contains("id"));

    // The table of resource-records, without its page lines.
    RunResult table = Search({"--name", "_acme-challenge.*"});
    // Without --output the search prints a table. It opens with its progress line, OK, then a
    // header row starting with "ID ".
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out.rfind("Searching resource records in zone '" + zone_ +
                                  "' for service instance 'sets-dns' ...\nOK\nID ",
                              0),
              0u)
        << table.out;
    // The record was created without a TTL, and the table shows 900 for it.
    EXPECT_NE(table.out.find("_acme-challenge.www.example.com   TXT    900   Token-One"), std::string::npos) << table.out;
    // Unlike the resource-records listing, the search table has no paging summary such as
    // TotalCount.
    EXPECT_EQ(table.out.find("TotalCount"), std::string::npos) << table.out;

    RunResult none = Search({"--name", "nothing-*"});
    ASSERT_EQ(none.status, 0) << none.err;
    // With no match, the table form ends with a sentence instead of an empty table.
    EXPECT_TRUE(none.out.ends_with("OK\nNo resource record matched.\n")) << none.out;
    RunResult empty = Search({"--type", "PTR", "--output", "json"});
    ASSERT_EQ(empty.status, 0) << empty.err;
    // With no match, the JSON form is an empty array, not the sentence.
    EXPECT_EQ(empty.out, "[]\n");

    // With no filter at all, the run is refused as a usage error (status 1) that names the three
    // filters.
    RunResult noFilter = Search({});
    EXPECT_EQ(noFilter.status, 1);
    EXPECT_NE(noFilter.err.find("Incorrect Usage. Give at least one of --name, --type and --data."), std::string::npos)
        << noFilter.err;
}

// Runs one name's A set through every kind of change, checks that a repeat run is a no-op, and
// checks the confirmation question.
TEST_F(RecordSetsE2ETest, SetCreatesUpdatesAddsRemovesAndDeletesAndASecondRunChangesNothing) {
    const std::string www = "www.example.com";
    // The record is created without --ttl, and the plan line shows 900.
    RunResult created = Set({"www", "--type", "A", "--ipv4", "10.0.0.1", "-f"});
    ASSERT_EQ(created.status, 0) << created.err;
    EXPECT_NE(created.out.find("+ www 900 IN A 10.0.0.1\n1 to create, 0 to update, 0 to delete, 0 unchanged\n"),
              std::string::npos)
        << created.out;
    // The sandbox holds exactly one record with TTL 900.
    EXPECT_EQ(Held(www, "A"), (std::vector<std::string>{R"(900 {"ip":"10.0.0.1"})"}));

    // A changed address is an update of the one record; the TTL stays.
    RunResult changed = Set({"www", "--type", "A", "--ipv4", "10.0.0.2", "-f"});
    ASSERT_EQ(changed.status, 0) << changed.err;
    EXPECT_NE(changed.out.find("~ www 900 IN A 10.0.0.1 -> www 900 IN A 10.0.0.2\n"), std::string::npos) << changed.out;
    // The creation above used POST, so a single PUT means the address changed in place rather than
    // by delete and create.
    EXPECT_EQ(Count("PUT"), 1);

    RunResult added = Set({"WWW.example.com.", "--type", "A", "--ipv4", "10.0.0.2", "--ipv4", "10.0.0.3", "--ttl",
                           "300", "-f"});
    ASSERT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(Held(www, "A"), (std::vector<std::string>{R"(300 {"ip":"10.0.0.2"})", R"(300 {"ip":"10.0.0.3"})"}));

    RunResult removed = Set({"www", "--type", "A", "--ipv4", "10.0.0.3", "-f"});
    ASSERT_EQ(removed.status, 0) << removed.err;
    EXPECT_NE(removed.out.find("- www 300 IN A 10.0.0.2\n"), std::string::npos) << removed.out;
    // The record that stays keeps TTL 300 even though --ttl is not given this time.
    EXPECT_EQ(Held(www, "A"), (std::vector<std::string>{R"(300 {"ip":"10.0.0.3"})"}));

    // The log is cleared so the counts below cover only the repeat run.
    ClearRequestLog();
    // No -f this time: with nothing to change the run finishes without asking anything.
    RunResult again = Set({"www", "--type", "A", "--ipv4", "10.0.0.3"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("The A records of 'www.example.com' are already up to date.\nOK\n"), std::string::npos)
        << again.out;
    // Zero writes of any kind are sent by the repeat run.
    EXPECT_EQ(Count("POST") + Count("PUT") + Count("DELETE"), 0);

    // Without -f the question comes first; "no" changes nothing.
    RunResult declined = Dns({"resource-record-set", zone_, "www", "--type", "A", "--delete"}, "n\n");
    ASSERT_EQ(declined.status, 0) << declined.err;
    EXPECT_NE(declined.out.find("Apply 1 changes to zone 'example.com'?"), std::string::npos) << declined.out;
    // The declined deletion leaves the record in place.
    EXPECT_EQ(Held(www, "A").size(), 1u);

    // The same command answered "y" removes the whole set.
    RunResult deleted = Dns({"resource-record-set", zone_, "www", "--type", "A", "--delete"}, "y\n");
    ASSERT_EQ(deleted.status, 0) << deleted.err;
    EXPECT_TRUE(Held(www, "A").empty());
}

// Checks the JSON-mode document for a dry run and a real run, then the CNAME checks and the
// zone-boundary check.
TEST_F(RecordSetsE2ETest, SetInJSONModeRotatesATxtAndPrintsTheImportsDocument) {
    // The TXT record has TTL 60, and an A record shares its name, so the set is one name and one
    // type out of two records.
    Records({{{"type", "TXT"}, {"name", "_acme-challenge"}, {"ttl", 60}, {"rdata", {{"text", "old-token"}}}},
             {{"type", "A"}, {"name", "_acme-challenge"}, {"rdata", {{"ip", "10.0.0.1"}}}}});
    // A dry run reports the planned update but writes nothing; the Held check below still sees
    // old-token.
    const json dry = Json({"resource-record-set", zone_, "_acme-challenge", "--type", "TXT", "--text", "new-token",
                           "--dry-run"});
    EXPECT_EQ(dry["dry_run"], true);
    EXPECT_EQ(dry["update"].size(), 1u);
    EXPECT_EQ(Held("_acme-challenge.example.com", "TXT"), (std::vector<std::string>{R"(60 {"text":"old-token"})"}));

    // JSON mode asks nothing.
    const json doc = Json({"resource-record-set", zone_, "_acme-challenge", "--type", "TXT", "--text", "new-token"});
    EXPECT_EQ(doc["zone"]["name"], "example.com");
    EXPECT_EQ(doc["dry_run"], false);
    // The update keeps TTL 60 on both sides, since --ttl was not given.
    EXPECT_EQ(doc["update"], json::parse(R"([{"from":{"name":"_acme-challenge.example.com","type":"TXT","ttl":60,
        "rdata":{"text":"old-token"}},"to":{"name":"_acme-challenge.example.com","type":"TXT","ttl":60,
        "rdata":{"text":"new-token"}}}])"));
    EXPECT_EQ(doc["applied"], 1);
    // A run where every change succeeds reports failed as null, not as an empty list.
    EXPECT_EQ(doc["failed"], nullptr);
    EXPECT_EQ(Held("_acme-challenge.example.com", "TXT"), (std::vector<std::string>{R"(60 {"text":"new-token"})"}));
    // The A record at the same name is another set.
    EXPECT_EQ(Held("_acme-challenge.example.com", "A").size(), 1u);

    // A CNAME cannot join it, nor another record a CNAME: zone-import's
    // check refuses them before any change, in its words.
    ClearRequestLog();
    // The name already has A and TXT records, so a CNAME there is refused before any request is
    // made.
    RunResult cname = Set({"_acme-challenge", "--type", "CNAME", "--cname", "elsewhere.example.org", "-f"});
    EXPECT_EQ(cname.status, 1);
    EXPECT_NE(cname.err.find("The zone would not be valid after this change:\n"), std::string::npos) << cname.err;
    // The error lists one line per existing type at that name.
    for (const char* type : {"A", "TXT"}) {
        EXPECT_NE(cname.err.find(std::string("\n_acme-challenge.example.com ") + type +
                                 ": a record cannot be beside the CNAME of the same name (cname-and-other-data)\n"),
                  std::string::npos)
            << cname.err;
    }
    // The log was cleared before the refused run, so zero here means the check ran before any
    // write.
    EXPECT_EQ(Count("POST") + Count("PUT") + Count("DELETE"), 0);
    // A fresh name takes a CNAME without trouble, which sets up the opposite conflict below.
    RunResult alias = Set({"alias", "--type", "CNAME", "--cname", "elsewhere.example.org", "-f"});
    ASSERT_EQ(alias.status, 0) << alias.err;
    ClearRequestLog();
    // An A record next to the existing CNAME is refused from the CNAME's side, naming the type
    // that would join it.
    RunResult beside = Set({"alias", "--type", "A", "--ipv4", "10.0.0.9", "-f"});
    EXPECT_EQ(beside.status, 1);
    EXPECT_NE(beside.err.find("The zone would not be valid after this change:\nalias.example.com CNAME: a CNAME "
                              "cannot be beside another record of the same name (A) (cname-and-other-data)"),
              std::string::npos)
        << beside.err;
    EXPECT_EQ(Count("POST") + Count("PUT") + Count("DELETE"), 0);
    // The refused A record never reached the sandbox.
    EXPECT_EQ(Held("alias.example.com", "A").size(), 0u);

    // The trailing dot makes the name absolute. Because example.org is not under example.com, this
    // is a usage error.
    RunResult outside = Set({"www.example.org.", "--type", "A", "--ipv4", "10.0.0.1", "-f"});
    EXPECT_EQ(outside.status, 1);
    EXPECT_NE(outside.err.find("Incorrect Usage. The name 'www.example.org.' is outside zone 'example.com'."),
              std::string::npos)
        << outside.err;
}

// Two set runs on different names run at the same time, and each must end with exactly its own
// set.
TEST_F(RecordSetsE2ETest, TwoRunsForDifferentNamesAtOnceDoNotDisturbEachOther) {
    Records({{{"type", "A"}, {"name", "vm-a"}, {"rdata", {{"ip", "10.0.1.1"}}}},
             {{"type", "A"}, {"name", "vm-b"}, {"rdata", {{"ip", "10.0.2.1"}}}}});
    // vm-a goes from one address to two, while vm-b swaps its only address.
    const std::vector<std::vector<std::string>> lines = {
        {"resource-record-set", zone_, "vm-a", "--type", "A", "--ipv4", "10.0.1.2", "--ipv4", "10.0.1.3", "-f"},
        {"resource-record-set", zone_, "vm-b", "--type", "A", "--ipv4", "10.0.2.2", "-f"},
    };
    // results is sized up front so each thread writes only its own slot, and no vector is resized
    // while the threads run.
    std::vector<RunResult> results(lines.size());
    std::vector<std::thread> threads;
    // i is captured by value. A capture by reference would let both threads read the loop's last
    // index.
    for (size_t i = 0; i < lines.size(); ++i) threads.emplace_back([&, i] { results[i] = Dns(lines[i]); });
    // All threads are joined before results is read.
    for (auto& t : threads) t.join();
    for (const auto& r : results) EXPECT_EQ(r.status, 0) << r.err;
    // Both sets got the TTL 900 their records had, and neither run touched the other's name.
    EXPECT_EQ(Held("vm-a.example.com", "A"),
              (std::vector<std::string>{R"(900 {"ip":"10.0.1.2"})", R"(900 {"ip":"10.0.1.3"})"}));
    EXPECT_EQ(Held("vm-b.example.com", "A"), (std::vector<std::string>{R"(900 {"ip":"10.0.2.2"})"}));
}

}  // namespace
}  // namespace e2e
