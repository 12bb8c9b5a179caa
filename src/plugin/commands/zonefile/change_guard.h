#pragma once
// A guard against plans that would rewrite most of a zone, as a truncated or
// wrong file with --delete-missing does. A pure function of the counts, so
// its edges are testable without a service.
//
// A plan is refused when it updates or deletes more than `max_percent` % of
// the records of a zone that holds at least kGuardedZoneRecords records (every
// record the zone holds, of any type, counts). Creations never count: they
// lose nothing. Smaller zones are never refused: one record of five is 20 %.
#include <cstddef>
#include <optional>
#include <string>

namespace plugin::commands::zonefile {

inline constexpr int kDefaultMaxChangePercent = 30;
inline constexpr size_t kGuardedZoneRecords = 10;

struct MassChange {
    size_t changing = 0;  // updates and deletions
    size_t records = 0;   // the zone's
    // The share, rounded up to a tenth and shown without a zero tenth
    // ("60", "30.1"): never shown as the limit when it is over it.
    std::string percent;
};

// Set when the plan goes over the limit; `max_percent` 0 to 100.
std::optional<MassChange> FindMassChange(size_t changing, size_t zone_records, int max_percent);

// "The plan would update or delete N of the M records of zone 'NAME' (P %), ..."
std::string MassChangeText(const MassChange& change, const std::string& zone, int max_percent);

}  // namespace plugin::commands::zonefile
