#pragma once
// The VPC API's answers as the plug-in reads them; other members are ignored.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/error.h"

namespace plugin::commands::permittednetwork::vpc {

struct REGION {
    std::string Name;      // region id, e.g. "us-south"
    std::string Endpoint;  // that region's VPC API base URL, as the API gives it
};

struct REGIONs {
    std::vector<REGION> Regions;  // JSON "regions"
};

struct VPC {
    std::string Name;
    std::string Crn;
};

struct VPCs {
    std::vector<VPC> Vpcs;  // JSON "vpcs"
};

// Each fails with a message naming the member that has the wrong kind.
common::Result<REGIONs> ReadREGIONs(const nlohmann::json& answer);
common::Result<VPC> ReadVPC(const nlohmann::json& answer);
common::Result<VPCs> ReadVPCs(const nlohmann::json& answer);

}  // namespace plugin::commands::permittednetwork::vpc
