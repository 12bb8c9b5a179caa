#pragma once
// Records between the service's form and the zone-file form, both ways, for
// export and import alike: a listed record to write or compare, a planned
// record to send, and a record as the import's JSON document shows it. Each
// type's record-data members and the zone-file part each one is come from the
// record-type table (models::RecordTypes()), so a new type needs no code here.
#include <nlohmann/json.hpp>

#include "plugin/models/resource_record.h"
#include "zonefile/zone_file.h"

namespace plugin::commands::zonefile {

// The service's record as a zone-file record. A data member that is missing
// or of the wrong kind is left empty (a text) or -1 (a number, as is one
// beyond 64 bits), so the writer turns the record into a comment rather than
// a wrong line and an import sees that it differs from the file; service and
// protocol are kept for the types that have them. A type the table does not
// know keeps its record data as compact JSON in `text`, which the writer
// shows in the comment.
::zonefile::Record FromService(const models::RR& record);

// What resource-record-create and -update send for the record: the owner
// fully qualified, SRV labels as service and protocol.
models::RRData ToRequest(const ::zonefile::Record& record);
// A PTR's update sends its TTL alone: its name and data follow its A record.
models::RRData ToTtlOnlyRequest(const ::zonefile::Record& record);

// {"name", "type", "ttl", "rdata"}: the rdata as the resource-record JSON
// shows it; an SRV's name holds its _service._protocol labels.
nlohmann::ordered_json ToJson(const ::zonefile::Record& record);

}  // namespace plugin::commands::zonefile
