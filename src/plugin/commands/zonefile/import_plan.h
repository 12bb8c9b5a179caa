#pragma once
// What an import changes: the zone's current records and the file's records
// in, the deletions, updates and creations out. A pure function, so every
// rule of the comparison is testable without a service.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zonefile/zone_file.h"

namespace plugin::commands::zonefile {

// A record the zone holds, with the service's id for updates and deletions.
struct CurrentRecord {
    ::zonefile::Record record;
    std::string id;
};

struct Update {
    CurrentRecord from;
    ::zonefile::Record to;
};

struct Plan {
    // In the order they are applied; within each, by owner and type.
    std::vector<CurrentRecord> deletes;
    std::vector<Update> updates;
    std::vector<::zonefile::Record> creates;
    size_t unchanged = 0;
    size_t kept = 0;                 // zone records the file lacks, left alone
    size_t ignored = 0;              // records an ignore rule set aside (see MakePlan)
    std::vector<size_t> duplicates;  // file lines that repeat an earlier record: imported once
    // With the changes, the zone as the plan leaves it (for its check): the
    // file's records already there, and the zone's records left alone (kept
    // or ignored).
    std::vector<::zonefile::Record> unchanged_records;
    std::vector<::zonefile::Record> kept_records;

    size_t Changes() const { return deletes.size() + updates.size() + creates.size(); }
};

// Compares by owner (normal form, SRV's _service._protocol labels included)
// and type. Within one owner and type: records equal in data and TTL are
// unchanged; the rest are paired into updates, those equal in data first (a
// TTL change), then in order of their data; unpaired file records are
// creations and unpaired zone records deletions with `delete_missing`, else
// kept. Zone records of types the file cannot hold are always kept. A PTR whose data changes is a deletion and a creation, since the
// service cannot update its data. Both sets are compared in normal form; the
// plan holds the records in that form.
//
// Records `ignore` holds true for (given the owner, SRV labels included, and
// the type, in normal form) are set aside before pairing: the zone's are
// never updated or deleted, even with `delete_missing`, and stay in
// `kept_records` for the check; the file's are never created. `ignored`
// counts the zone's set aside and the file's among them that the zone does
// not already hold (same data, any TTL), so a record in both counts once.
using IgnoreRecord = std::function<bool(const std::string& owner, const std::string& type)>;
Plan MakePlan(std::vector<CurrentRecord> current, std::vector<::zonefile::Record> desired, bool delete_missing,
              const IgnoreRecord& ignore = {});

}  // namespace plugin::commands::zonefile
