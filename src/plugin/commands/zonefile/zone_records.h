#pragma once
// Every record of a zone, and the service's records as zone-file records.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "common/error.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/models/resource_record.h"
#include "zonefile/zone_file.h"

namespace plugin::commands::zonefile {

// The largest page the service gives.
inline constexpr int64_t kRecordPageSize = 1000;

// Reads every record of a zone in pages of kRecordPageSize and hands each
// page to `page` in the service's order, on the calling thread. After the
// first page (which gives the total) the others are fetched on up to
// `connections` connections at once when the client's transport allows
// concurrent requests, else one after another. Stops at the first failing
// page and returns its error; pages after it are not handed on.
common::Status ForEachRecordPage(api::PelnarClient& client, const std::string& instance, const std::string& zoneID,
                                 size_t connections, const std::function<void(std::vector<models::RR>&)>& page);

// The service's record as a zone-file record. Data members that are
// missing or of the wrong kind are left empty (texts) or -1 (numbers), so
// the writer turns the record into a comment rather than a wrong line; a
// type the zone file cannot hold keeps its record data as compact JSON in
// `text`, which the writer shows in the comment.
::zonefile::Record ZoneFileRecord(const models::RR& record);

}  // namespace plugin::commands::zonefile
