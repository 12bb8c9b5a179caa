#pragma once
// A DNS zone of an instance.
#include <string>
#include <vector>

#include "plugin/models/storer.h"

namespace plugin::models {

struct Zone : Storer {
    std::string CreatedOn;
    std::string ModifiedOn;
    std::string InstanceID;
    std::string Name;
    std::string Description;
    std::string State;
    std::string ID;
    std::string Label;

    // The translated display text of a zone state; unknown states show empty.
    static std::string StateDisplay(const std::string& state);

    nlohmann::ordered_json ToJson() const override;
    common::Status Show(hostsdk::terminal::UI& ui) const override;
};

struct Zones : Storer {
    std::vector<Zone> Items;

    nlohmann::ordered_json ToJson() const override;
    common::Status Show(hostsdk::terminal::UI& ui) const override;
};

}  // namespace plugin::models
