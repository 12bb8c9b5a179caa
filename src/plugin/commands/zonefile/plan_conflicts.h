#pragma once
// Whether a saved plan still fits the zone it is applied to. A pure function
// of the plan and the zone's current records, so every rule is testable
// without a service; anything it finds means nothing may be applied.
//
// Records compare in normal form (the plan's are already in it). The rules:
// - every record the plan deletes, and every record an update starts from,
//   must still be in the zone under its id with the same name, type, data
//   and TTL; a record gone is kGone, one that differs kChanged;
// - no record the plan writes (a creation, or an update's new record when its
//   data differs) may be in the zone already (same owner, type and data, any
//   TTL) unless the plan deletes or updates that zone record first: kExists.
// Records the plan leaves alone may have changed freely. The conflicts come in
// the plan's order: deletions, updates, creations.
#include <string>
#include <vector>

#include "plugin/commands/zonefile/import_plan.h"

namespace plugin::commands::zonefile {

struct PlanConflict {
    enum class Kind { kGone, kChanged, kExists };
    Kind kind = Kind::kGone;
    ::zonefile::Record planned;  // as the plan has it
    std::string id;              // the zone record's (kGone: the one the plan has)
    ::zonefile::Record now;      // kChanged, kExists: the zone's record, in normal form
};

std::vector<PlanConflict> FindPlanConflicts(const Plan& plan, const std::vector<CurrentRecord>& current);

// The zone's records a saved plan neither deletes nor updates, in normal form,
// into `plan.kept_records`: with the plan's changes they are the zone as the
// plan leaves it, which the import checks before it asks or changes anything.
void KeepRecordsLeftInPlace(Plan& plan, std::vector<CurrentRecord> current);

// "changed since the plan was made: ...", one line a conflict, records as
// zone-file lines relative to `origin`.
std::string PlanConflictsText(const std::vector<PlanConflict>& conflicts, const std::string& origin);

}  // namespace plugin::commands::zonefile
