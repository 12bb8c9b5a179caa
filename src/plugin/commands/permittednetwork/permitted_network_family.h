#pragma once
// The permitted network family of the command flow: its messages, its
// service calls and the VPC name a shown network is completed with.
#include "plugin/command/family_commands.h"
#include "plugin/models/permitted_network.h"

namespace plugin::commands::permittednetwork {

using Family = command::Family<models::PermittedNetwork, models::PermittedNetworks>;
const Family& PermittedNetworkFamily();

}  // namespace plugin::commands::permittednetwork
