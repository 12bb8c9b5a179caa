#include "plugin/commands/resourcerecord/resource_record_commands.h"

#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::resourcerecord {

std::vector<std::unique_ptr<command::BaseCommand>> NewRRCommands(command::Dependencies& deps) {
    std::vector<std::unique_ptr<command::BaseCommand>> commands;
    commands.push_back(NewRRCreateCommand(deps));
    commands.push_back(NewRRUpdateCommand(deps));
    commands.push_back(NewRRDeleteCommand(deps));
    commands.push_back(NewRRsCommand(deps));
    commands.push_back(NewRRCommand(deps));
    return commands;
}

common::Error InvalidRecordID() {
    return errors::InvalidUsageError(T("Invalid parameter. {{.Msg}}", {{"Msg", T("Invalid Resource record ID.")}}));
}

bool HasRecordType(const std::string& recordID) { return recordID.find(':') != std::string::npos; }

}  // namespace plugin::commands::resourcerecord
