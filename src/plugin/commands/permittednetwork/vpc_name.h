#pragma once
// The VPC name of a permitted network, which the DNS Services API does not
// return: looked up by the VPC's CRN.
#include "common/error.h"
#include "plugin/commands/permittednetwork/vpc/vpc_client.h"
#include "plugin/models/permitted_network.h"

namespace plugin::commands::permittednetwork {

// Stores the name on success; the lookup's error otherwise.
common::Status FillVpcName(vpc::VpcClient& client, models::PermittedNetwork& network);

}  // namespace plugin::commands::permittednetwork
