#pragma once
// Records between the service's form and the zone-file form: a listed
// record to compare, a planned record to send, and a record as the import's
// JSON document shows it.
#include <nlohmann/json.hpp>

#include "plugin/models/resource_record.h"
#include "zonefile/zone_file.h"

namespace plugin::commands::zonefile {

// A record as the service lists it. A type the zone-file form does not know
// keeps its name and type only.
::zonefile::Record FromService(const models::RR& rr);

// What resource-record-create and -update send for the record: the owner
// fully qualified, SRV labels as service and protocol.
models::RRData ToRequest(const ::zonefile::Record& record);
// A PTR's update sends its TTL alone: its name and data follow its A record.
models::RRData ToTtlOnlyRequest(const ::zonefile::Record& record);

// {"name", "type", "ttl", "rdata"}: the rdata as the resource-record JSON
// shows it; an SRV's name holds its _service._protocol labels.
nlohmann::ordered_json ToJson(const ::zonefile::Record& record);

}  // namespace plugin::commands::zonefile
