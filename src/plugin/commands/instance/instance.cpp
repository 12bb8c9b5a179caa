#include "plugin/commands/instance/instance_commands.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::instance {
namespace {

class Instance final : public command::BaseCommand {
public:
    explicit Instance(command::Dependencies& deps) : BaseCommand(deps, kInstance) {
        cmd_.args = One("INSTANCE");
        Prepares(command::kOutput);
        AddFlagOutput();
    }

protected:

    common::Status Run(const std::vector<std::string>& args) override {
        auto instance = CC->GetInstance(args.at(0));
        if (!instance.ok()) return instance.error();
        return Show(*instance);
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewInstanceCommand(command::Dependencies& deps) {
    return std::make_unique<Instance>(deps);
}

const command::CommandInfo kInstance{
    .name = "instance",
    .summary = "Show details of a DNS Services instance.",
    .usage =
        [] {
            return command::UsagePatterns{std::vector<std::string>{"INSTANCE", "[--output FORMAT]"}};
        },
    .arguments =
        [] {
            return command::ArgsUsageTexts{
                std::vector<std::string>{T("INSTANCE is the name or ID of a DNS Services instance.")}};
        },
    .make = NewInstanceCommand,
};

}  // namespace plugin::commands::instance
