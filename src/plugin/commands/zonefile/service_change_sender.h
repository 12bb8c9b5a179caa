#pragma once
// Sends an import's changes through the service client: one record create,
// update or delete each. The client is shared by the senders' threads; the
// transport gives each request in flight a connection of its own.
#include <string>

#include "plugin/api/pelnar_client.h"
#include "plugin/commands/zonefile/import_apply.h"

namespace plugin::commands::zonefile {

class ServiceChangeSender final : public ChangeSender {
public:
    ServiceChangeSender(api::PelnarClient& client, std::string instance, std::string zone_id)
        : client_(client), instance_(std::move(instance)), zone_id_(std::move(zone_id)) {}

    common::Status Send(const Change& change) override;

private:
    api::PelnarClient& client_;
    const std::string instance_;
    const std::string zone_id_;
};

}  // namespace plugin::commands::zonefile
