#pragma once
// The record-describing options shared by resource-record-create and
// resource-record-update.
#include "cli/command.h"
#include "plugin/models/resource_record.h"

namespace plugin::commands::resourcerecord {

struct RecordFlagTargets {
    models::RRData& rrData;
    models::RdataFlagValues& rdata;
    std::string& jsonStr;
};

// Defines the options in listing order; `forUpdate` leaves out --type and
// the flags of record data fixed on update, and points --record-content at
// the update documentation.
void AddRecordFlags(cli::Command& cmd, RecordFlagTargets targets, bool forUpdate);

}  // namespace plugin::commands::resourcerecord
