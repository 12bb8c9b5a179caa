#pragma once
// The resource record commands of one zone.
#include <memory>
#include <string>
#include <vector>

#include "plugin/command/base.h"

namespace plugin::commands::resourcerecord {

std::unique_ptr<command::BaseCommand> NewRRCreateCommand(command::Dependencies& deps);
extern const command::CommandInfo kRRCreate;
std::unique_ptr<command::BaseCommand> NewRRUpdateCommand(command::Dependencies& deps);
extern const command::CommandInfo kRRUpdate;
std::unique_ptr<command::BaseCommand> NewRRDeleteCommand(command::Dependencies& deps);
extern const command::CommandInfo kRRDelete;
std::unique_ptr<command::BaseCommand> NewRRsCommand(command::Dependencies& deps);
extern const command::CommandInfo kRRs;
std::unique_ptr<command::BaseCommand> NewRRCommand(command::Dependencies& deps);
extern const command::CommandInfo kRR;

// All of them, in registration order: the order of the listing, the
// metadata and the command reference.
command::CommandList RRCommands();

// The usage error for a record ID without a colon.
common::Error InvalidRecordID();
// A record ID names its type before its first colon.
bool HasRecordType(const std::string& recordID);

}  // namespace plugin::commands::resourcerecord
