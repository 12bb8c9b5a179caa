#include "plugin/commands/instance/environment.h"
#include "plugin/commands/instance/instance_commands.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::instance {
namespace {

class Plans final : public command::BaseCommand {
public:
    explicit Plans(command::Dependencies& deps)
        : BaseCommand(deps, "plans", T("List all DNS Services plans."), std::vector<std::string>{}) {
        cmd_.args = None();
        cmd_.Flags().StringVar(&env, "env", "", "prod", "");
        cmd_.Flags().MarkHidden("env");
    }

    std::string env;

protected:
    common::Status PreRun(const std::vector<std::string>&) override {
        if (auto status = Setup()) return status;
        auto selected = SelectEnvironment(CC->APIEndpoint(), env, kEnvMessageOthers);
        if (!selected.ok()) return selected.error();
        env = *selected;
        return common::Ok();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewPlansCommand(command::Dependencies& deps) {
    return std::make_unique<Plans>(deps);
}

}  // namespace plugin::commands::instance
