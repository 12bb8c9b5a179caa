#include "zuzavazv1/options.h"

#include <strings.h>

#include "core/json_text.h"
#include "core/unmarshal.h"

namespace zuzavazv1 {
namespace {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Which members of a JSON object to take, and the members of nested
// records (objects, or lists of objects).
struct Schema {
    std::vector<std::pair<const char*, const Schema*>> members;
};

const Schema kHeaderSchema{{{"name", nullptr}, {"value", nullptr}}};
const Schema kOriginSchema{{{"name", nullptr}, {"description", nullptr}, {"address", nullptr}, {"enabled", nullptr}}};
const Schema kAzPoolsSchema{{{"availability_zone", nullptr}, {"pools", nullptr}}};

// A copy holding each member of the schema under its exact name, found by
// exact name first, else ignoring case.
nlohmann::json Canonical(const nlohmann::json& v, const Schema& schema) {
    if (!v.is_object()) return v;
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, nested] : schema.members) {
        auto it = v.find(name);
        if (it == v.end()) {
            for (auto m = v.begin(); m != v.end(); ++m) {
                if (::strcasecmp(m.key().c_str(), name) == 0) {
                    it = m;
                    break;
                }
            }
        }
        if (it == v.end()) continue;
        if (nested && it->is_array()) {
            nlohmann::json arr = nlohmann::json::array();
            for (const auto& e : *it) arr.push_back(Canonical(e, *nested));
            out[name] = std::move(arr);
        } else if (nested) {
            out[name] = Canonical(*it, *nested);
        } else {
            out[name] = *it;
        }
    }
    return out;
}

template <class V>
void Put(nlohmann::ordered_json& j, const char* name, const std::optional<V>& value) {
    if (value) j[name] = *value;
}

nlohmann::ordered_json HeaderJson(const HealthcheckHeader& h) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["name"] = h.Name ? nlohmann::ordered_json(*h.Name) : nlohmann::ordered_json(nullptr);
    j["value"] = h.Value ? nlohmann::ordered_json(*h.Value) : nlohmann::ordered_json(nullptr);
    return j;
}

nlohmann::ordered_json OriginJson(const OriginInput& o) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    Put(j, "name", o.Name);
    Put(j, "description", o.Description);
    Put(j, "address", o.Address);
    Put(j, "enabled", o.Enabled);
    return j;
}

nlohmann::ordered_json AzPoolsJson(const LoadBalancerAzPoolsItem& a) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    Put(j, "availability_zone", a.AvailabilityZone);
    if (a.Pools && !a.Pools->empty()) j["pools"] = *a.Pools;
    return j;
}

template <class R, class F>
void PutList(nlohmann::ordered_json& j, const char* name, const std::optional<std::vector<R>>& list, F write) {
    if (!list) return;
    nlohmann::ordered_json arr = nlohmann::ordered_json::array();
    for (const auto& r : *list) arr.push_back(write(r));
    j[name] = std::move(arr);
}

#define QM_READ(name, field) \
    if (auto st_ = core::UnmarshalPrimitive(c, name, out.field)) return st_
#define QM_MODEL(name, field, reader, type) \
    if (auto st_ = core::UnmarshalModel(c, name, out.field, reader, type)) return st_

}  // namespace

nlohmann::ordered_json RdataToJson(const ResourceRecordInputRdataIntf& rdata) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    std::visit(Overloaded{
                   [&](const ResourceRecordInputRdataRdataARecord& r) { j["ip"] = r.Ip; },
                   [&](const ResourceRecordInputRdataRdataAaaaRecord& r) { j["ip"] = r.Ip; },
                   [&](const ResourceRecordInputRdataRdataCnameRecord& r) { j["cname"] = r.Cname; },
                   [&](const ResourceRecordInputRdataRdataMxRecord& r) {
                       j["exchange"] = r.Exchange;
                       j["preference"] = r.Preference;
                   },
                   [&](const ResourceRecordInputRdataRdataSrvRecord& r) {
                       j["port"] = r.Port;
                       j["priority"] = r.Priority;
                       j["target"] = r.Target;
                       j["weight"] = r.Weight;
                   },
                   [&](const ResourceRecordInputRdataRdataTxtRecord& r) { j["text"] = r.Text; },
                   [&](const ResourceRecordInputRdataRdataPtrRecord& r) { j["ptrdname"] = r.Ptrdname; },
               },
               rdata);
    return j;
}

