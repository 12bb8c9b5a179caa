#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/commands/instance/instance_commands.h"
#include "plugin/commands/instance/instance_support.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::instance {
namespace {

using hostsdk::terminal::EntityNameColor;

class InstanceDelete final : public command::BaseCommand {
public:
    explicit InstanceDelete(command::Dependencies& deps) : BaseCommand(deps, kInstanceDelete) {
        cmd_.args = One("INSTANCE");
        cmd_.Flags().BoolVar(&force, "force", "f", false, T("Delete instance without prompting for confirmation."));
    }

    bool force = false;

protected:
    common::Status PreRun(const std::vector<std::string>&) override { return Setup(); }

    common::Status Run(const std::vector<std::string>& args) override {
        auto instance = CC->GetInstance(args.at(0));
        if (!instance.ok()) return instance.error();
        if (!force) {
            auto yes = Prompt(T("Really delete the service instance {{.NAME}} with ID {{.ID}} ?",
                                {{"NAME", EntityNameColor(instance->Name)}, {"ID", EntityNameColor(instance->Guid)}}));
            if (!yes.ok()) return yes.error();
            if (!*yes) return common::Ok();
        }
        if (auto status = RequireClient(Client)) return status;
        if (auto status = Client->DeleteInstance(instance->Guid)) return status;
        (void)CC->DeleteInstance(*instance);
        Ok();
        return common::Ok();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewInstanceDeleteCommand(command::Dependencies& deps) {
    return std::make_unique<InstanceDelete>(deps);
}

const command::CommandInfo kInstanceDelete{
    .name = "instance-delete",
    .summary = "Delete a DNS Services instance.",
    .usage =
        [] {
            return command::UsagePatterns{std::vector<std::string>{"INSTANCE", "[-f,--force]"}};
        },
    .arguments =
        [] {
            return command::ArgsUsageTexts{
                std::vector<std::string>{T("INSTANCE is the name or ID of a DNS Services instance.")}};
        },
    .make = NewInstanceDeleteCommand,
};

}  // namespace plugin::commands::instance
