#include "plugin/commands/instance/instance_commands.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::instance {
namespace {

class InstanceDelete final : public command::BaseCommand {
public:
    explicit InstanceDelete(command::Dependencies& deps)
        : BaseCommand(deps, "instance-delete", T("Delete a DNS Services instance."),
                      std::vector<std::string>{"INSTANCE", "[-f,--force]"},
                      std::vector<std::string>{T("INSTANCE is the name or ID of a DNS Services instance.")}) {
        cmd_.args = One("INSTANCE");
        cmd_.Flags().BoolVar(&force, "force", "f", false, T("Delete instance without prompting for confirmation."));
    }

    bool force = false;

protected:
    common::Status PreRun(const std::vector<std::string>&) override { return Setup(); }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewInstanceDeleteCommand(command::Dependencies& deps) {
    return std::make_unique<InstanceDelete>(deps);
}

}  // namespace plugin::commands::instance
