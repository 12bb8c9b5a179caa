/*
 * Declares resource-record-delete on the shared delete flow over RecordFamily. The family supplies
 * the confirmation prompt, the --force text, the colon check on the record id and the DELETE call.
 */
#include "plugin/commands/resourcerecord/record_family.h"
#include "plugin/commands/resourcerecord/resource_record_commands.h"
#include "plugin/constant/args.h"

namespace plugin::commands::resourcerecord {

std::unique_ptr<command::BaseCommand> NewRRDeleteCommand(command::Dependencies& deps) {
    // The arguments are zone then record id, the same as resource-record's, so the family's
    // args[0] and args[1] mean the same thing in both.
    return command::NewDelete(deps, RecordFamily(), kRRDelete,
                              command::BaseCommand::WithZoneID(constant::ARGS_DNS_RECORD));
}

// The usage offers the instance option and force, but no output option.
const command::CommandInfo kRRDelete{
    .name = "resource-record-delete",
    .summary = "Delete a resource record.",
    .usage =
        [] {
            return command::UsagePatterns{command::UsageWords{constant::ARGS_ZONE, constant::ARGS_DNS_RECORD,
                                                                   constant::USAGE_INSTANCE, constant::UsgForce}};
        },
    .arguments =
        [] {
            return command::ArgsUsageTexts{
                std::vector<std::string>{constant::ARGS_USAGE_ZONE(), constant::ARGS_USAGE_DNS_RECORD()}};
        },
    .make = NewRRDeleteCommand,
};

}  // namespace plugin::commands::resourcerecord
