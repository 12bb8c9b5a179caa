// Instances and resource groups, through the resource controller and the
// resource manager.
#include <set>

#include "core/request_builder.h"
#include "core/url.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/api/service_plans.h"

namespace plugin::api {

namespace rc = resourcecontrollerv2;

namespace {

// The error for a followed page that was answered but could not be read as a JSON object.
constexpr const char* kProcessingError = "an error occurred while processing the operation response";

// Through the record's JSON form, so fields meet by their JSON names: the
// model's form (the cache's) differs from the service's in names and kinds.
common::Result<models::Instance> ToInstance(const rc::ResourceInstance& record) {
    // core::json::Write renders the record as JSON and FromJson reads the model from it; a record
    // FromJson rejects fails the whole listing.
    return models::Instance::FromJson(nlohmann::json(core::json::Write(record)));
}

// The query parameters of a next_url, which may be relative.
common::Result<core::QueryValues> NextPageQuery(const std::string& nextURL) {
    // Any control character, below 0x20 or DEL, rejects the URL with a parse error quoting it.
    for (char c : nextURL) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            return common::Error("parse \"" + nextURL + "\": net/url: invalid control character in URL");
        }
    }
    // The fragment is dropped before the query is looked for, so "?a=1#x?b=2" yields only a=1.
    std::string rest = nextURL.substr(0, nextURL.find('#'));
    auto qmark = rest.find('?');
    // Without a '?' the next page is asked for with an empty query.
    if (qmark == std::string::npos) return core::QueryValues{};
    return core::ParseQuery(rest.substr(qmark + 1));
}

}  // namespace

common::Status PelnarClient::listEnvInstance(const std::string& resourceID, std::vector<rc::ResourceInstance>& out) {
    rc::ListResourceInstancesOptions options;
    options.ResourceID = resourceID;
    options.Type = "service_instance";
    auto first = RcClient.ListResourceInstances(&options);
    if (first.Err) return first.Err;
    // A success without a result counts as an empty page, which has no next_url, so the loop ends
    // at once.
    rc::ResourceInstancesList page = first.Result ? std::move(*first.Result) : rc::ResourceInstancesList{};

    // A server that hands back an empty or an already followed next_url
    // would otherwise make this loop forever.
    std::set<std::string> followed;
    for (;;) {
        if (page.Resources) {
            for (auto& r : *page.Resources) out.push_back(std::move(r));
        }
        // Stops at a missing or empty next_url or at one seen before, whose insert returns false;
        // pages naming "?start=2" twice give two requests.
        if (!page.NextURL || page.NextURL->empty() || !followed.insert(*page.NextURL).second) break;

        // A malformed next_url fails the listing, unlike a failed page which ends it quietly.
        auto query = NextPageQuery(*page.NextURL);
        if (!query) return query.error();
        // Only the query of next_url is used: the request stays on the
        // resource controller's own URL whatever host next_url names.
        core::RequestBuilder builder(core::kGet);
        // A failure to build the URL on the service's base returns its status.
        if (auto st = builder.ResolveRequestURL(RcClient.GetServiceURL(), rc::kResourceInstancesPath, {})) return st;
        // The first request's resource_id and type are not carried over; next_url's query replaces
        // them wholly.
        builder.Query = std::move(*query);
        auto request = builder.Build();
        if (!request) return request.error();

        // Sent through the client's own service, so, as the tests show, the Authorization header
        // is added as for the first page.
        core::SendResult sent = RcClient.Service.Request(std::move(*request), core::ResultTarget::kText);
        const bool answered = sent.Response && sent.Response->StatusCode >= 200 && sent.Response->StatusCode <= 299;
        // A failed page ends the listing quietly with what was gathered.
        if (sent.Err && !answered) break;
        // A 2xx whose body is not a JSON object (HTML, an array, truncated text) fails the whole
        // listing instead of returning what was gathered.
        if (sent.Err || !sent.Response->Result || !sent.Response->Result->is_object()) {
            return common::Error(kProcessingError);
        }
        rc::ResourceInstancesList next;
        // The page is read in the API dialect; a decode failure returns its status.
        if (auto st = core::json::Read(*sent.Response->Result, next, core::json::Dialect::kApi)) return st;
        page = std::move(next);
    }
    return common::Ok();
}

common::Result<models::Instances> PelnarClient::ListInstances() {
    std::vector<std::string> offerings;
    // Test environments list the dev offering, then staging; otherwise only prod is listed, and
    // records are gathered in that order.
    if (IsTestEnvironment()) {
        offerings = {ServiceIDs().at(ENV_DEV), ServiceIDs().at(ENV_STAGING)};
    } else {
        offerings = {ServiceIDs().at(ENV_PROD)};
    }
    std::vector<rc::ResourceInstance> records;
    for (const auto& id : offerings) {
        // The first offering that fails returns at once, so later offerings are not asked for.
        if (auto st = listEnvInstance(id, records)) return *st;
    }
    models::Instances instances;
    instances.Items.reserve(records.size());
    // Conversion happens only after every page is gathered, so one bad record fails the whole
    // call.
    for (const auto& record : records) {
        auto instance = ToInstance(record);
        if (!instance) return instance.error();
        instances.Items.push_back(std::move(*instance));
    }
    return instances;
}

std::function<common::Result<std::vector<models::Instance>>()> PelnarClient::InstanceLister() {
    // The function captures this, so the client must outlive it; each call lists all instances
    // anew.
    return [this]() -> common::Result<std::vector<models::Instance>> {
        auto listed = ListInstances();
        if (!listed) return listed.error();
        return std::move(listed->Items);
    };
}

common::Result<models::Instance> PelnarClient::CreateInstance(const std::string& name, const std::string& planID,
                                                              const std::string& resourceGroupID,
                                                              const std::string& target) {
    rc::CreateResourceInstanceOptions options;
    options.Name = name;
    options.Target = target;
    options.ResourceGroup = resourceGroupID;
    options.ResourcePlanID = planID;
    auto created = RcClient.CreateResourceInstance(&options);
    if (created.Err) return *created.Err;
    // A reply without a body converts an empty record.
    return ToInstance(created.Result ? *created.Result : rc::ResourceInstance{});
}

common::Result<models::Instance> PelnarClient::UpdateInstance(const std::string& instanceID, const std::string& name,
                                                              const std::string& planID) {
    rc::UpdateResourceInstanceOptions options;
    options.ID = instanceID;
    // An empty name or plan id leaves that option unset, so it is left out of the PATCH body; with
    // both empty the body is {}.
    if (!name.empty()) options.Name = name;
    if (!planID.empty()) options.ResourcePlanID = planID;
    auto updated = RcClient.UpdateResourceInstance(&options);
    if (updated.Err) return *updated.Err;
    return ToInstance(updated.Result ? *updated.Result : rc::ResourceInstance{});
}

common::Status PelnarClient::DeleteInstance(const std::string& instanceID) {
    rc::DeleteResourceInstanceOptions options;
    options.ID = instanceID;
    // An empty status means the instance was deleted.
    return RcClient.DeleteResourceInstance(&options).Err;
}

common::Result<resourcemanagerv2::ResourceGroupList> PelnarClient::ListResourceGroups(const std::string& accountID) {
    resourcemanagerv2::ListResourceGroupsOptions options;
    options.AccountID = accountID;
    auto listed = RmClient.ListResourceGroups(&options);
    if (listed.Err) return *listed.Err;
    // A success without a result gives an empty group list.
    return listed.Result ? std::move(*listed.Result) : resourcemanagerv2::ResourceGroupList{};
}

}  // namespace plugin::api
