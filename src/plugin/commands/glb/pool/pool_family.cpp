/*
 * Supplies the pool family from which the generic command flow builds its create, update, show,
 * list and delete commands. It provides the progress and prompt messages, the client call for each
 * action, and clearOwned, which strips the fields the service sets before a pool is sent back.
 * Every call takes the instance id from the command; update, get and remove also take the pool id
 * from the first argument.
 */
#include "plugin/commands/glb/pool/pool_family.h"

#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"

namespace plugin::commands::glb::pool {

const Family& PoolFamily() {
    using hostsdk::terminal::EntityNameColor;
    using models::LoadBalancerPool;
    // Built once, on the first call, and returned by reference, so every pool command shares this
    // one table.
    static const Family family{
        .creating = "Creating a GLB pool for service instance '{{.Instance}}' ...",
        .updating = "Updating a GLB pool for service instance '{{.Instance}}' ...",
        .getting = "Getting GLB pool '{{.Pool}}' for service instance '{{.Instance}}' ...",
        .listing = "Listing GLB pools for service instance '{{.Instance}}' ...",
        .emptyList = "No GLB pool was created in the instance.",
        .confirmDelete = "Really delete GLB pool '{{.Pool}}' for service instance '{{.Instance}}'?",
        .deleting = "Deleting GLB pool '{{.Pool}}' for service instance '{{.Instance}}' ...",
        .forceUsage = "Delete load balancer pool without prompting for confirmation.",
        .names =
            [](const command::Args& args, const std::string& instance) {
                i18n::Data data{{"Instance", EntityNameColor(instance)}};
                // Pool is filled only when an argument was given; create and list messages name no
                // pool but still get the instance name.
                if (!args.empty()) data["Pool"] = EntityNameColor(args[0]);
                return data;
            },
        .create = [](command::BaseCommand& c, const command::Args&,
                     const LoadBalancerPool& p) { return c.Client->CreateLBPool(c.GetServiceInstanceId(), p); },
        .update =
            [](command::BaseCommand& c, const command::Args& args, const LoadBalancerPool& p) {
                // args.at(0) throws std::out_of_range instead of reading past the end when no pool
                // id is present.
                return c.Client->UpdateLBPool(c.GetServiceInstanceId(), args.at(0), p);
            },
        .get = [](command::BaseCommand& c,
                  const command::Args& args) { return c.Client->GetLBPool(c.GetServiceInstanceId(), args.at(0)); },
        .remove = [](command::BaseCommand& c, const command::Args& args,
                     const LoadBalancerPool&) { return c.Client->DeleteLBPool(c.GetServiceInstanceId(), args.at(0)); },
        .list = [](command::BaseCommand& c,
                   const command::Args&) { return c.Client->ListLBPool(c.GetServiceInstanceId()); },
        // Health, the origins' health and the health-check VSIs are the
        // service's findings, never sent back.
        .clearOwned =
            [](LoadBalancerPool& p) {
                // The id and both dates are cleared too, so an update body carries only fields the
                // user may set.
                p.ID.clear();
                p.CreatedOn.clear();
                p.ModifiedOn.clear();
                p.Health.clear();
                p.HealthcheckVsis.clear();
                // Each origin's health findings are cleared as well, just as EditOrigins does for
                // the origins it examines.
                for (auto& o : p.Origins) {
                    o.Health.reset();
                    o.HealthFailureReason.clear();
                }
            },
    };
    return family;
}

}  // namespace plugin::commands::glb::pool
