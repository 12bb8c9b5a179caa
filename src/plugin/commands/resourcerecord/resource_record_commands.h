#pragma once
// The resource record commands of one zone.
#include <memory>
#include <string>
#include <vector>

#include "plugin/command/base.h"

namespace plugin::commands::resourcerecord {

std::unique_ptr<command::BaseCommand> NewRRCreateCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewRRUpdateCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewRRDeleteCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewRRsCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewRRCommand(command::Dependencies& deps);

// All of them, in registration order.
std::vector<std::unique_ptr<command::BaseCommand>> NewRRCommands(command::Dependencies& deps);

// The usage error for a record ID without a colon.
common::Error InvalidRecordID();
// A record ID names its type before its first colon.
bool HasRecordType(const std::string& recordID);

}  // namespace plugin::commands::resourcerecord
