#pragma once
// The service takes only a few TTLs; a zone file may hold any. Each other
// TTL becomes the nearest one it takes, so no file is refused for its TTLs.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zonefile/zone_file.h"

namespace plugin::commands::zonefile {

// The accepted TTL nearest to `ttl`; the smaller of two equally near ones.
int64_t NearestAcceptedTtl(int64_t ttl);

// One TTL of the file that was changed, for the plan's notes.
struct TtlChange {
    int64_t from = 0;
    int64_t to = 0;
    size_t records = 0;
    size_t first_line = 0;
};

// Replaces every TTL the service does not take; one entry per original TTL,
// in ascending order of it.
std::vector<TtlChange> MapTtls(std::vector<::zonefile::Record>& records);

}  // namespace plugin::commands::zonefile
