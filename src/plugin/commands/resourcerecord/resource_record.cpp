/*
 * Declares resource-record, which shows one record through the shared show flow over RecordFamily;
 * it takes a zone, then a record id.
 */
#include "plugin/commands/resourcerecord/record_family.h"
#include "plugin/commands/resourcerecord/resource_record_commands.h"
#include "plugin/constant/args.h"

namespace plugin::commands::resourcerecord {

std::unique_ptr<command::BaseCommand> NewRRCommand(command::Dependencies& deps) {
    // WithZoneID(ARGS_DNS_RECORD) sets the positional arguments as zone then record id, which the
    // family reads as args[0] and args[1].
    return command::NewShow(deps, RecordFamily(), kRR, command::BaseCommand::WithZoneID(constant::ARGS_DNS_RECORD));
}

// The help data: one usage line and the two argument descriptions, in positional order.
const command::CommandInfo kRR{
    .name = "resource-record",
    .summary = "Display the given resource record details.",
    .usage =
        [] {
            return command::UsagePatterns{
                command::UsageWords{constant::ARGS_ZONE, constant::ARGS_DNS_RECORD, constant::USAGE_OPTIONS}};
        },
    .arguments =
        [] {
            return command::ArgsUsageTexts{
                std::vector<std::string>{constant::ARGS_USAGE_ZONE(), constant::ARGS_USAGE_DNS_RECORD()}};
        },
    .make = NewRRCommand,
};

}  // namespace plugin::commands::resourcerecord
