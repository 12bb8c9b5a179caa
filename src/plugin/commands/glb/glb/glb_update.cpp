/*
 * Defines glb-update, which takes a zone and a GLB id and fills a patch for the shared update flow
 * from the options the user set. Patch receives the GLB as it currently stands. It writes only the
 * fields whose option carries a value, and it parses the --enabled and --ttl texts here. The
 * --az-pools entries are applied to the GLB's current zone pool list. A parse failure returns its
 * error before any later option is read.
 */
#include "plugin/commands/glb/checks/lb_checks.h"
#include "plugin/commands/glb/glb/az_pool_entries.h"
#include "plugin/commands/glb/glb/glb_commands.h"
#include "plugin/commands/glb/glb/glb_family.h"
#include "plugin/commands/glb/glb/glb_flags.h"
#include "plugin/constant/args.h"
#include "plugin/constant/strings.h"

namespace plugin::commands::glb::glb {
namespace {

using models::LoadBalancer;
using models::LoadBalancers;

// Every option is bracketed, so an update may change any subset of the fields.
std::vector<command::UsageWords> UpdateUsage() {
    const std::string_view zone = constant::ARGS_ZONE;
    const std::string_view id = constant::ARGS_GLB;
    return {
        {zone, id, constant::USAGE_REQUIRED_COMMON_INPUT_OPTIONS_NEW},
        {zone, id, "[--name NAME]", "[--default-pools POOL_LIST]", "[--fallback-pool POOL_ID]",
         "[--description DESCRIPTION]", "[--enabled on|off]", "[--ttl TTL]",
         "[--az-pools AZPOOLS1 --az-pools AZPOOLS2]", constant::USAGE_OPTIONS},
    };
}

class GLBUpdate final : public command::UpdateCommand<LoadBalancer, LoadBalancers> {
public:
    explicit GLBUpdate(command::Dependencies& deps)
        : UpdateCommand(deps, GLBFamily(), kGLBUpdate, WithZoneID(constant::ARGS_GLB)) {
        // true selects the update variants: --enabled and --ttl default to empty text, so an unset
        // option reads as empty.
        AddGLBFlags(cmd_, flags, true);
        AddInputFlags(T("The JSON file or JSON string used to describe a global load balancer.") + "\n" +
                      constant::DocReference("update-glb"));
    }

    GLBFlags flags;

protected:
    // Only what a flag gives reaches the patch; empty texts and zeros in it
    // (--ttl 0 included) leave the GLB's value as it is.
    common::Status Patch(const command::Args&, const LoadBalancer& current, LoadBalancer& patch) override {
        // Given as the empty text, it clears the description.
        if (Given("description")) patch.Description = flags.description;
        patch.Name = flags.name;
        if (!flags.defaultPools.empty()) patch.DefaultPools = checks::Split(flags.defaultPools, ',');
        patch.FallbackPool = flags.fallbackPool;
        if (!flags.enabled.empty()) {
            auto on = checks::ParseSwitch(flags.enabled, "enabled");
            if (!on.ok()) return on.error();
            patch.Enabled = *on;
        }
        if (!flags.ttlText.empty()) {
            // The name "ttl" is passed so that a parse error can name the option.
            auto ttl = checks::ParseNumber(flags.ttlText, "ttl");
            if (!ttl.ok()) return ttl.error();
            patch.TTL = *ttl;
        }
        if (!flags.azPools.empty()) {
            // EditAZPools receives the GLB's current list, and the entries are applied to that
            // list. The update help gives '=none' as the form that removes a zone.
            auto items = EditAZPools(current.AzPools, flags.azPools, AZPoolsUpdateUsage());
            if (!items.ok()) return items.error();
            // An empty list is never sent, so the service would keep every
            // zone while the command said OK.
            if (items->empty() && !current.AzPools.empty()) {
                return common::Error(T("An update cannot remove every availability zone pool of a GLB."));
            }
            patch.AzPools = std::move(*items);
        }
        return common::Ok();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBUpdateCommand(command::Dependencies& deps) {
    return std::make_unique<GLBUpdate>(deps);
}

const command::CommandInfo kGLBUpdate{
    .name = "glb-update",
    .summary = "Update a global load balancer under a given zone.",
    .usage = [] { return command::UsagePatterns{UpdateUsage()}; },
    .arguments =
        [] {
            return command::ArgsUsageTexts{
                std::vector<std::string>{constant::ARGS_USAGE_ZONE(), constant::ARGS_USAGE_GLB()}};
        },
    .make = NewGLBUpdateCommand,
};

}  // namespace plugin::commands::glb::glb
