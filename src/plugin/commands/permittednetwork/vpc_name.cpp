/*
 * Looks up the VPC by the network's CRN through the client and copies the VPC's name into the
 * network.
 */
#include "plugin/commands/permittednetwork/vpc_name.h"

namespace plugin::commands::permittednetwork {

common::Status FillVpcName(vpc::VpcClient& client, models::PermittedNetwork& network) {
    auto found = client.getVPC(network.VpcCrn());
    if (!found) return found.error();
    network.VpcName = found->Name;
    return common::Ok();
}

}  // namespace plugin::commands::permittednetwork
