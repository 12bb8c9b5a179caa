/*
 * Builds the permitted network Family once and returns it for the generic show, list and delete
 * commands. The Family holds the message templates with ZoneID and NetworkID placeholders, and
 * lambdas that call the service client with the service instance id and the positional arguments.
 * It also holds a completion step that adds each network's VPC name, which the service does not
 * return.
 */
#include "plugin/commands/permittednetwork/permitted_network_family.h"

#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/commands/permittednetwork/vpc_name.h"

namespace plugin::commands::permittednetwork {

const Family& PermittedNetworkFamily() {
    using hostsdk::terminal::EntityNameColor;
    using models::PermittedNetwork;
    // The static object is built on the first call, and every later call returns the same object.
    static const Family family{
        .getting = "Getting permitted network '{{.NetworkID}}' for zone '{{.ZoneID}}' ...",
        .listing = "Listing permitted networks for zone '{{.ZoneID}}' ...",
        .emptyList = "No permitted network was created in the zone.",
        .confirmDelete = "Really remove permitted network '{{.NetworkID}}' from zone '{{.ZoneID}}' ?",
        .deleting = "Removing permitted network '{{.NetworkID}}' from zone '{{.ZoneID}}' ...",
        .forceUsage = "Remove permitted network without prompting for confirmation.",
        .names =
            [](const command::Args& args, const std::string&) {
                i18n::Data data;
                // Only the arguments that are present are filled in: a listing has the zone only,
                // so NetworkID is left unset.
                if (!args.empty()) data["ZoneID"] = EntityNameColor(args[0]);
                if (args.size() > 1) data["NetworkID"] = EntityNameColor(args[1]);
                return data;
            },
        .get =
            [](command::BaseCommand& c, const command::Args& args) {
                // args[0] is the zone and args[1] the network; at() throws if either is missing.
                return c.Client->GetPermittedNetwork(c.GetServiceInstanceId(), args.at(0), args.at(1));
            },
        .remove =
            [](command::BaseCommand& c, const command::Args& args, const PermittedNetwork&) {
                return c.Client->DeletePermittedNetwork(c.GetServiceInstanceId(), args.at(0), args.at(1));
            },
        .list =
            [](command::BaseCommand& c, const command::Args& args) {
                return c.Client->ListPermittedNetworks(c.GetServiceInstanceId(), args.at(0));
            },
        // The service does not return the VPC's name: one lookup per network.
        .complete =
            [](command::BaseCommand& c, PermittedNetwork& network) {
                // A new VPC client is made for each network. A non-empty status from FillVpcName
                // is returned, and the tests show it ends a listing at the first failure.
                auto vpcClient = vpc::NewVpcClient(*c.Client);
                return FillVpcName(vpcClient, network);
            },
    };
    return family;
}

}  // namespace plugin::commands::permittednetwork
