/*
 * Registers glb-pool-update on the shared update flow, which hands Patch the current pool as
 * current. Patch fills a patch record from the given options, PatchMonitor settling monitor attach
 * and detach first, and EditOrigins producing the whole origin list from the enable, disable,
 * remove and add options. CheckWithJson keeps the origin-editing options away from JSON input.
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

std::vector<command::UsageWords> UpdateUsage() {
    const std::string_view id = constant::ARGS_GLB_POOL;
    return {
        {id, constant::USAGE_REQUIRED_COMMON_INPUT_OPTIONS_NEW},
        {id, "[--name NAME]", "[--enable-origin ORIGIN_NAME --enable-origin ORIGIN_NAME ...]",
         "[--disable-origin ORIGIN_NAME --disable-origin ORIGIN_NAME ...]",
         "[--add-origin ORIGIN_PARAMETER --add-origin ORIGIN_PARAMETER ...]",
         "[--remove-origin ORIGIN_NAME --remove-origin ORIGIN_NAME ...]", "[--description DESCRIPTION]",
         "[--enabled on|off]", "[--healthy-origins-threshold THRESHOLD]", "[--detach-monitor]",
         "[--attach-monitor MONITOR_ID]", "[--healthcheck-region REGION]", "[--healthcheck-subnets SUBNETS]",
         constant::USAGE_OPTIONS},
    };
}

class GLBPoolUpdate final : public command::UpdateCommand<LoadBalancerPool, LoadBalancerPools> {
public:
    explicit GLBPoolUpdate(command::Dependencies& deps)
        : UpdateCommand(deps, PoolFamily(), kGLBPoolUpdate, One(constant::ARGS_GLB_POOL)) {
        AddPoolFlags(cmd_, flags, true);
        AddInputFlags(T("The JSON file or JSON string used to describe a GLB pool.") + "\n" +
                      constant::DocReference("update-pool"));
    }

    PoolFlags flags;

protected:
    // Any of the four origin-editing options alongside --json is invalid usage; other options
    // pass.
    common::Status CheckWithJson(const command::Args&) override {
        if (flags.enableOrigins.empty() && flags.disableOrigins.empty() && flags.removeOrigins.empty() &&
            flags.addOrigins.empty()) {
            return common::Ok();
        }
        return errors::InvalidUsageError(T("Can't have '--json' and '--xxx-origin' at the same time."));
    }

    // Only what a flag gives reaches the patch; empty texts and zeros in it
    // leave the pool's value as it is, and so does an absent subnet list.
    common::Status Patch(const command::Args&, const LoadBalancerPool& current, LoadBalancerPool& patch) override {
        // Given as the empty text, it clears the description.
        if (Given("description")) patch.Description = flags.description;
        // Copied without a Given check, unlike the description above.
        patch.Name = flags.name;
        // Parsed only when given, so an absent --enabled keeps the pool's state.
        if (!flags.enabled.empty()) {
            auto on = checks::ParseSwitch(flags.enabled, "enabled");
            if (!on.ok()) return on.error();
            patch.Enabled = *on;
        }
        // The threshold arrives as text and is parsed only when given; a bad value fails with
        // ParseNumber's error.
        if (!flags.thresholdText.empty()) {
            auto threshold = checks::ParseNumber(flags.thresholdText, "healthy-origins-threshold");
            if (!threshold.ok()) return threshold.error();
            patch.HealthyOriginsThreshold = *threshold;
        }
        // Monitor options run first: a detach that also names a region or subnets fails there, so
        // the region and subnet steps below never overwrite the values detach cleared.
        if (auto st = PatchMonitor(patch)) return st;
        if (!flags.healthcheckRegion.empty()) patch.HealthcheckRegion = flags.healthcheckRegion;
        // Given subnets are appended to the pool's list, not swapped in: current [s1] with
        // --healthcheck-subnets s2,s3 sends [s1, s2, s3]; with no current list the result is [s2,
        // s3].
        if (!flags.healthcheckSubnets.empty()) {
            auto subnets = current.HealthcheckSubnets.value_or(std::vector<std::string>{});
            for (auto& subnet : checks::Split(flags.healthcheckSubnets, ',')) subnets.push_back(std::move(subnet));
            patch.HealthcheckSubnets = std::move(subnets);
        }
        // EditOrigins works on the current origins and returns the whole new list, or an error
        // that ends the update.
        auto origins = EditOrigins(current.Origins, {flags.enableOrigins, flags.disableOrigins, flags.removeOrigins,
                                                     flags.addOrigins});
        if (!origins.ok()) return origins.error();
        // An empty list is never sent, so the service would keep every
        // origin while the command said OK.
        if (origins->empty() && !current.Origins.empty()) {
            return common::Error(T("An update cannot remove every origin of a pool."));
        }
        // The full list goes in the patch, so unchanged origins are sent too.
        patch.Origins = std::move(*origins);
        return common::Ok();
    }

private:
    // Detaching sends an empty monitor, region and subnet list: present in
    // the patch, they replace the pool's values.
    common::Status PatchMonitor(LoadBalancerPool& patch) {
        // Detach and attach exclude each other; detach also refuses a region or subnets, and
        // attach requires both.
        if (flags.detachMonitor) {
            if (!flags.attachMonitor.empty()) {
                return errors::InvalidUsageError(
                    T("Can't have '--detach-monitor' and '--attach-monitor' at the same time."));
            }
            if (!flags.healthcheckSubnets.empty() || !flags.healthcheckRegion.empty()) {
                return errors::InvalidUsageError(
                    T("The healthcheck 'region' and 'subnets' are not required for '--detach-monitor'."));
            }
            patch.Monitor = "";
            patch.HealthcheckRegion = "";
            patch.HealthcheckSubnets = std::vector<std::string>{};
        } else if (!flags.attachMonitor.empty()) {
            patch.Monitor = flags.attachMonitor;
            // Both must be given with --attach-monitor; Patch then sets the region and appends the
            // subnets to the pool's current list.
            if (flags.healthcheckSubnets.empty() || flags.healthcheckRegion.empty()) {
                return errors::InvalidUsageError(T("The 'region' and 'subnets' are required for '--attach-monitor'."));
            }
        }
        return common::Ok();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBPoolUpdateCommand(command::Dependencies& deps) {
    return std::make_unique<GLBPoolUpdate>(deps);
}

const command::CommandInfo kGLBPoolUpdate{
    .name = "glb-pool-update",
    .summary = "Update the details of a given GLB pool.",
    .usage = [] { return command::UsagePatterns{UpdateUsage()}; },
    .arguments = [] { return command::ArgsUsageTexts{constant::ARGS_USAGE_GLB_POOL()}; },
    .make = NewGLBPoolUpdateCommand,
};

}  // namespace plugin::commands::glb::pool
