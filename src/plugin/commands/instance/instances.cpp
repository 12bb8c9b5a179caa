#include "plugin/commands/instance/instance_commands.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::instance {
namespace {

class Instances final : public command::BaseCommand {
public:
    explicit Instances(command::Dependencies& deps)
        : BaseCommand(deps, "instances", T("List all DNS Services instances."),
                      std::vector<std::string>{"[--output FORMAT]"}) {
        cmd_.args = None();
        AddFlagOutput();
    }

protected:
    common::Status PreRun(const std::vector<std::string>&) override {
        if (auto status = Setup()) return status;
        return ValidateOptionOutput();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewInstancesCommand(command::Dependencies& deps) {
    return std::make_unique<Instances>(deps);
}

}  // namespace plugin::commands::instance
