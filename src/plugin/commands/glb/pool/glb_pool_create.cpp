/*
 * Registers glb-pool-create on the shared create flow. FromFlags copies the plain options into the
 * pool; CheckFlags then requires name and origins, parses each --origins entry and the on/off
 * switch, and adds the subnets, so the pool is complete before the family's create call sends it.
 */
#include "plugin/commands/glb/checks/lb_checks.h"
#include "plugin/commands/glb/pool/origin_entries.h"
#include "plugin/commands/glb/pool/pool_commands.h"
#include "plugin/commands/glb/pool/pool_family.h"
#include "plugin/commands/glb/pool/pool_flags.h"
#include "plugin/constant/args.h"
#include "plugin/constant/strings.h"
#include "plugin/errors/errors.h"

namespace plugin::commands::glb::pool {
namespace {

using models::LoadBalancerPool;
using models::LoadBalancerPools;

// Two usage forms: JSON input, or the options, where --name and at least one --origins are
// required.
std::vector<command::UsageWords> CreateUsage() {
    return {
        {constant::USAGE_REQUIRED_COMMON_INPUT_OPTIONS_NEW},
        {"--name NAME", "--origins ORIGIN1", "--origins ORIGIN2", "[--description DESCRIPTION]",
         "[--enabled on|off]", "[--healthy-origins-threshold THRESHOLD]", "[--monitor MONITOR_ID]",
         "[--notification-channel CHANNEL]", "[--healthcheck-region REGION]", "[--healthcheck-subnets SUBNETS]",
         constant::USAGE_OPTIONS},
    };
}

class GLBPoolCreate final : public command::CreateCommand<LoadBalancerPool, LoadBalancerPools> {
public:
    explicit GLBPoolCreate(command::Dependencies& deps)
        : CreateCommand(deps, PoolFamily(), kGLBPoolCreate) {
        AddPoolFlags(cmd_, flags, false);
        AddInputFlags(T("The JSON file or JSON string used to describe a GLB pool.") + "\n" +
                      constant::DocReference("create-pool"));
    }

    PoolFlags flags;

protected:
    // Description, monitor, notification channel and health-check region are
    // always present, so a created pool carries them, empty when not given.
    void FromFlags(LoadBalancerPool& p) override {
        p.Name = flags.name;
        p.Description = flags.description;
        p.HealthyOriginsThreshold = flags.healthyOriginsThreshold;
        p.Monitor = flags.monitor;
        p.NotificationChannel = flags.notificationChannel;
        p.HealthcheckRegion = flags.healthcheckRegion;
    }

    // Monitor, region and subnets are the service's to judge together.
    common::Status CheckFlags(const command::Args&, LoadBalancerPool& p) override {
        // Name is checked before origins, and origins are parsed in the order given; the first bad
        // entry ends the check with its error.
        if (p.Name.empty()) return errors::InputMissing("name");
        if (flags.origins.empty()) return errors::InputMissing("origins");
        for (const auto& entry : flags.origins) {
            auto origin = ParseOrigin(entry, OriginOption::kOrigins);
            if (!origin.ok()) return origin.error();
            // An entry whose Enabled is unset or false leaves with an explicit false, so each sent
            // origin carries its state.
            if (!origin->Enabled) origin->Enabled = false;
            p.Origins.push_back(std::move(*origin));
        }
        // Parsed after the origins, so a bad origin is reported before a bad switch.
        auto enabled = checks::ParseSwitch(flags.enabled, "enabled");
        if (!enabled.ok()) return enabled.error();
        p.Enabled = *enabled;
        // Split at ","; with no --healthcheck-subnets the field stays unset.
        if (!flags.healthcheckSubnets.empty()) p.HealthcheckSubnets = checks::Split(flags.healthcheckSubnets, ',');
        return common::Ok();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBPoolCreateCommand(command::Dependencies& deps) {
    return std::make_unique<GLBPoolCreate>(deps);
}

const command::CommandInfo kGLBPoolCreate{
    .name = "glb-pool-create",
    .summary = "Create a GLB pool for a given service instance.",
    .usage = [] { return command::UsagePatterns{CreateUsage()}; },
    .make = NewGLBPoolCreateCommand,
};

}  // namespace plugin::commands::glb::pool
