// The option values of the load-balancing commands that carry small
// entries: origins, health-check headers and availability-zone pools, and
// their edits on update.
#include <array>

#include "fuzz_support.h"
#include "plugin/commands/glb/glb/az_pool_entries.h"
#include "plugin/commands/glb/monitor/monitor_checks.h"
#include "plugin/commands/glb/pool/origin_entries.h"

namespace pool = plugin::commands::glb::pool;
namespace monitor = plugin::commands::glb::monitor;
namespace glb = plugin::commands::glb::glb;

// The first byte picks one of seven cases (which % 7), and the rest is split at newlines into
// entries, one option value each. An empty rest still gives one empty entry, because Lines always
// returns at least one text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t which = in.Byte();
    const std::vector<std::string> entries = fuzz::Lines(in.Rest());
    switch (which % 7) {
        case 0:
            for (const auto& e : entries) (void)pool::ParseOrigin(e, pool::OriginOption::kOrigins);
            break;
        case 1: {
            pool::OriginEdits edits;
            for (size_t i = 0; i < entries.size(); ++i) {
                // Entries are dealt round-robin over the four edit lists: entry 0 goes to enable,
                // 1 to disable, 2 to remove, 3 to add, and 4 to enable again, so the input decides
                // the mix of edit kinds.
                auto* lists = std::array{&edits.enable, &edits.disable, &edits.remove, &edits.add}[i % 4];
                lists->push_back(entries[i]);
            }
            std::vector<plugin::models::LoadBalancerOrigin> origins(2);
            origins[0].Name = "a";
            origins[0].Address = "10.0.0.1";
            origins[1].Name = "b";
            // Origin b's address is the same text as origin a's name, so the edits meet a value
            // that is both a name and an address.
            origins[1].Address = "a";
            (void)pool::EditOrigins(origins, edits);
            for (const auto& e : entries) (void)pool::NamePart(e);
            break;
        }
        case 2:
        // Cases 2 and 3 share one call; the flag is true only for 3, so both settings are reached.
        case 3:
            (void)monitor::ParseHeaders(entries, which % 7 == 3, "usage");
            break;
        case 4: {
            // The edits start from one existing Host header that has two values.
            std::vector<plugin::models::HealthcheckHeader> current(1);
            current[0].Name = "Host";
            current[0].Value = {"a", "b"};
            (void)monitor::EditHeaders(current, entries, "usage");
            break;
        }
        case 5:
            for (const auto& e : entries) (void)glb::ParseAZPools(e, "usage");
            break;
        case 6: {
            // The edits start from one zone entry, us-south-1 with pool p1.
            std::vector<plugin::models::LoadBalancerAzPoolsItem> items(1);
            items[0].AvailabilityZone = "us-south-1";
            items[0].Pools = {"p1"};
            (void)glb::EditAZPools(items, entries, "usage");
            break;
        }
    }
    return 0;
}
