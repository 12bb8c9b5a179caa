#pragma once
// A VPC permitted to resolve a zone: the service's record, and the VPC's
// display name, which only the VPC API knows.
#include <string>
#include <vector>

#include "plugin/models/printable.h"
#include "zuzavazv1/records.h"

namespace plugin::models {

struct PermittedNetwork : zuzavazv1::PermittedNetwork, Printable {
    PermittedNetwork() = default;
    PermittedNetwork(zuzavazv1::PermittedNetwork record) : zuzavazv1::PermittedNetwork(std::move(record)) {}

    std::string VpcName;  // filled by whoever looks the VPC up

    // The CRN of the permitted VPC; empty when the service gave none.
    const std::string& VpcCrn() const;

    nlohmann::ordered_json ToJson() const override;
    common::Status Show(hostsdk::terminal::UI& ui) const override;
};

struct PermittedNetworks : Printable {
    std::vector<struct PermittedNetwork> Items;

    nlohmann::ordered_json ToJson() const override;
    common::Status Show(hostsdk::terminal::UI& ui) const override;
};

}  // namespace plugin::models
