/*
 * Tests how an import is planned and checked. MakePlan compares the zone's records, which carry
 * ids, with the file's records and sorts them into creations, updates, deletions, unchanged, kept
 * and ignored records. PlanLines shows the changes in applied order: deletions, then updates, then
 * creations. The helpers read zone text with origin example.com, number zone records by position,
 * and turn one --ignore rule into the plan's predicate. Later tests check a saved plan against the
 * zone as listed afterwards with FindPlanConflicts and KeepRecordsLeftInPlace, check the zone a
 * plan leaves, and cover the mass-change guard and the mapping of TTLs to accepted values.
 */
#include "plugin/commands/zonefile/import_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "plugin/commands/zonefile/change_guard.h"
#include "plugin/commands/zonefile/ignore_rules.h"
#include "plugin/commands/zonefile/import_check.h"
#include "plugin/commands/zonefile/import_report.h"
#include "plugin/commands/zonefile/plan_conflicts.h"
#include "plugin/commands/zonefile/ttl_mapping.h"

namespace plugin::commands::zonefile {
namespace {

namespace zf = ::zonefile;

// Reads zone-file text relative to example.com under the file name z.db. A read error fails the
// current test and shows the reader's message, but the records are returned either way, so the
// case still runs on whatever was read.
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
    // The id is "id-" plus out.size() taken before the push, so the first record gets id-0 and the
    // second id-1. The tests that check ids or list the zone with ids depend on this numbering.
    for (auto& r : Records(text)) out.push_back({r, "id-" + std::to_string(out.size())});
    return out;
}

TEST(ImportPlan, ComparesByOwnerAndTypeInNormalForm) {
    // Each case gives the zone now, the file, and whether records the file lacks are deleted. It
    // also gives the plan lines it expects, in applied order, and the expected counts of unchanged
    // and kept records.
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
        // Both sides are read fresh for each case, so the cases share no state.
        const Plan plan = MakePlan(Zone(c.zone), Records(c.file), c.delete_missing);
        EXPECT_EQ(PlanLines(plan, "example.com"), c.lines) << c.what;
        // The unchanged and kept counts are checked both against the expected numbers and against
        // the sizes of the record lists, so the counts and the lists must stay in step.
        EXPECT_EQ(plan.unchanged, c.unchanged) << c.what;
        EXPECT_EQ(plan.kept, c.kept) << c.what;
        EXPECT_EQ(plan.unchanged_records.size(), c.unchanged) << c.what;
        EXPECT_EQ(plan.kept_records.size(), c.kept) << c.what;
    }
}

TEST(ImportPlan, UpdatesAndDeletionsCarryTheZoneRecordsIds) {
    // Record b is missing from the file and delete-missing is on. Record a gets new data and
    // becomes an update from id-0, and b becomes a deletion of id-1. Updates and deletions
    // therefore act on the zone's existing records by id.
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
    // An NS record is added at the apex by hand, holding only a name and a type, under the id
    // NS:1. Even with delete-missing it is neither deleted nor counted as a change; it is only
    // counted as kept.
    zone.push_back({ns, "NS:1"});
    const Plan plan = MakePlan(std::move(zone), Records("www 300 A 10.0.0.1\n"), true);
    EXPECT_EQ(plan.Changes(), 0u);
    EXPECT_EQ(plan.kept, 1u);
}

TEST(ImportPlan, RepeatedFileRecordsAreImportedOnce) {
    // The third line repeats a with the same data at TTL 600. Only the first occurrence, at TTL
    // 300, is created, and the repeat is reported by its line number, 3, in plan.duplicates.
    const Plan plan = MakePlan({}, Records("a 300 A 10.0.0.1\nb 300 A 10.0.0.2\na 600 A 10.0.0.1\n"), false);
    EXPECT_EQ(PlanLines(plan, "example.com"),
              (std::vector<std::string>{"+ a 300 IN A 10.0.0.1", "+ b 300 IN A 10.0.0.2"}));
    EXPECT_EQ(plan.duplicates, std::vector<size_t>{3});
}

