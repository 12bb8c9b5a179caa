#pragma once
// A DNS zone of an instance: the service's zone record.
#include <string>
#include <vector>

#include "plugin/models/printable.h"
#include "zuzavazv1/records.h"

namespace plugin::models {

struct Zone : zuzavazv1::Dnszone, Printable {
    Zone() = default;
    Zone(zuzavazv1::Dnszone record) : zuzavazv1::Dnszone(std::move(record)) {}

    // The translated display text of a zone state; unknown states show empty.
    static std::string StateDisplay(const std::string& state);

    nlohmann::ordered_json ToJson() const override;
    common::Status Show(hostsdk::terminal::UI& ui) const override;
};

struct Zones : Printable {
    std::vector<Zone> Items;

    nlohmann::ordered_json ToJson() const override;
    common::Status Show(hostsdk::terminal::UI& ui) const override;
};

}  // namespace plugin::models