common::Status ReadMonitorInput(const nlohmann::json& j, MonitorInput& out) {
    if (auto st = core::RequireObject(j)) return st;
    static const Schema schema{{{"name", nullptr}, {"description", nullptr}, {"type", nullptr}, {"port", nullptr},
                                {"interval", nullptr}, {"retries", nullptr}, {"timeout", nullptr},
                                {"method", nullptr}, {"path", nullptr}, {"headers", &kHeaderSchema},
                                {"allow_insecure", nullptr}, {"expected_codes", nullptr},
                                {"expected_body", nullptr}}};
    const nlohmann::json c = Canonical(j, schema);
    QM_READ("name", Name);
    QM_READ("description", Description);
    QM_READ("type", Type);
    QM_READ("port", Port);
    QM_READ("interval", Interval);
    QM_READ("retries", Retries);
    QM_READ("timeout", Timeout);
    QM_READ("method", Method);
    QM_READ("path", Path);
    QM_MODEL("headers", HealthcheckHeaders, UnmarshalHealthcheckHeader, "HealthcheckHeader");
    QM_READ("allow_insecure", AllowInsecure);
    QM_READ("expected_codes", ExpectedCodes);
    QM_READ("expected_body", ExpectedBody);
    return common::Ok();
}

common::Status ReadPoolInput(const nlohmann::json& j, PoolInput& out) {
    if (auto st = core::RequireObject(j)) return st;
    static const Schema schema{{{"name", nullptr}, {"description", nullptr}, {"enabled", nullptr},
                                {"healthy_origins_threshold", nullptr}, {"origins", &kOriginSchema},
                                {"monitor", nullptr}, {"notification_channel", nullptr},
                                {"healthcheck_region", nullptr}, {"healthcheck_subnets", nullptr}}};
    const nlohmann::json c = Canonical(j, schema);
    QM_READ("name", Name);
    QM_READ("description", Description);
    QM_READ("enabled", Enabled);
    QM_READ("healthy_origins_threshold", HealthyOriginsThreshold);
    QM_MODEL("origins", Origins, UnmarshalOriginInput, "OriginInput");
    QM_READ("monitor", Monitor);
    QM_READ("notification_channel", NotificationChannel);
    QM_READ("healthcheck_region", HealthcheckRegion);
    QM_READ("healthcheck_subnets", HealthcheckSubnets);
    return common::Ok();
}

common::Status ReadLoadBalancerInput(const nlohmann::json& j, LoadBalancerInput& out) {
    if (auto st = core::RequireObject(j)) return st;
    static const Schema schema{{{"name", nullptr}, {"description", nullptr}, {"enabled", nullptr}, {"ttl", nullptr},
                                {"fallback_pool", nullptr}, {"default_pools", nullptr},
                                {"az_pools", &kAzPoolsSchema}}};
    const nlohmann::json c = Canonical(j, schema);
    QM_READ("name", Name);
    QM_READ("description", Description);
    QM_READ("enabled", Enabled);
    QM_READ("ttl", TTL);
    QM_READ("fallback_pool", FallbackPool);
    QM_READ("default_pools", DefaultPools);
    QM_MODEL("az_pools", AzPools, UnmarshalLoadBalancerAzPoolsItem, "LoadBalancerAzPoolsItem");
    return common::Ok();
}

nlohmann::ordered_json BodyOf(const MonitorInput& in) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    Put(j, "name", in.Name);
    Put(j, "description", in.Description);
    Put(j, "type", in.Type);
    Put(j, "port", in.Port);
    Put(j, "interval", in.Interval);
    Put(j, "retries", in.Retries);
    Put(j, "timeout", in.Timeout);
    Put(j, "method", in.Method);
    Put(j, "path", in.Path);
    PutList(j, "headers", in.HealthcheckHeaders, HeaderJson);
    Put(j, "allow_insecure", in.AllowInsecure);
    Put(j, "expected_codes", in.ExpectedCodes);
    Put(j, "expected_body", in.ExpectedBody);
    return core::SortTopLevelKeys(j);
}

nlohmann::ordered_json BodyOf(const PoolInput& in) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    Put(j, "name", in.Name);
    Put(j, "description", in.Description);
    Put(j, "enabled", in.Enabled);
    Put(j, "healthy_origins_threshold", in.HealthyOriginsThreshold);
    PutList(j, "origins", in.Origins, OriginJson);
    Put(j, "monitor", in.Monitor);
    Put(j, "notification_channel", in.NotificationChannel);
    Put(j, "healthcheck_region", in.HealthcheckRegion);
    Put(j, "healthcheck_subnets", in.HealthcheckSubnets);
    return core::SortTopLevelKeys(j);
}

nlohmann::ordered_json BodyOf(const LoadBalancerInput& in) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    Put(j, "name", in.Name);
    Put(j, "description", in.Description);
    Put(j, "enabled", in.Enabled);
    Put(j, "ttl", in.TTL);
    Put(j, "fallback_pool", in.FallbackPool);
    Put(j, "default_pools", in.DefaultPools);
    PutList(j, "az_pools", in.AzPools, AzPoolsJson);
    return core::SortTopLevelKeys(j);
}

}  // namespace zuzavazv1
