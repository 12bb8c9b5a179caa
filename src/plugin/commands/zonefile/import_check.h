#pragma once
// The import's check: the zone as the plan would leave it, judged by the
// zone check (zonefile/zone_check.h) before anything is asked or changed.
// Its errors stop the import; its warnings join the plan's notes.
#include <string>
#include <vector>

#include "plugin/commands/zonefile/import_plan.h"
#include "zonefile/zone_check.h"

namespace plugin::commands::zonefile {

// The file's records (created, updated, already there) and the zone's kept
// ones, checked. The file's TTLs are the service's by now (MapTtls), so no
// TTL is found here: the plan's notes say which were changed. The records
// are moved, not copied, for the check, so a large zone is not held twice:
// the changes go back into the plan, the records already there and the kept
// ones (which it needs for nothing else) do not.
std::vector<::zonefile::Finding> CheckAfterPlan(Plan& plan, const std::string& origin);

// "Line 3: www.example.com CNAME: the message (rule)"; without "Line N: "
// for a record of the zone.
std::string FindingLine(const ::zonefile::Finding& finding);

// Whether one of `notes` already tells of `finding`: a saved plan's notes hold
// the warnings found when it was made, with the file's line where there was one.
bool Noted(const ::zonefile::Finding& finding, const std::vector<std::string>& notes);

// The import's refusal: each error on a line, then, where a record the zone
// keeps takes part, how to replace it (not for a saved plan, which
// --delete-missing cannot change).
std::string RefusalText(const std::vector<::zonefile::Finding>& findings, bool kept_hint = true);

}  // namespace plugin::commands::zonefile
