#include "plugin/commands/zone/zone_commands.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::zone {
namespace {

class ZoneDelete final : public command::BaseCommand {
public:
    explicit ZoneDelete(command::Dependencies& deps)
        : BaseCommand(deps, "zone-delete", T("Delete a zone."),
                      std::vector<std::string>{constant::ARGS_ZONE, constant::USAGE_INSTANCE, constant::UsgForce},
                      constant::ARGS_USAGE_ZONE()) {
        cmd_.args = ZoneID();
        AddFlagInstance();
        cmd_.Flags().BoolVar(&force, "force", "f", false, T("Delete zone without prompting for confirmation."));
    }

    bool force = false;

protected:
    common::Status PreRun(const std::vector<std::string>&) override {
        if (auto status = Setup()) return status;
        return SetCrn();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewZoneDeleteCommand(command::Dependencies& deps) {
    return std::make_unique<ZoneDelete>(deps);
}

}  // namespace plugin::commands::zone