TEST(ImportPlan, TheZoneAfterThePlanIsTheFilesRecordsAndTheKeptOnes) {
    // Kept: the TXT the file lacks and a type the file cannot hold; the
    // file's records: one unchanged, one updated, one created.
    std::vector<CurrentRecord> zone = Zone("www 300 A 10.0.0.1\nold 300 TXT x\nmail 300 A 10.0.0.2\n");
    // A CAA record is appended with only a name and a type. Like the NS record above, it is kept
    // rather than deleted or changed.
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
    // Every created record becomes part of the zone under the same id. The second plan must then
    // find all four records unchanged, so the normal form MakePlan compares in (MX target, SRV
    // owner, TXT) holds across a round trip.
    for (const auto& r : first.creates) zone.push_back({r, "id"});
    const Plan second = MakePlan(std::move(zone), Records(file), true);
    EXPECT_EQ(second.Changes(), 0u);
    EXPECT_EQ(second.unchanged, 4u);
}

// The plan's ignore predicate for one --ignore rule.
IgnoreRecord Ignoring(const char* text) {
    auto rule = ParseIgnoreRule(text);
    EXPECT_TRUE(rule.ok()) << text;
    // The lambda holds its own copy of the rule in a one-element vector. It matches an owner and a
    // type relative to example.com, which is the shape of MakePlan's ignore predicate.
    return [rules = std::vector<IgnoreRule>{*rule}](const std::string& owner, const std::string& type) {
        return AnyRuleMatches(rules, owner, type, "example.com");
    };
}

TEST(ImportPlan, RecordsARuleMatchesAreLeftAlone) {
    struct Case {
        const char* what;
        std::string zone;
        std::string file;
        const char* rule;
        std::vector<std::string> lines;
        size_t ignored, kept;
    };
    // ignored counts the records a rule matches on either side. A record that is in both the zone
    // and the file counts once, while an old and a new TXT of the same owner count twice. Ignored
    // records are never counted as kept, and the zone after each plan must check without errors.
    const std::vector<Case> cases = {
        {"the zone's are not deleted, even with delete-missing",
         "_acme-challenge 60 TXT \"t1\"\nold 300 A 10.0.0.1\n", "", "_acme-challenge*:TXT",
         {"- old 300 IN A 10.0.0.1"}, 1, 0},
        {"the file's are not created", "", "_acme-challenge.www 60 TXT \"t\"\nwww 300 A 10.0.0.1\n",
         "_acme-challenge.*", {"+ www 300 IN A 10.0.0.1"}, 1, 0},
        {"nor updated: each side's record counts", "_acme-challenge 60 TXT \"old\"\n",
         "_acme-challenge 60 TXT \"new\"\n", "_acme-challenge", {}, 2, 0},
        {"a record in both counts once", "_acme-challenge 60 TXT \"t\"\n", "_acme-challenge 300 TXT \"t\"\n",
         "_acme-challenge", {}, 1, 0},
        {"another type at the name is not the rule's", "vm-1.internal 60 TXT \"t\"\nvm-1.internal 60 A 10.0.0.5\n",
         "", "vm-*.internal:TXT", {"- vm-1.internal 60 IN A 10.0.0.5"}, 1, 0},
        {"SRV owners hold their labels", "_sip._tcp 300 SRV 1 2 5060 sip\n", "", "_sip._*:SRV", {}, 1, 0},
    };
    for (const auto& c : cases) {
        // Delete-missing is on in every case, so any zone record that is neither in the file nor
        // matched by the rule shows as a deletion.
        Plan plan = MakePlan(Zone(c.zone), Records(c.file), true, Ignoring(c.rule));
        EXPECT_EQ(PlanLines(plan, "example.com"), c.lines) << c.what;
        EXPECT_EQ(plan.ignored, c.ignored) << c.what;
        EXPECT_EQ(plan.kept, c.kept) << c.what;
        EXPECT_EQ(zf::Count(CheckAfterPlan(plan, "example.com")).errors, 0u) << c.what;
    }
}

