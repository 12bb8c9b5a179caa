/*
 * Decides from plain counts whether a plan changes too much of a zone and words the refusal.
 * FindMassChange returns the counts and a formatted share only when the limit is passed, and
 * MassChangeText fills them into a translated message.
 */
#include "plugin/commands/zonefile/change_guard.h"

#include "plugin/i18n/i18n.h"

namespace plugin::commands::zonefile {

std::optional<MassChange> FindMassChange(size_t changing, size_t zone_records, int max_percent) {
    // Besides sparing small zones, this keeps zone_records at ten or more, so the division below
    // never divides by zero.
    if (zone_records < kGuardedZoneRecords) return std::nullopt;
    // In whole numbers: changing / records > max / 100.
    if (changing * 100 <= static_cast<size_t>(max_percent) * zone_records) return std::nullopt;
    // The share in tenths of a percent, rounded up so a share just over the limit never prints as
    // the limit: 301 of 1000 gives (301000 + 999) / 1000 = 301, shown as 30.1.
    const size_t tenths = (changing * 1000 + zone_records - 1) / zone_records;
    std::string percent = std::to_string(tenths / 10);
    // A zero tenth is dropped: 6 of 10 gives 600 tenths, shown as 60.
    if (tenths % 10 != 0) percent += "." + std::to_string(tenths % 10);
    return MassChange{changing, zone_records, std::move(percent)};
}

std::string MassChangeText(const MassChange& change, const std::string& zone, int max_percent) {
    return T("The plan would update or delete {{.Count}} of the {{.Total}} records of zone '{{.Zone}}' ({{.Percent}} "
             "%), more than the {{.Max}} % allowed; review it with --dry-run and allow it with --max-change-percent.",
             {{"Count", std::to_string(change.changing)},
              {"Total", std::to_string(change.records)},
              {"Zone", zone},
              {"Percent", change.percent},
              {"Max", std::to_string(max_percent)}});
}

}  // namespace plugin::commands::zonefile
