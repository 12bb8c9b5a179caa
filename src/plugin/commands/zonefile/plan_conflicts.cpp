/*
 * Checks a saved plan against the zone's current records, and builds the records the plan leaves
 * in place. FindPlanConflicts indexes the current records by id, then compares each record the
 * plan deletes or updates from. It then indexes the records that remain by a key without the TTL
 * and looks up each record the plan writes. KeepRecordsLeftInPlace works out the same replaced ids
 * on its own, and PlanConflictsText only formats what FindPlanConflicts returns.
 */
#include "plugin/commands/zonefile/plan_conflicts.h"

#include <unordered_map>
#include <unordered_set>

#include "plugin/i18n/i18n.h"

namespace plugin::commands::zonefile {

namespace zf = ::zonefile;

namespace {

// Owner, type and data of a normal-form record; the TTL left out.
std::string DataKey(const zf::Record& r) {
    std::string key;
    // Each part ends in a NUL so that neighbouring fields cannot run together: name "ab" with type
    // "c" keys differently from name "a" with type "bc".
    for (const std::string* part : {&r.name, &r.type, &r.address, &r.target, &r.text, &r.service, &r.protocol}) {
        key += *part;
        key += '\0';
    }
    // Numbers go in as decimal text, so the -1 of an absent number keys differently from 0.
    for (int64_t n : {r.preference, r.priority, r.weight, r.port}) {
        key += std::to_string(n);
        key += '\0';
    }
    return key;
}

}  // namespace

std::vector<PlanConflict> FindPlanConflicts(const Plan& plan, const std::vector<CurrentRecord>& current) {
    // The zone's records are normalised one at a time, not copied: the caller
    // keeps them for the check of the zone after the plan.
    std::unordered_map<std::string, size_t> by_id;
    by_id.reserve(current.size());
    // If ids repeat, emplace keeps the first index.
    for (size_t i = 0; i < current.size(); ++i) by_id.emplace(current[i].id, i);

    std::vector<PlanConflict> conflicts;
    std::unordered_set<std::string> replaced;  // ids the plan deletes or updates
    // Marks the id as replaced and compares whole normal-form records with ==, so a different TTL
    // alone is kChanged. The TTL-free DataKey is used only for kExists.
    auto still_there = [&](const CurrentRecord& planned) {
        replaced.insert(planned.id);
        auto it = by_id.find(planned.id);
        if (it == by_id.end()) {
            conflicts.push_back({PlanConflict::Kind::kGone, planned.record, planned.id, {}});
            return;
        }
        zf::Record now = zf::Normalized(current[it->second].record);
        if (!(now == planned.record)) {
            conflicts.push_back({PlanConflict::Kind::kChanged, planned.record, planned.id, std::move(now)});
        }
    };
    // Deletions come before updates so that conflicts follow the plan's order.
    for (const auto& d : plan.deletes) still_there(d);
    for (const auto& u : plan.updates) still_there(u.from);

    // What the zone holds beside the records the plan replaces.
    std::unordered_map<std::string, size_t> staying;
    staying.reserve(current.size());
    for (size_t i = 0; i < current.size(); ++i) {
        // Records the plan replaces are left out, so recreating a deleted record's data is no
        // conflict. Of two remaining records with the same key, the first index is kept.
        if (!replaced.count(current[i].id)) staying.emplace(DataKey(zf::Normalized(current[i].record)), i);
    }
    auto not_there_yet = [&](const zf::Record& written) {
        auto it = staying.find(DataKey(written));
        if (it == staying.end()) return;
        const CurrentRecord& now = current[it->second];
        conflicts.push_back({PlanConflict::Kind::kExists, written, now.id, zf::Normalized(now.record)});
    };
    for (const auto& u : plan.updates) {
        // An update that changes only the TTL keeps its data key and writes nothing new, so it is
        // not looked up.
        if (DataKey(u.from.record) != DataKey(u.to)) not_there_yet(u.to);
    }
    for (const auto& c : plan.creates) not_there_yet(c);
    return conflicts;
}

// Takes the records by value so each one can be emptied once its normal form is stored. The
// replaced set is built again here from deletes and updates.
void KeepRecordsLeftInPlace(Plan& plan, std::vector<CurrentRecord> current) {
    std::unordered_set<std::string> replaced;
    for (const auto& d : plan.deletes) replaced.insert(d.id);
    for (const auto& u : plan.updates) replaced.insert(u.from.id);
    plan.kept_records.reserve(plan.kept_records.size() + current.size());
    for (auto& c : current) {
        if (replaced.count(c.id)) continue;
        plan.kept_records.push_back(zf::Normalized(c.record));
        c.record = {};  // not held twice while the list is built
    }
}

// Gives one line per conflict, joined by '\n' with no final newline. No conflicts give an empty
// string.
std::string PlanConflictsText(const std::vector<PlanConflict>& conflicts, const std::string& origin) {
    std::string text;
    for (const auto& c : conflicts) {
        if (!text.empty()) text += '\n';
        const std::string planned = zf::RecordLine(c.planned, origin);
        std::string what;
        switch (c.kind) {
            case PlanConflict::Kind::kGone:
                what = T("{{.Record}} ({{.ID}}) is no longer in the zone", {{"Record", planned}, {"ID", c.id}});
                break;
            case PlanConflict::Kind::kChanged:
                what = T("{{.Record}} ({{.ID}}) is now {{.Now}}",
                         {{"Record", planned}, {"ID", c.id}, {"Now", zf::RecordLine(c.now, origin)}});
                break;
            case PlanConflict::Kind::kExists:
                what = T("{{.Record}} is in the zone already ({{.ID}})", {{"Record", planned}, {"ID", c.id}});
                break;
        }
        // Each finding is wrapped in the same translated prefix.
        text += T("changed since the plan was made: {{.Conflict}}", {{"Conflict", what}});
    }
    return text;
}

}  // namespace plugin::commands::zonefile