TEST(ImportPlan, AnIgnoredRecordStillStandsBesideTheFilesCname) {
    Plan plan = MakePlan(Zone("www 300 A 10.0.0.1\n"), Records("www 300 CNAME other.net.\n"), true,
                         Ignoring("www:A"));
    // With delete-missing on, the A record at www survives only because the rule ignores it. It
    // stays as a kept record while the file creates a CNAME at the same owner, so the check
    // reports exactly one error, cname-and-other-data.
    ASSERT_EQ(plan.kept_records.size(), 1u);
    EXPECT_EQ(plan.kept_records[0].type, "A");
    const std::vector<zf::Finding> findings = CheckAfterPlan(plan, "example.com");
    ASSERT_EQ(zf::Count(findings).errors, 1u);
    const auto error = std::find_if(findings.begin(), findings.end(),
                                    [](const zf::Finding& f) { return f.severity == zf::Severity::kError; });
    EXPECT_EQ(error->rule, "cname-and-other-data");
    EXPECT_EQ(error->name, "www.example.com");
}

// A zone as listed now: "id name ttl type data" lines.
std::vector<CurrentRecord> ZoneNow(const std::string& text) {
    std::vector<CurrentRecord> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // The line splits at its first space: the part before is the id, and the rest is read as a
        // one-line zone file. at(0) throws if that rest yields no record.
        const size_t space = line.find(' ');
        out.push_back({Records(line.substr(space + 1) + "\n").at(0), line.substr(0, space)});
    }
    return out;
}

TEST(PlanConflicts, ASavedPlanAppliesOnlyToTheZoneItWasMadeFor) {
    // The plan: a (id-0) updated, b (id-1) deleted, m (id-2) a TTL update, u
    // (id-3) unchanged, c created.
    const std::string before = "a 300 A 10.0.0.1\nb 300 A 10.0.0.2\nm 300 A 10.0.0.5\nu 300 A 10.0.0.6\n";
    const Plan plan = MakePlan(Zone(before),
                               Records("a 300 A 10.0.0.9\nm 600 A 10.0.0.5\nu 300 A 10.0.0.6\nc 300 A 10.0.0.3\n"), true);
    ASSERT_EQ(plan.Changes(), 4u);
    // same holds a, b and m exactly as the plan expects them, with their ids. The cases below add
    // to it or replace it.
    const std::string same = "id-0 a 300 A 10.0.0.1\nid-1 b 300 A 10.0.0.2\nid-2 m 300 A 10.0.0.5\n";
    struct Case {
        const char* what;
        std::string now;
        std::vector<std::string> conflicts;
    };
    // A conflict is reported when a record the plan updates or deletes is gone, carries another
    // id, or differs, even if only in TTL. It is also reported when a record the plan creates, or
    // an update's new record, already exists at any TTL. Records the plan leaves alone may change
    // freely. Conflicts come deletions first, then updates, then creations.
    const std::vector<Case> cases = {
        {"unchanged", same + "id-3 u 300 A 10.0.0.6\n", {}},
        {"records the plan leaves alone may change", same + "id-3 u 300 A 10.0.0.7\nid-8 z 300 A 10.0.0.8\n", {}},
        {"case and spelling do not count", "id-0 A.EXAMPLE.COM. 300 A 10.0.0.1\nid-1 b 300 A 10.0.0.2\nid-2 m 300 A 10.0.0.5\n", {}},
        {"a deleted record is gone",
         "id-0 a 300 A 10.0.0.1\nid-2 m 300 A 10.0.0.5\n",
         {"changed since the plan was made: b 300 IN A 10.0.0.2 (id-1) is no longer in the zone"}},
        {"an updated record has another TTL",
         "id-0 a 600 A 10.0.0.1\nid-1 b 300 A 10.0.0.2\nid-2 m 300 A 10.0.0.5\n",
         {"changed since the plan was made: a 300 IN A 10.0.0.1 (id-0) is now a 600 IN A 10.0.0.1"}},
        {"the same record under a new id is another record",
         "id-7 a 300 A 10.0.0.1\nid-1 b 300 A 10.0.0.2\nid-2 m 300 A 10.0.0.5\n",
         {"changed since the plan was made: a 300 IN A 10.0.0.1 (id-0) is no longer in the zone"}},
        {"a record the plan creates exists, with any TTL",
         same + "id-8 c 3600 A 10.0.0.3\n",
         {"changed since the plan was made: c 300 IN A 10.0.0.3 is in the zone already (id-8)"}},
        {"an update's new record exists",
         same + "id-9 a 300 A 10.0.0.9\n",
         {"changed since the plan was made: a 300 IN A 10.0.0.9 is in the zone already (id-9)"}},
        {"every conflict, in the plan's order",
         "id-0 a 300 A 10.0.0.4\nid-2 m 300 A 10.0.0.5\nid-8 c 300 A 10.0.0.3\n",
         {"changed since the plan was made: b 300 IN A 10.0.0.2 (id-1) is no longer in the zone",
          "changed since the plan was made: a 300 IN A 10.0.0.1 (id-0) is now a 300 IN A 10.0.0.4",
          "changed since the plan was made: c 300 IN A 10.0.0.3 is in the zone already (id-8)"}},
    };
    for (const auto& c : cases) {
        // The conflicts are rendered as text and split back into lines, so each case compares
        // whole messages.
        const std::string text = PlanConflictsText(FindPlanConflicts(plan, ZoneNow(c.now)), "example.com");
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        EXPECT_EQ(lines, c.conflicts) << c.what;
    }
}

