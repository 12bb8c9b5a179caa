/*
 * Reads --az-pools values of the form ZONE=POOL1,POOL2 into items and, for update, applies them in
 * order to a copy of a GLB's current list.
 */
#include "plugin/commands/glb/glb/az_pool_entries.h"

#include "plugin/commands/glb/checks/lb_checks.h"
#include "plugin/errors/errors.h"

namespace plugin::commands::glb::glb {

common::Result<models::LoadBalancerAzPoolsItem> ParseAZPools(const std::string& entry, const std::string& usage) {
    const auto pieces = checks::Split(entry, '=');
    // Both "a=b=c" (three pieces) and "us-south-1" (one piece) fail here.
    if (pieces.size() != 2) return errors::InvalidUsageError(usage);
    return models::LoadBalancerAzPoolsItem{pieces[0], checks::Split(pieces[1], ',')};
}

common::Result<std::vector<models::LoadBalancerAzPoolsItem>> EditAZPools(
    std::vector<models::LoadBalancerAzPoolsItem> items, const std::vector<std::string>& entries,
    const std::string& usage) {
    bool replaced = false;
    for (const auto& entry : entries) {
        auto item = ParseAZPools(entry, usage);
        if (!item.ok()) return item.error();
        // Only a single pool named "none" removes; "none,x" is an ordinary pool list.
        if (item->Pools.size() == 1 && item->Pools[0] == "none") {
            for (size_t i = 0; i < items.size(); ++i) {
                if (items[i].AvailabilityZone != item->AvailabilityZone) continue;
                // Swap-with-last removal, so order is not kept: removing us-south-1 from
                // [us-south-1, us-south-2, us-south-3] gives [us-south-3, us-south-2]. A zone not
                // in the list changes nothing.
                items[i] = std::move(items.back());
                items.pop_back();
                break;
            }
            continue;
        }
        // The first non-none entry drops the fetched list; later ones append to the new list.
        if (!replaced) items.clear();
        replaced = true;
        items.push_back(std::move(*item));
    }
    return items;
}

}  // namespace plugin::commands::glb::glb
