#pragma once
// What the DNS Services handlers share: the caller's instance, zone lookup,
// and the full URL of a collection for the paging hrefs.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "sandbox/app_context.h"
#include "sandbox/http_types.h"
#include "sandbox/paging.h"
#include "sandbox/record_index.h"

namespace sandbox {

// Called with the state, the changed flag and the caller's instance record.
using InstanceAction = std::function<ApiResponse(nlohmann::json& state, bool& changed, nlohmann::json& instance)>;

// Authenticates, then runs `action` under the state lock when the instance
// exists in the caller's account; 401 or 404 otherwise.
ApiResponse WithInstance(AppContext& ctx, const ApiRequest& req, const std::string& instance_id,
                         const InstanceAction& action);

// The same for the resource-record handlers: a change keeps the record index
// up to date; a read runs beside other reads.
using RecordAction =
    std::function<ApiResponse(nlohmann::json& state, RecordIndex& records, bool& changed, nlohmann::json& instance)>;
using RecordRead = std::function<ApiResponse(const nlohmann::json& state, const RecordIndex& records,
                                             const nlohmann::json& instance)>;
ApiResponse WithInstanceRecords(AppContext& ctx, const ApiRequest& req, const std::string& instance_id,
                                const RecordAction& action);
ApiResponse ReadInstanceRecords(AppContext& ctx, const ApiRequest& req, const std::string& instance_id,
                                const RecordRead& action);

nlohmann::json* FindZone(nlohmann::json& state, const std::string& instance_guid, const std::string& zone_id);
const nlohmann::json* FindZone(const nlohmann::json& state, const std::string& instance_guid,
                               const std::string& zone_id);

// The item of `collection` with this id whose owner member `owner_key` is `owner`.
nlohmann::json* FindOwned(nlohmann::json& state, const char* collection, const char* owner_key,
                          const std::string& owner, const std::string& id);
bool EraseOwned(nlohmann::json& state, const char* collection, const char* owner_key, const std::string& owner,
                const std::string& id);
std::vector<nlohmann::json> ListOwned(const nlohmann::json& state, const char* collection, const char* owner_key,
                                      const std::string& owner);
// One page of ListOwned's items, only those copied, and how many there are in all.
struct OwnedPage {
    std::vector<nlohmann::json> items;
    std::int64_t total = 0;
};
OwnedPage ListOwnedPage(const nlohmann::json& state, const char* collection, const char* owner_key,
                        const std::string& owner, const Page& page);

std::string CollectionHref(const ApiRequest& req);

ApiResponse ZoneNotFound(const std::string& zone_id);

}  // namespace sandbox