TEST(PlanConflicts, ACreationMayTakeTheDataOfARecordThePlanDeletes) {
    // A PTR's new data is a deletion and a creation; a record deleted first
    // and created again with the same data (in another TTL) is no conflict.
    Plan plan;
    CurrentRecord deleted = ZoneNow("id-1 p 300 PTR a.example.com.\n").at(0);
    // The deleted record is normalized by hand, as the records in a plan made by MakePlan are. The
    // creation has the same owner, type and data at TTL 600.
    deleted.record = zf::Normalized(deleted.record);
    plan.deletes.push_back(deleted);
    plan.creates.push_back(zf::Normalized(Records("p 600 PTR a.example.com.\n").at(0)));
    // The zone still holds the record the plan deletes, under its id. Because the deletion runs
    // first, the creation with the same data is not reported as already in the zone.
    EXPECT_TRUE(FindPlanConflicts(plan, ZoneNow("id-1 p 300 PTR a.example.com.\n")).empty());
}

TEST(PlanConflicts, ASavedPlanIsCheckedOnTheZoneItLeaves) {
    // Made when alias was free; since, other automation put an A there. The
    // plan's records are untouched, so no conflict, but the zone it would
    // leave holds a CNAME beside other data.
    const Plan made = MakePlan(Zone("www 300 A 10.0.0.1\nold 300 TXT x\n"),
                               Records("www 300 A 10.0.0.2\nalias 300 CNAME www\n"), true);
    // Only the changes are carried over, so kept_records starts empty and is filled below from the
    // zone as listed now.
    Plan plan;
    plan.deletes = made.deletes;
    plan.updates = made.updates;
    plan.creates = made.creates;
    const std::vector<CurrentRecord> now = ZoneNow("id-0 www 300 A 10.0.0.1\nid-1 old 300 TXT x\nid-2 ALIAS 60 A 10.0.0.9\n");
    // The ids are set to those of the zone now, so the update of www and the deletion of old find
    // their records and no conflict arises.
    plan.updates[0].from.id = "id-0";
    plan.deletes[0].id = "id-1";
    ASSERT_TRUE(FindPlanConflicts(plan, now).empty());
    // The zone now holds an A record at ALIAS that the plan neither updates nor deletes. It
    // becomes a kept record under the lower-case name alias.example.com, beside the CNAME the plan
    // creates there.
    KeepRecordsLeftInPlace(plan, now);
    ASSERT_EQ(plan.kept_records.size(), 1u);
    EXPECT_EQ(plan.kept_records[0].name, "alias.example.com");
    const std::vector<zf::Finding> findings = CheckAfterPlan(plan, "example.com");
    ASSERT_EQ(zf::Count(findings).errors, 1u);
    EXPECT_EQ(findings[0].rule, "cname-and-other-data");

    // A warning the saved plan's notes already tell of is not told again.
    zf::Finding dangling{zf::Severity::kWarning, "dangling-target", "a.example.com", "CNAME", 7, "no record", 0};
    EXPECT_TRUE(Noted(dangling, {"Line 3: a.example.com CNAME: no record (dangling-target)"}));
    EXPECT_FALSE(Noted(dangling, {"Line 3: b.example.com CNAME: no record (dangling-target)"}));
}

