#pragma once
// Input checks of resource-record-create and resource-record-update that
// need nothing but the command line; the per-type rules are the record
// types' own (models/record_types.h).
#include <cstdint>
#include <string>
#include <vector>

#include "common/error.h"
#include "plugin/models/resource_record.h"

namespace plugin::commands::resourcerecord {

// A, AAAA, CNAME, PTR, TXT, MX, SRV.
const std::vector<std::string>& SupportedRecordTypes();
bool IsSupportedRecordType(const std::string& type);

// The TTLs the service accepts, ascending: 60, 120, 300, 600, 900, 1800,
// 3600, 7200, 18000, 43200.
const std::vector<int64_t>& AcceptedTTLs();
bool IsValidTTL(int64_t ttl);
// The `ttl` usage error naming the value.
common::Error InvalidTTL(int64_t ttl);
inline constexpr int64_t kDefaultTTL = 900;

// The checks of the record data flags of `record.Type`, in their fixed
// order; on success the record data is stored in `record`.
common::Status CheckRecordFlags(const models::RdataFlagValues& flags, models::RRData& record, bool forUpdate);

// Decodes a JSON text over `record`: the keys it holds replace the flag
// values, "rdata" stays raw JSON text.
common::Status MergeRecordJSON(const std::string& json, models::RRData& record);

}  // namespace plugin::commands::resourcerecord
