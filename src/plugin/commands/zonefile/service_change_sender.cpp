/*
 * Turns each planned change into one call of the service client: a delete by the zone record's id,
 * an update of that id with the new data, or a create. Update and create results are reduced to a
 * status.
 */
#include "plugin/commands/zonefile/service_change_sender.h"

#include "plugin/commands/zonefile/record_mapping.h"

namespace plugin::commands::zonefile {

common::Status ServiceChangeSender::Send(const Change& change) {
    switch (change.kind) {
        case Change::Kind::kDelete:
            // A delete sends only the id that the plan recorded, none of the record's data.
            return client_.DeleteRR(instance_, zone_id_, change.from->id);
        case Change::Kind::kUpdate: {
            // Only a PTR's TTL can change; the plan replaces one whose data changes.
            const models::RRData data = change.to->type == "PTR" ? ToTtlOnlyRequest(*change.to) : ToRequest(*change.to);
            auto updated = client_.UpdateRR(instance_, zone_id_, change.from->id, data);
            return updated.ok() ? common::Ok() : common::Status(updated.error());
        }
        case Change::Kind::kCreate: {
            auto created = client_.CreateRR(instance_, zone_id_, ToRequest(*change.to));
            return created.ok() ? common::Ok() : common::Status(created.error());
        }
    }
    // Reached only for a kind outside the three cases, which counts as success.
    return common::Ok();
}

}  // namespace plugin::commands::zonefile
