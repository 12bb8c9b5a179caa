/*
 * Defines the glb-create command, which builds a load balancer from the command-line options and
 * passes it to the shared create flow of the GLB family. The family sends it to the zone named by
 * the first argument. The constructor registers the options into flags. FromFlags then copies the
 * plain fields onto the model. CheckFlags requires a name, a fallback pool and default pools,
 * splits the pool list, turns --enabled into a boolean and parses each --az-pools entry. The first
 * failing check returns its error, and the checks after it do not run.
 */
#include "plugin/commands/glb/checks/lb_checks.h"
#include "plugin/commands/glb/glb/az_pool_entries.h"
#include "plugin/commands/glb/glb/glb_commands.h"
#include "plugin/commands/glb/glb/glb_family.h"
#include "plugin/commands/glb/glb/glb_flags.h"
#include "plugin/constant/args.h"
#include "plugin/constant/strings.h"
#include "plugin/errors/errors.h"

namespace plugin::commands::glb::glb {
namespace {

using models::LoadBalancer;
using models::LoadBalancers;

// Gives two forms: the zone with the input options for a JSON description, or the zone with single
// options. The unbracketed options in the second form are the ones CheckFlags requires.
std::vector<command::UsageWords> CreateUsage() {
    const std::string_view zone = constant::ARGS_ZONE;
    return {
        {zone, constant::USAGE_REQUIRED_COMMON_INPUT_OPTIONS_NEW},
        {zone, "--name NAME", "--default-pools POOL_LIST", "--fallback-pool POOL_ID", "[--description DESCRIPTION]",
         "[--enabled on|off]", "[--ttl TTL]", "[--az-pools AZPOOLS1 --az-pools AZPOOLS2]", constant::USAGE_OPTIONS},
    };
}

class GLBCreate final : public command::CreateCommand<LoadBalancer, LoadBalancers> {
public:
    explicit GLBCreate(command::Dependencies& deps)
        : CreateCommand(deps, GLBFamily(), kGLBCreate, ZoneID()) {
        // false selects the create variants: --enabled defaults to "on" and --ttl is read as an
        // integer that defaults to 900.
        AddGLBFlags(cmd_, flags, false);
        AddInputFlags(T("The JSON file or JSON string used to describe a global load balancer.") + "\n" +
                      constant::DocReference("create-glb"));
    }

    GLBFlags flags;

protected:
    // The description is always present, so a created GLB carries it.
    void FromFlags(LoadBalancer& lb) override {
        lb.Name = flags.name;
        lb.Description = flags.description;
        lb.FallbackPool = flags.fallbackPool;
        lb.TTL = flags.ttl;
    }

    // Pool ids and the TTL are the service's to judge.
    common::Status CheckFlags(const command::Args&, LoadBalancer& lb) override {
        if (lb.Name.empty()) return errors::InputMissing("name");
        if (lb.FallbackPool.empty()) return errors::InputMissing("fallback-pool");
        if (flags.defaultPools.empty()) return errors::InputMissing("default-pools");
        // A comma list such as 'pool1,pool2' gives two pool ids, in failover order.
        lb.DefaultPools = checks::Split(flags.defaultPools, ',');
        // When --enabled is not set, this parses the create default "on".
        auto enabled = checks::ParseSwitch(flags.enabled, "enabled");
        if (!enabled.ok()) return enabled.error();
        lb.Enabled = *enabled;
        // Each repeated --az-pools gives one entry. A malformed entry fails the whole command,
        // with the example text as its message.
        for (const auto& entry : flags.azPools) {
            auto item = ParseAZPools(entry, AZPoolsExample());
            if (!item.ok()) return item.error();
            lb.AzPools.push_back(std::move(*item));
        }
        return common::Ok();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBCreateCommand(command::Dependencies& deps) {
    return std::make_unique<GLBCreate>(deps);
}

const command::CommandInfo kGLBCreate{
    .name = "glb-create",
    .summary = "Create a global load balancer under a given zone.",
    .usage = [] { return command::UsagePatterns{CreateUsage()}; },
    .arguments = [] { return command::ArgsUsageTexts{constant::ARGS_USAGE_ZONE()}; },
    .make = NewGLBCreateCommand,
};

}  // namespace plugin::commands::glb::glb
