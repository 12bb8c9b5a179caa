#include "plugin/commands/zone/zone_commands.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::zone {
namespace {

class Zones final : public command::BaseCommand {
public:
    explicit Zones(command::Dependencies& deps)
        : BaseCommand(deps, "zones", T("List zones for a given service instance."),
                      std::vector<std::string>{constant::USAGE_OPTIONS}) {
        cmd_.args = None();
        AddFlagInstance();
        AddFlagOutput();
    }

protected:
    common::Status PreRun(const std::vector<std::string>&) override {
        if (auto status = Setup()) return status;
        return ParseOptionsInstanceAndOutput();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewZonesCommand(command::Dependencies& deps) {
    return std::make_unique<Zones>(deps);
}

}  // namespace plugin::commands::zone
