#include "plugin/commands/glb/monitor/monitor_family.h"

namespace plugin::commands::glb::monitor {

const Family& MonitorFamily() {
    using hostsdk::terminal::EntityNameColor;
    using models::LoadBalancerMonitor;
    static const Family family{
        .creating = "Creating a GLB monitor for service instance '{{.Instance}}' ...",
        .updating = "Updating GLB monitor'{{.Monitor}}' for service instance '{{.Instance}}' ...",
        .getting = "Getting GLB monitor '{{.Monitor}}' for service instance '{{.Instance}}' ...",
        .listing = "Listing GLB monitors for service instance '{{.Instance}}' ...",
        .emptyList = "No GLB monitor was created in the instance.",
        .confirmDelete = "Really delete GLB monitor '{{.Monitor}}' for service instance '{{.Instance}}'?",
        .deleting = "Deleting GLB monitor '{{.Monitor}}' for service instance '{{.Instance}}' ...",
        .forceUsage = "Delete load balancer monitor without prompting for confirmation.",
        .names =
            [](const flow::Args& args, const std::string& instance) {
                i18n::Data data{{"Instance", EntityNameColor(instance)}};
                if (!args.empty()) data["Monitor"] = EntityNameColor(args[0]);
                return data;
            },
        .create = [](api::PelnarClient& c, const std::string& instance, const flow::Args&,
                     const LoadBalancerMonitor& m) { return c.CreateLBMonitor(instance, m); },
        .update = [](api::PelnarClient& c, const std::string& instance, const flow::Args& args,
                     const LoadBalancerMonitor& m) { return c.UpdateLBMonitor(instance, args.at(0), m); },
        .get = [](api::PelnarClient& c, const std::string& instance,
                  const flow::Args& args) { return c.GetLBMonitor(instance, args.at(0)); },
        .remove = [](api::PelnarClient& c, const std::string& instance,
                     const flow::Args& args) { return c.DeleteLBMonitor(instance, args.at(0)); },
        .list = [](api::PelnarClient& c, const std::string& instance,
                   const flow::Args&) { return c.ListLBMonitor(instance); },
        .clearOwned =
            [](LoadBalancerMonitor& m) {
                m.ID.clear();
                m.CreatedOn.clear();
                m.ModifiedOn.clear();
            },
    };
    return family;
}

}  // namespace plugin::commands::glb::monitor
