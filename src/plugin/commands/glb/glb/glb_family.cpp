/*
 * Builds the one GLB family that the create, update, get, list and delete commands share. It holds
 * progress messages whose {{.Zone}}, {{.GLB}} and {{.Instance}} marks are filled by names, one
 * lambda per service call, and clearOwned for the fields the service sets. Every call passes the
 * command's service instance id. The zone comes from the first argument and, where a GLB is named,
 * its id comes from the second.
 */
#include "plugin/commands/glb/glb/glb_family.h"

#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"

namespace plugin::commands::glb::glb {

const Family& GLBFamily() {
    using hostsdk::terminal::EntityNameColor;
    using models::LoadBalancer;
    // This function-local static is built once, on the first call. Every caller gets a reference
    // to the same object.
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
            [](const command::Args& args, const std::string& instance) {
                i18n::Data data{{"Instance", EntityNameColor(instance)}};
                // Zone and GLB are added only when their argument exists, so a message for a
                // zone-only command such as list or create still gets its data.
                if (!args.empty()) data["Zone"] = EntityNameColor(args[0]);
                if (args.size() > 1) data["GLB"] = EntityNameColor(args[1]);
                return data;
            },
        .create = [](command::BaseCommand& c, const command::Args& args,
                     const LoadBalancer& lb) { return c.Client->CreateGLB(c.GetServiceInstanceId(), args.at(0), lb); },
        .update =
            [](command::BaseCommand& c, const command::Args& args, const LoadBalancer& lb) {
                // args.at throws std::out_of_range when an argument is missing; it does not read
                // past the end.
                return c.Client->UpdateGLB(c.GetServiceInstanceId(), args.at(0), args.at(1), lb);
            },
        .get =
            [](command::BaseCommand& c, const command::Args& args) {
                return c.Client->GetGLB(c.GetServiceInstanceId(), args.at(0), args.at(1));
            },
        .remove =
            [](command::BaseCommand& c, const command::Args& args, const LoadBalancer&) {
                return c.Client->DeleteGLB(c.GetServiceInstanceId(), args.at(0), args.at(1));
            },
        .list = [](command::BaseCommand& c,
                   const command::Args& args) { return c.Client->ListGLB(c.GetServiceInstanceId(), args.at(0)); },
        // Health is the service's finding, never sent back.
        .clearOwned =
            [](LoadBalancer& lb) {
                // The ID and both timestamps are also set by the service, so they are cleared
                // along with Health.
                lb.ID.clear();
                lb.CreatedOn.clear();
                lb.ModifiedOn.clear();
                lb.Health.clear();
            },
    };
    return family;
}

}  // namespace plugin::commands::glb::glb
