#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/commands/resourcerecord/resource_record_commands.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::resourcerecord {
namespace {

class RRDelete final : public command::BaseCommand {
public:
    explicit RRDelete(command::Dependencies& deps) : BaseCommand(deps, kRRDelete) {
        cmd_.args = WithZoneID(constant::ARGS_DNS_RECORD);
        Prepares(command::kInstance);
        AddFlagInstance();
        cmd_.Flags().BoolVar(&force, "force", "f", false,
                             T("Delete resource record without prompting for confirmation."));
    }

    bool force = false;

protected:
    common::Status Check(const std::vector<std::string>& args) override {
        if (!HasRecordType(args[1])) return InvalidRecordID();
        return common::Ok();
    }

    common::Status Run(const std::vector<std::string>& args) override {
        using hostsdk::terminal::EntityNameColor;
        const std::string& zoneID = args[0];
        const std::string& recordID = args[1];
        const std::string instance = GetServiceInstanceId();
        // A record that does not exist fails before any question is asked.
        auto record = Client->GetRR(instance, zoneID, recordID);
        if (!record.ok()) return record.error();
        const plugin::i18n::Data names{{"DnsRecordID", EntityNameColor(recordID)},
                                       {"ZoneID", EntityNameColor(zoneID)},
                                       {"ServiceInstanceName", EntityNameColor(Instance)}};
        if (!force) {
            auto confirmed = Prompt(T("Really delete resource record '{{.DnsRecordID}}' in zone '{{.ZoneID}}' for "
                                      "service instance '{{.ServiceInstanceName}}'?",
                                      names));
            if (!confirmed.ok()) return confirmed.error();
            if (!*confirmed) return common::Ok();
        }
        Say(T("Deleting resource record '{{.DnsRecordID}}' in zone '{{.ZoneID}}' for service instance "
              "'{{.ServiceInstanceName}}' ...",
              names));
        if (auto status = Client->DeleteRR(instance, zoneID, recordID)) return status;
        Ok();
        return common::Ok();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewRRDeleteCommand(command::Dependencies& deps) {
    return std::make_unique<RRDelete>(deps);
}

const command::CommandInfo kRRDelete{
    .name = "resource-record-delete",
    .summary = "Delete a resource record.",
    .usage =
        [] {
            return command::UsagePatterns{std::vector<std::string>{constant::ARGS_ZONE, constant::ARGS_DNS_RECORD,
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
