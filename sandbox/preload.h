#pragma once
// Preloading data for tests and demos: accounts, resource groups,
// instances, zones, records, permitted networks, GLB objects, regions and
// VPCs, each completed with the defaults a create through the API would give.
#include <string>

#include <nlohmann/json.hpp>

namespace sandbox {

// Adds everything in `data` to `state`; returns the created records by
// collection. False with a message (and `state` unchanged) for bad input.
bool Preload(nlohmann::json& state, const nlohmann::json& data, std::int64_t now, nlohmann::json& created,
             std::string& error);

}  // namespace sandbox
