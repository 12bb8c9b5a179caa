#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/commands/resourcerecord/resource_record_commands.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::resourcerecord {
namespace {

class RR final : public command::BaseCommand {
public:
    explicit RR(command::Dependencies& deps) : BaseCommand(deps, kRR) {
        cmd_.args = WithZoneID(constant::ARGS_DNS_RECORD);
        Prepares(command::kInstanceAndOutput);
        AddFlagInstance();
        AddFlagOutput();
    }

protected:
    common::Status Check(const std::vector<std::string>& args) override {
        if (!HasRecordType(args[1])) return InvalidRecordID();
        return common::Ok();
    }

    common::Status Run(const std::vector<std::string>& args) override {
        using hostsdk::terminal::EntityNameColor;
        Say(T("Getting resource record '{{.DnsRecordID}}' in zone '{{.ZoneID}}' for service instance "
              "'{{.ServiceInstanceName}}' ...",
              {{"DnsRecordID", EntityNameColor(args[1])},
               {"ZoneID", EntityNameColor(args[0])},
               {"ServiceInstanceName", EntityNameColor(Instance)}}));
        auto record = Client->GetRR(GetServiceInstanceId(), args[0], args[1]);
        if (!record.ok()) return record.error();
        Ok();
        return Show(*record);
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewRRCommand(command::Dependencies& deps) {
    return std::make_unique<RR>(deps);
}

const command::CommandInfo kRR{
    .name = "resource-record",
    .summary = "Display the given resource record details.",
    .usage =
        [] {
            return command::UsagePatterns{
                std::vector<std::string>{constant::ARGS_ZONE, constant::ARGS_DNS_RECORD, constant::USAGE_OPTIONS}};
        },
    .arguments =
        [] {
            return command::ArgsUsageTexts{
                std::vector<std::string>{constant::ARGS_USAGE_ZONE(), constant::ARGS_USAGE_DNS_RECORD()}};
        },
    .make = NewRRCommand,
};

}  // namespace plugin::commands::resourcerecord
