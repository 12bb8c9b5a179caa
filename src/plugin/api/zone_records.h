#pragma once
// Every record of a zone, for the commands that read a whole zone
// (zone-export, zone-import, resource-record-search).
//
//   auto status = plugin::api::ReadZoneRecords(client, instance, zoneID,
//       [&](std::vector<models::RR>& page) { ...; return common::Ok(); });
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/error.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/models/resource_record.h"

namespace plugin::api {

// The largest page the service gives.
inline constexpr int64_t kRecordPageSize = 1000;
// Pages in flight at once: a few connections keep the service busy without
// crowding it.
inline constexpr size_t kRecordPagesInFlight = 4;

struct ZoneRecordsOptions {
    // Used only when the client's transport carries concurrent requests;
    // one after another otherwise.
    size_t pages_in_flight = kRecordPagesInFlight;
    int64_t page_size = kRecordPageSize;
};

using RecordPageSink = std::function<common::Status(std::vector<models::RR>& page)>;

// Hands every record of the zone to `page`, page by page in the service's
// order, on the calling thread; the records may be moved out. The first page
// gives the count; the others are read side by side (ReadPages in
// all_pages.h, whose guards apply). The zone comes whole or not at all: a
// page without the record list, fewer records than the service counted, a
// page out of step or repeating a record, more pages than the count allows,
// a failing page or an error `page` returns is the error returned, and no
// page after it is handed on.
common::Status ReadZoneRecords(PelnarClient& client, const std::string& instance, const std::string& zoneID,
                               const RecordPageSink& page, const ZoneRecordsOptions& options = {});

}  // namespace plugin::api
