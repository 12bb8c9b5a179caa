#include "plugin/commands/zonefile/import_plan.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "plugin/commands/zonefile/import_report.h"
#include "plugin/commands/zonefile/ttl_mapping.h"

namespace plugin::commands::zonefile {
namespace {

namespace zf = ::zonefile;

std::vector<zf::Record> Records(const std::string& text) {
    zf::ReadOptions o;
    o.file_name = "z.db";
    o.origin = "example.com";
    zf::ReadResult r = zf::Read(text, o);
    EXPECT_TRUE(r.ok()) << r.Error().message;
    return r.records;
}

// The zone's records as the service would list them, with ids.
std::vector<CurrentRecord> Zone(const std::string& text) {
    std::vector<CurrentRecord> out;
    for (auto& r : Records(text)) out.push_back({r, "id-" + std::to_string(out.size())});
    return out;
}

TEST(ImportPlan, ComparesByOwnerAndTypeInNormalForm) {
    struct Case {
        const char* what;
        std::string zone;
        std::string file;
        bool delete_missing;
        std::vector<std::string> lines;  // as the plan shows them
        size_t unchanged, kept;
    };
    const std::vector<Case> cases = {
        {"empty zone: everything is created",
         "", "www 300 A 10.0.0.1\n@ 600 MX 10 mail\n", false,
         {"+ @ 600 IN MX 10 mail.example.com.", "+ www 300 IN A 10.0.0.1"}, 0, 0},
        {"case, trailing dots and address spelling do not count",
         "www 300 A 10.0.0.1\nv6 300 AAAA 2001:db8::1\nalias 300 CNAME www\n",
         "WWW.Example.COM. 300 A 10.0.0.1\nv6 300 AAAA 2001:DB8:0:0::1\nalias 300 CNAME WWW.example.com.\n", false,
         {}, 3, 0},
        {"a TTL change is an update of the same data",
         "www 300 A 10.0.0.1\n", "www 600 A 10.0.0.1\n", false,
         {"~ www 300 IN A 10.0.0.1 -> www 600 IN A 10.0.0.1"}, 0, 0},
        {"changed data within one owner and type is paired into an update",
         "www 300 A 10.0.0.1\nwww 300 A 10.0.0.2\n", "www 300 A 10.0.0.1\nwww 300 A 10.0.0.3\n", false,
         {"~ www 300 IN A 10.0.0.2 -> www 300 IN A 10.0.0.3"}, 1, 0},
        {"data equal with another TTL pairs before other data does",
         "www 300 A 10.0.0.1\nwww 300 A 10.0.0.2\n", "www 300 A 10.0.0.3\nwww 600 A 10.0.0.2\n", false,
         {"~ www 300 IN A 10.0.0.2 -> www 600 IN A 10.0.0.2", "~ www 300 IN A 10.0.0.1 -> www 300 IN A 10.0.0.3"},
         0, 0},
        {"records the file lacks are kept",
         "www 300 A 10.0.0.1\nold 300 TXT \"x\"\n", "www 300 A 10.0.0.1\n", false, {}, 1, 1},
        {"... or deleted with delete-missing",
         "www 300 A 10.0.0.1\nold 300 TXT \"x\"\n", "www 300 A 10.0.0.1\n", true, {"- old 300 IN TXT \"x\""}, 1, 0},
        {"a changed PTR is a deletion and a creation; its TTL alone is an update",
         "p1 300 PTR a.example.com.\np2 300 PTR b.example.com.\n",
         "p1 300 PTR c.example.com.\np2 600 PTR b.example.com.\n", false,
         {"- p1 300 IN PTR a.example.com.", "~ p2 300 IN PTR b.example.com. -> p2 600 IN PTR b.example.com.",
          "+ p1 300 IN PTR c.example.com."}, 0, 0},
        {"an A replaced by a CNAME: deletions come first",
         "www 300 A 10.0.0.1\n", "www 300 CNAME other.net.\n", true,
         {"- www 300 IN A 10.0.0.1", "+ www 300 IN CNAME other.net."}, 0, 0},
        {"SRV records of another protocol are other owners",
         "_sip._tcp 300 SRV 1 2 5060 sip\n", "_sip._udp 300 SRV 1 2 5060 sip\n", true,
         {"- _sip._tcp 300 IN SRV 1 2 5060 sip.example.com.", "+ _sip._udp 300 IN SRV 1 2 5060 sip.example.com."}, 0, 0},
        {"TXT strings compare joined",
         "t 300 TXT \"ab\"\n", "t 300 TXT \"a\" \"b\"\n", false, {}, 1, 0},
    };
    for (const auto& c : cases) {
        const Plan plan = MakePlan(Zone(c.zone), Records(c.file), c.delete_missing);
        EXPECT_EQ(PlanLines(plan, "example.com"), c.lines) << c.what;
        EXPECT_EQ(plan.unchanged, c.unchanged) << c.what;
        EXPECT_EQ(plan.kept, c.kept) << c.what;
        EXPECT_EQ(plan.unchanged_records.size(), c.unchanged) << c.what;
        EXPECT_EQ(plan.kept_records.size(), c.kept) << c.what;
    }
}

TEST(ImportPlan, UpdatesAndDeletionsCarryTheZoneRecordsIds) {
    const Plan plan = MakePlan(Zone("a 300 A 10.0.0.1\nb 300 A 10.0.0.2\n"), Records("a 300 A 10.0.0.9\n"), true);
    ASSERT_EQ(plan.updates.size(), 1u);
    EXPECT_EQ(plan.updates[0].from.id, "id-0");
    ASSERT_EQ(plan.deletes.size(), 1u);
    EXPECT_EQ(plan.deletes[0].id, "id-1");
}

TEST(ImportPlan, TypesTheFileCannotHoldAreNeverDeleted) {
    std::vector<CurrentRecord> zone = Zone("www 300 A 10.0.0.1\n");
    zf::Record ns;
    ns.name = "example.com";
    ns.type = "NS";
    zone.push_back({ns, "NS:1"});
    const Plan plan = MakePlan(std::move(zone), Records("www 300 A 10.0.0.1\n"), true);
    EXPECT_EQ(plan.Changes(), 0u);
    EXPECT_EQ(plan.kept, 1u);
}

TEST(ImportPlan, RepeatedFileRecordsAreImportedOnce) {
    const Plan plan = MakePlan({}, Records("a 300 A 10.0.0.1\nb 300 A 10.0.0.2\na 600 A 10.0.0.1\n"), false);
    EXPECT_EQ(PlanLines(plan, "example.com"),
              (std::vector<std::string>{"+ a 300 IN A 10.0.0.1", "+ b 300 IN A 10.0.0.2"}));
    EXPECT_EQ(plan.duplicates, std::vector<size_t>{3});
}

TEST(ImportPlan, TheZoneAfterThePlanIsTheFilesRecordsAndTheKeptOnes) {
    // Kept: the TXT the file lacks and a type the file cannot hold; the
    // file's records: one unchanged, one updated, one created.
    std::vector<CurrentRecord> zone = Zone("www 300 A 10.0.0.1\nold 300 TXT x\nmail 300 A 10.0.0.2\n");
    zone.push_back({zf::Record{}, "caa"});
    zone.back().record.name = "example.com";
    zone.back().record.type = "CAA";
    const Plan plan = MakePlan(std::move(zone), Records("www 300 A 10.0.0.1\nmail 600 A 10.0.0.2\nnew 300 A 10.0.0.3\n"), false);
    std::vector<std::string> after;
    for (const auto& r : plan.unchanged_records) after.push_back("= " + r.name + " " + std::to_string(r.line));
    for (const auto& r : plan.kept_records) after.push_back("k " + r.name + " " + r.type);
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, (std::vector<std::string>{"= www.example.com 1", "k example.com CAA", "k old.example.com TXT"}));
    EXPECT_EQ(plan.kept, 2u);
}

TEST(ImportPlan, ARunAfterTheFirstPlansNothing) {
    const std::string file = "www 300 A 10.0.0.1\n_sip._tcp 600 SRV 1 2 5060 sip\n@ 300 MX 10 mail\nt 60 TXT \"x\"\n";
    const Plan first = MakePlan({}, Records(file), true);
    // The zone after the first run holds what was created.
    std::vector<CurrentRecord> zone;
    for (const auto& r : first.creates) zone.push_back({r, "id"});
    const Plan second = MakePlan(std::move(zone), Records(file), true);
    EXPECT_EQ(second.Changes(), 0u);
    EXPECT_EQ(second.unchanged, 4u);
}

TEST(TtlMapping, NearestAcceptedValueTheSmallerOnATie) {
    const std::vector<std::pair<int64_t, int64_t>> cases = {
        {0, 60},      {1, 60},      {60, 60},       {89, 60},      {90, 60},          {91, 120},
        {3600, 3600}, {5400, 3600}, {5401, 7200},   {86400, 43200}, {2147483647, 43200}, {12600, 7200},
    };
    for (auto [ttl, want] : cases) EXPECT_EQ(NearestAcceptedTtl(ttl), want) << ttl;
}

TEST(TtlMapping, ChangesEveryOtherTtlAndSummarisesPerValue) {
    std::vector<zf::Record> records = Records("a 86400 A 10.0.0.1\nb 300 A 10.0.0.2\nc 86400 A 10.0.0.3\nd 100 A 10.0.0.4\n");
    const std::vector<TtlChange> changes = MapTtls(records);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].from, 100);
    EXPECT_EQ(changes[0].to, 120);
    EXPECT_EQ(changes[0].first_line, 4u);
    EXPECT_EQ(changes[1].from, 86400);
    EXPECT_EQ(changes[1].to, 43200);
    EXPECT_EQ(changes[1].records, 2u);
    EXPECT_EQ(changes[1].first_line, 1u);
    EXPECT_EQ(records[0].ttl, 43200);
    EXPECT_EQ(records[1].ttl, 300);
    EXPECT_EQ(records[3].ttl, 120);
}

}  // namespace
}  // namespace plugin::commands::zonefile
