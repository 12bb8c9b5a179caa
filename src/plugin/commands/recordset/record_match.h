#pragma once
// Which records resource-record-search keeps: those that match every filter
// given. A pure function of the filters and one record, so every rule is
// testable without a service.
#include <optional>
#include <string>

#include "plugin/commands/zonefile/name_pattern.h"
#include "plugin/models/resource_record.h"

namespace plugin::commands::recordset {

struct RecordFilter {
    // The record's name, or for SRV its name under the _service._protocol
    // labels or with them, matches; relative patterns are under `origin`.
    std::optional<zonefile::NamePattern> name;
    std::string origin;
    // Exactly the record's type (the command upper-cases what was typed).
    std::string type;
    // A substring of the "Content" column text, any case; lower case here.
    std::string data;
};

bool Matches(const RecordFilter& filter, const models::RR& record);
// The same, formatting the record's content into `scratch`, a buffer the
// caller reuses from record to record so a zone's worth costs no allocation.
bool Matches(const RecordFilter& filter, const models::RR& record, std::string& scratch);

}  // namespace plugin::commands::recordset
