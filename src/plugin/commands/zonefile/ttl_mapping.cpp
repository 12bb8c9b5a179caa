/*
 * Maps TTLs that the service does not accept to the nearest accepted one, and records each mapping
 * for the plan's notes. MapTtls rewrites the records in place. It groups the changes by original
 * TTL in a std::map, whose key order gives the ascending output.
 */
#include "plugin/commands/zonefile/ttl_mapping.h"

#include <map>

#include "plugin/commands/resourcerecord/record_checks.h"

namespace plugin::commands::zonefile {

int64_t NearestAcceptedTtl(int64_t ttl) {
    const auto& accepted = resourcerecord::AcceptedTTLs();
    int64_t best = accepted.front();
    for (int64_t a : accepted) {
        // Ascending, so on a tie the smaller one, found first, stays.
        if ((a > ttl ? a - ttl : ttl - a) < (best > ttl ? best - ttl : ttl - best)) best = a;
    }
    return best;
}

std::vector<TtlChange> MapTtls(std::vector<::zonefile::Record>& records) {
    std::map<int64_t, TtlChange> changes;
    for (auto& r : records) {
        if (resourcerecord::IsValidTTL(r.ttl)) continue;
        auto [it, fresh] = changes.try_emplace(r.ttl, TtlChange{r.ttl, NearestAcceptedTtl(r.ttl), 0, r.line});
        // first_line keeps the lowest line among all records with this TTL, whatever order they
        // come in.
        if (!fresh && r.line < it->second.first_line) it->second.first_line = r.line;
        ++it->second.records;
        // Accepted TTLs are left as they are; only the others are rewritten, each to its group's
        // target.
        r.ttl = it->second.to;
    }
    std::vector<TtlChange> out;
    out.reserve(changes.size());
    for (auto& [ttl, change] : changes) out.push_back(change);
    return out;
}

}  // namespace plugin::commands::zonefile