TEST(ChangeGuard, RefusesMoreThanTheShareOfAZoneOfTenRecordsOrMore) {
    struct Case {
        size_t changing, records;
        int max;
        const char* percent;  // null: allowed
    };
    // Each percentage is the changing records over all records times 100, shown with one decimal
    // when it is not whole and rounded up. For example, 4 of 13 is 30.77 and shows as 30.8, and
    // 3001 of 10000 is 30.01 and shows as 30.1, so it never shows as equal to the limit. A change
    // exactly at the limit passes, and a limit of 0 refuses any single change in a zone of ten.
    const std::vector<Case> cases = {
        {9, 9, 30, nullptr},      // a zone of 9 is never guarded
        {3, 10, 30, nullptr},     // exactly 30 % is allowed
        {4, 10, 30, "40"},
        {12, 20, 30, "60"},
        {12, 20, 60, nullptr},
        {301, 1000, 30, "30.1"},
        {3001, 10000, 30, "30.1"},  // rounded up: never shown as the limit
        {4, 13, 30, "30.8"},
        {0, 10, 0, nullptr},
        {1, 10, 0, "10"},
        {10, 10, 100, nullptr},
    };
    for (const auto& c : cases) {
        const auto mass = FindMassChange(c.changing, c.records, c.max);
        ASSERT_EQ(mass.has_value(), c.percent != nullptr) << c.changing << " of " << c.records;
        if (mass) {
            EXPECT_EQ(mass->percent, c.percent) << c.changing << " of " << c.records;
        }
    }
    // This is the message for 12 of 20 records against a 30 % limit, which refers to --dry-run and
    // --max-change-percent.
    EXPECT_EQ(MassChangeText(*FindMassChange(12, 20, 30), "example.com", 30),
              "The plan would update or delete 12 of the 20 records of zone 'example.com' (60 %), more than the 30 % "
              "allowed; review it with --dry-run and allow it with --max-change-percent.");
}

TEST(TtlMapping, NearestAcceptedValueTheSmallerOnATie) {
    // A TTL halfway between two accepted values maps to the smaller one: 90 maps to 60, and 5400
    // maps to 3600. A TTL of 0 maps to 60, and 86400 and the largest 32-bit value both map to
    // 43200.
    const std::vector<std::pair<int64_t, int64_t>> cases = {
        {0, 60},      {1, 60},      {60, 60},       {89, 60},      {90, 60},          {91, 120},
        {3600, 3600}, {5400, 3600}, {5401, 7200},   {86400, 43200}, {2147483647, 43200}, {12600, 7200},
    };
    for (auto [ttl, want] : cases) EXPECT_EQ(NearestAcceptedTtl(ttl), want) << ttl;
}

TEST(TtlMapping, ChangesEveryOtherTtlAndSummarisesPerValue) {
    std::vector<zf::Record> records = Records("a 86400 A 10.0.0.1\nb 300 A 10.0.0.2\nc 86400 A 10.0.0.3\nd 100 A 10.0.0.4\n");
    // MapTtls rewrites the records' TTLs in place. It returns one entry per distinct TTL that is
    // not accepted, with the number of records and the line of the first record that has it. Here
    // 100 comes before 86400 even though 86400 appears first, and 300 is accepted and left
    // unchanged.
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
