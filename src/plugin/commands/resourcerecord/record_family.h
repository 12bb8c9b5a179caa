#pragma once
// The resource record family of the command flow: its messages, its service
// calls and the check of a record id's form.
#include "plugin/command/family_commands.h"
#include "plugin/models/resource_record.h"

namespace plugin::commands::resourcerecord {

using Family = command::Family<models::RR, models::RRs>;
// Its list is read a page at a time by resource-records itself.
const Family& RecordFamily();

}  // namespace plugin::commands::resourcerecord
