/*
 * Supplies the zone family used by the generic show, list and delete commands. It provides the
 * message templates, a function filling their placeholders, and lambdas that call the client for
 * one zone, for deletion and for the list. Every call is made against the command's resolved
 * service instance ID.
 */
#include "plugin/commands/zone/zone_family.h"

#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"

namespace plugin::commands::zone {

const Family& ZoneFamily() {
    using hostsdk::terminal::EntityNameColor;
    // Built once, on the first call, and returned by reference on every later call.
    static const Family family{
        .getting = "Getting zone '{{.ZoneID}}' for service instance '{{.InstanceName}}' ...",
        .listing = "Listing zones for service instance '{{.InstanceName}}' ...",
        .emptyList = "No zone was created in the instance.",
        .confirmDelete = "Really delete zone '{{.ZoneID}}' for service instance '{{.InstanceName}}' ?",
        .deleting = "Deleting zone '{{.ZoneID}}' for service instance '{{.InstanceName}}' ...",
        .forceUsage = "Delete zone without prompting for confirmation.",
        .names =
            [](const command::Args& args, const std::string& instance) {
                i18n::Data data{{"InstanceName", EntityNameColor(instance)}};
                // ZoneID is filled only when there is an argument; the listing message needs only
                // the instance name.
                if (!args.empty()) data["ZoneID"] = EntityNameColor(args[0]);
                return data;
            },
        .get = [](command::BaseCommand& c,
                  const command::Args& args) { return c.Client->GetZone(c.GetServiceInstanceId(), args.at(0)); },
        .remove =
            [](command::BaseCommand& c, const command::Args& args, const models::Zone&) {
                // The zone fetched beforehand is ignored; deletion needs only the ID.
                return c.Client->DeleteZone(c.GetServiceInstanceId(), args.at(0));
            },
        .list = [](command::BaseCommand& c,
                   const command::Args&) { return c.Client->ListZones(c.GetServiceInstanceId()); },
    };
    return family;
}

}  // namespace plugin::commands::zone
