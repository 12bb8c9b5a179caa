/*
 * Builds, once, the table the shared command flow uses for monitors: message templates, a names
 * function that fills their {{.Instance}} and {{.Monitor}} placeholders, the client call for each
 * action, and clearOwned, which blanks the members the service owns. Every call targets the
 * current service instance, and the calls on a single monitor take its id from the first argument.
 */
#include "plugin/commands/glb/monitor/monitor_family.h"

#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"

namespace plugin::commands::glb::monitor {

const Family& MonitorFamily() {
    using hostsdk::terminal::EntityNameColor;
    using models::LoadBalancerMonitor;
    // A function-local static, built on the first call and shared by every later one, so the
    // returned reference stays valid.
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
            [](const command::Args& args, const std::string& instance) {
                i18n::Data data{{"Instance", EntityNameColor(instance)}};
                // Monitor is filled only when an argument exists, so the create and list messages,
                // which name no monitor, work with no arguments.
                if (!args.empty()) data["Monitor"] = EntityNameColor(args[0]);
                return data;
            },
        .create = [](command::BaseCommand& c, const command::Args&,
                     const LoadBalancerMonitor& m) { return c.Client->CreateLBMonitor(c.GetServiceInstanceId(), m); },
        .update =
            [](command::BaseCommand& c, const command::Args& args, const LoadBalancerMonitor& m) {
                // at(0) throws std::out_of_range on an empty argument list instead of reading past
                // it.
                return c.Client->UpdateLBMonitor(c.GetServiceInstanceId(), args.at(0), m);
            },
        .get = [](command::BaseCommand& c,
                  const command::Args& args) { return c.Client->GetLBMonitor(c.GetServiceInstanceId(), args.at(0)); },
        .remove =
            [](command::BaseCommand& c, const command::Args& args, const LoadBalancerMonitor&) {
                return c.Client->DeleteLBMonitor(c.GetServiceInstanceId(), args.at(0));
            },
        .list = [](command::BaseCommand& c,
                   const command::Args&) { return c.Client->ListLBMonitor(c.GetServiceInstanceId()); },
        .clearOwned =
            [](LoadBalancerMonitor& m) {
                // Blanks the id and both timestamps; the update bodies expected in the command
                // tests carry none of these keys.
                m.ID.clear();
                m.CreatedOn.clear();
                m.ModifiedOn.clear();
            },
    };
    return family;
}

}  // namespace plugin::commands::glb::monitor
