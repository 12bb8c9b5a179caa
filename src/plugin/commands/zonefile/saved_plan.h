#pragma once
// A plan saved by `zone-import --plan-out` and applied by `--plan`: the
// import's JSON document of a dry run, plus "format" and, on every record
// the plan updates or deletes, the "id" of the zone record it was made
// against, so the zone can be checked for changes before it is applied.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/error.h"
#include "plugin/commands/zonefile/import_plan.h"
#include "plugin/commands/zonefile/import_report.h"

namespace plugin::commands::zonefile {

inline constexpr int kPlanFormat = 1;

// {"format": 1, then the members of Document(), "id" first in each record
// an update starts from and each deletion}.
nlohmann::ordered_json SavedPlanDocument(const Plan& plan, const PlanContext& context, bool dry_run);

struct SavedPlan {
    Plan plan;             // its records in normal form; no duplicates, none of the records left in place
    PlanContext context;   // the zone and the skipped lines; no TTL changes
};

// The plan in `text`, read from `file`, for the zone `zone_id`. A text that
// is not such a document, a plan of another format or of another zone, and
// records that are not valid records (of the zone, with a TTL the service
// accepts, updates and deletions with an id) are errors naming the file.
common::Result<SavedPlan> ReadSavedPlan(std::string_view text, const std::string& file, const std::string& zone_id);

}  // namespace plugin::commands::zonefile
