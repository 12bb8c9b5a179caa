#pragma once
// Choosing the VPC to permit from two menus: a network region, then one of
// that region's VPCs. A region without VPCs is reported and the region
// menu shown again.
#include <functional>
#include <string>
#include <vector>

#include "common/error.h"
#include "hostsdk/terminal/ui.h"
#include "plugin/commands/permittednetwork/vpc/vpc_client.h"

namespace plugin::commands::permittednetwork {

// Prints a progress line (the command's Say: nothing in JSON mode).
using SayFunc = std::function<void(const std::string&)>;

// The CRN of the chosen VPC, or the first error of a list request or a menu
// (end of input, for one).
common::Result<std::string> SelectVpcCrn(vpc::VpcClient& client, vpc::VpcEnvironment environment,
                                         hostsdk::terminal::UI& ui, const SayFunc& say);

// The VPC menu's lines: each VPC's name, followed by its id in parentheses
// where several VPCs of the list share that name.
std::vector<std::string> VpcMenuLines(const vpc::VPCs& vpcs);

}  // namespace plugin::commands::permittednetwork
