#pragma once
// How an import shows itself: the plan as zone-file lines and counts, the
// notes, and the one JSON document of --output json.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "plugin/commands/zonefile/import_apply.h"
#include "plugin/commands/zonefile/import_plan.h"
#include "plugin/commands/zonefile/ttl_mapping.h"
#include "zonefile/zone_check.h"

namespace plugin::commands::zonefile {

struct ZoneRef {
    std::string id;
    std::string name;
};

// Everything the plan's display and the document need beside the plan.
struct PlanContext {
    ZoneRef zone;
    std::vector<::zonefile::Skipped> skipped;
    std::vector<TtlChange> ttl_changes;
    std::vector<std::string> notes;  // a saved plan's, shown after the plan's own
    std::optional<::zonefile::ReadResult::SoaTtl> soa_ttl;
    std::vector<::zonefile::Finding> warnings;  // of the check of the zone after the plan
};

// "+ line", "~ old -> new", "- line", one a change, in the order applied
// (deletions, updates, creations).
std::vector<std::string> PlanLines(const Plan& plan, const std::string& origin);
std::string ChangeLine(const Change& change, const std::string& origin);

// "N to create, N to update, N to delete, N unchanged[, N kept][, N ignored][, N skipped]"
std::string CountsLine(const Plan& plan, size_t skipped);

// The notes: TTLs taken from the SOA, TTLs changed, repeated lines, a saved
// plan's notes, the check's warnings.
std::vector<std::string> Notes(const Plan& plan, const PlanContext& context);

// The import's document; `outcome` absent when nothing was applied (a dry
// run, a plan without changes). "failed" holds the first failed change and
// its error, or, after Ctrl-C, no change and the `interruption` text.
nlohmann::ordered_json Document(const Plan& plan, const PlanContext& context, bool dry_run,
                                const std::optional<ApplyOutcome>& outcome, const std::string& interruption);

// The report of an apply that ended early: the change that failed and the
// service's error (when one failed), then applied and not attempted.
std::string EarlyEndText(const ApplyOutcome& outcome, const std::string& origin, bool interrupted);

}  // namespace plugin::commands::zonefile
