#pragma once
// A description of the DNS Services offering and its plans.
#include <map>
#include <string>

#include "plugin/models/printable.h"

namespace plugin::models {

struct PelnarPlan {
    std::string Id;
    std::string Target;
};

struct PelnarService : Printable {
    std::string Api_endpoint;
    std::string Name;
    std::string Id;
    std::map<std::string, PelnarPlan> Plans;

    nlohmann::ordered_json ToJson() const override;
    common::Status Show(hostsdk::terminal::UI& ui) const override;
};

}  // namespace plugin::models
