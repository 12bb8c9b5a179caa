#include "plugin/commands/glb/glb/glb_family.h"

namespace plugin::commands::glb::glb {

const Family& GLBFamily() {
    using hostsdk::terminal::EntityNameColor;
    using models::LoadBalancer;
    static const Family family{
        .creating = "Creating GLB in zone '{{.Zone}}' for service instance '{{.Instance}}' ...",
        .updating = "Updating GLB '{{.GLB}}' in zone '{{.Zone}}' for service instance '{{.Instance}}' ...",
        .getting = "Getting GLB '{{.GLB}}' in zone '{{.Zone}}' for service instance '{{.Instance}}' ...",
        .listing = "Listing GLBs of zone '{{.Zone}}' for service instance '{{.Instance}}' ...",
        .emptyList = "No GLB was created in the zone.",
        .confirmDelete = "Really delete GLB '{{.GLB}}' in zone '{{.Zone}}' for service instance '{{.Instance}}'?",
        .deleting = "Deleting GLB '{{.GLB}}' in zone '{{.Zone}}' for service instance '{{.Instance}}' ...",
        .forceUsage = "Delete load balancer without prompting for confirmation.",
        .names =
            [](const flow::Args& args, const std::string& instance) {
                i18n::Data data{{"Instance", EntityNameColor(instance)}};
                if (!args.empty()) data["Zone"] = EntityNameColor(args[0]);
                if (args.size() > 1) data["GLB"] = EntityNameColor(args[1]);
                return data;
            },
        .create = [](api::PelnarClient& c, const std::string& instance, const flow::Args& args,
                     const LoadBalancer& lb) { return c.CreateGLB(instance, args.at(0), lb); },
        .update = [](api::PelnarClient& c, const std::string& instance, const flow::Args& args,
                     const LoadBalancer& lb) { return c.UpdateGLB(instance, args.at(0), args.at(1), lb); },
        .get = [](api::PelnarClient& c, const std::string& instance,
                  const flow::Args& args) { return c.GetGLB(instance, args.at(0), args.at(1)); },
        .remove = [](api::PelnarClient& c, const std::string& instance,
                     const flow::Args& args) { return c.DeleteGLB(instance, args.at(0), args.at(1)); },
        .list = [](api::PelnarClient& c, const std::string& instance,
                   const flow::Args& args) { return c.ListGLB(instance, args.at(0)); },
        // Health is the service's finding, never sent back.
        .clearOwned =
            [](LoadBalancer& lb) {
                lb.ID.clear();
                lb.CreatedOn.clear();
                lb.ModifiedOn.clear();
                lb.Health.clear();
            },
    };
    return family;
}

}  // namespace plugin::commands::glb::glb
