#include "plugin/commands/recordset/zone_reading.h"

#include "plugin/commands/zonefile/zone_records.h"

namespace plugin::commands::recordset {

namespace {

// As zone-export: a few connections keep the service busy without crowding it.
constexpr size_t kConnections = 4;

}  // namespace

common::Status ForEveryRecord(api::PelnarClient& client, const std::string& instance, const std::string& zoneID,
                              const std::function<void(std::vector<models::RR>&)>& page) {
    return zonefile::ForEachRecordPage(client, instance, zoneID, kConnections, page);
}

}  // namespace plugin::commands::recordset
