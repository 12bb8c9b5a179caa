#include "plugin/commands/glb/pool/pool_family.h"

namespace plugin::commands::glb::pool {

const Family& PoolFamily() {
    using hostsdk::terminal::EntityNameColor;
    using models::LoadBalancerPool;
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
            [](const flow::Args& args, const std::string& instance) {
                i18n::Data data{{"Instance", EntityNameColor(instance)}};
                if (!args.empty()) data["Pool"] = EntityNameColor(args[0]);
                return data;
            },
        .create = [](api::PelnarClient& c, const std::string& instance, const flow::Args&,
                     const LoadBalancerPool& p) { return c.CreateLBPool(instance, p); },
        .update = [](api::PelnarClient& c, const std::string& instance, const flow::Args& args,
                     const LoadBalancerPool& p) { return c.UpdateLBPool(instance, args.at(0), p); },
        .get = [](api::PelnarClient& c, const std::string& instance,
                  const flow::Args& args) { return c.GetLBPool(instance, args.at(0)); },
        .remove = [](api::PelnarClient& c, const std::string& instance,
                     const flow::Args& args) { return c.DeleteLBPool(instance, args.at(0)); },
        .list = [](api::PelnarClient& c, const std::string& instance,
                   const flow::Args&) { return c.ListLBPool(instance); },
        // Health, the origins' health and the health-check VSIs are the
        // service's findings, never sent back.
        .clearOwned =
            [](LoadBalancerPool& p) {
                p.ID.clear();
                p.CreatedOn.clear();
                p.ModifiedOn.clear();
                p.Health.clear();
                p.HealthcheckVsis.clear();
                for (auto& o : p.Origins) {
                    o.Health.reset();
                    o.HealthFailureReason.clear();
                }
            },
    };
    return family;
}

}  // namespace plugin::commands::glb::pool
