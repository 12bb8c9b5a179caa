#pragma once
// The one place the record-set commands read every record of a zone.
#include <functional>
#include <string>
#include <vector>

#include "common/error.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/models/resource_record.h"

namespace plugin::commands::recordset {

// Hands each page of the zone's records to `page` in the service's order,
// on the calling thread; several pages are fetched at once where the
// transport allows, so only a few pages are held at a time.
common::Status ForEveryRecord(api::PelnarClient& client, const std::string& instance, const std::string& zoneID,
                              const std::function<void(std::vector<models::RR>&)>& page);

}  // namespace plugin::commands::recordset
