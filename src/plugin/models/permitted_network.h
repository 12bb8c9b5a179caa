#pragma once
// A VPC permitted to resolve a zone.
#include <string>
#include <vector>

#include "plugin/models/storer.h"

namespace plugin::models {

struct PermittedNetworkData {
    std::string VpcCrn;
    std::string VpcName;
};

struct PermittedNetwork : Storer {
    std::string ID;
    std::string CreatedOn;
    std::string ModifiedOn;
    PermittedNetworkData PermittedNetwork;
    std::string Type;
    std::string State;

    nlohmann::ordered_json ToJson() const override;
    common::Status Show(hostsdk::terminal::UI& ui) const override;
};

struct PermittedNetworks : Storer {
    std::vector<struct PermittedNetwork> Items;

    nlohmann::ordered_json ToJson() const override;
    common::Status Show(hostsdk::terminal::UI& ui) const override;
};

}  // namespace plugin::models
