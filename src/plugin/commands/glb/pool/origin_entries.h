#pragma once
// Origins as the pool commands read them: one origin per option value,
// written as name=NAME,address=ADDRESS[,enabled=BOOL][,description=TEXT],
// and the edits of glb-pool-update on a pool's origins.
#include <string>
#include <vector>

#include "common/error.h"
#include "plugin/models/glbs.h"

namespace plugin::commands::glb::pool {

// The option an origin came from: its messages differ.
enum class OriginOption { kOrigins, kAddOrigin };

// Each value starts from an empty origin; a later part overwrites an
// earlier one of the same key. Name and address are required.
common::Result<models::LoadBalancerOrigin> ParseOrigin(const std::string& entry, OriginOption option);

// The name part of an --add-origin value, "" when it has none.
std::string NamePart(const std::string& entry);

struct OriginEdits {
    std::vector<std::string> enable, disable, remove, add;
};

// Enables, disables and removes the named origins (by name, else by
// address), then appends the added ones; the first failure wins.
common::Result<std::vector<models::LoadBalancerOrigin>> EditOrigins(std::vector<models::LoadBalancerOrigin> origins,
                                                                    OriginEdits edits);

}  // namespace plugin::commands::glb::pool
