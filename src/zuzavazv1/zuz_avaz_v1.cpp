/*
 * Implements the client's operations on zones, resource records, permitted networks, monitors,
 * pools and load balancers, each following one sequence. A null options pointer becomes a nil
 * error, and the path identifiers are checked to be non-empty. An OperationCall is then built from
 * a method, a path template, path parameters and headers. Paging query items or a JSON body are
 * added, and the call is handed to the base service. Calls that expect a record decode it through
 * InvokeForRecord, while most deletes use InvokeNoRecord with Accept off. Every operation is const
 * and reads only the Service built by New.
 */
#include "zuzavazv1/zuz_avaz_v1.h"

#include <initializer_list>
#include <utility>

#include "core/json_text.h"
#include "core/operation.h"
#include "core/request_builder.h"
#include "core/messages.h"
#include "core/validation.h"

namespace zuzavazv1 {
namespace {

using Ids = std::initializer_list<std::pair<const char*, const std::string*>>;

// Steps shared by every operation: the options must be present and every
// path identifier non-empty, before anything is built.
template <class O>
common::Status Precheck(const O* options, const char* name, const char* type, Ids ids) {
    (void)options;  // present: checked by the caller before the identifiers are taken
    // The validator is named after the options type, for example "GetDnszoneOptions", so its
    // messages say which options type was incomplete.
    core::Validation v(type);
    // Each pair holds a member name and a pointer into the caller's options, so an empty DnszoneID
    // is reported under "DnszoneID". The pointers stay valid because the options outlive this
    // call.
    for (const auto& [field, value] : ids) v.RequiredNotEmpty(field, *value);
    // The status is tagged with the lower-camel options name. Callers treat a status that tests
    // true as a failure and return it as the operation's error, before any request is built.
    return v.Result(name);
}

// Builds the error returned when an operation gets a null options pointer, naming the parameter,
// for example "listPoolsOptions".
common::Error Nil(const char* name) { return core::NilError(name); }

// Assembles the request description shared by every operation. It takes the method, a path
// template, the values for its placeholders, caller and SDK headers, and whether a response body
// is wanted. The options are passed as their RequestExtras part.
core::OperationCall Start(const RequestExtras& extras, const char* method, const char* path, Ids params,
                          bool accept) {
    core::OperationCall call;
    call.Method = method;
    call.Path = path;
    // Keys must match the brace placeholders in the path template, for example "dnszone_id" for
    // "{dnszone_id}". Values are copied, so the call does not depend on the options afterwards.
    for (const auto& [name, value] : params) call.PathParams[name] = *value;
    // Caller headers and SDK headers are kept in separate fields of the call rather than merged
    // here.
    call.ExtraHeaders = extras.Headers;
    call.SdkHeaders = GetSdkHeaders();
    // True for calls whose response is decoded into a record; the delete operations pass false and
    // pair it with InvokeNoRecord.
    call.Accept = accept;
    // The correlation header is added only when XCorrelationID is set. It goes into LateHeaders,
    // apart from the caller's ExtraHeaders.
    if (extras.XCorrelationID) call.LateHeaders.emplace_back("X-Correlation-ID", *extras.XCorrelationID);
    return call;
}

// Adds paging query items only for values that are set, offset before limit. For offset 0 and
// limit 50 it appends ("offset","0") then ("limit","50"), and a set zero is still sent.
void AddPaging(core::OperationCall& call, const OptInt& offset, const OptInt& limit) {
    if (offset) call.Query.emplace_back("offset", std::to_string(*offset));
    if (limit) call.Query.emplace_back("limit", std::to_string(*limit));
}

// Wraps an error in an Outcome whose other members keep their default values. This is the single
// way the operations report a failure found before a request is made.
template <class T>
Outcome<T> Failed(common::Error e) {
    Outcome<T> out;
    out.Err = std::move(e);
    return out;
}

// Path templates for each resource. The brace names are the keys the operations pass to Start. For
// example, kRecord needs instance_id, dnszone_id and record_id.
constexpr const char* kZones = "/instances/{instance_id}/dnszones";
constexpr const char* kZone = "/instances/{instance_id}/dnszones/{dnszone_id}";
constexpr const char* kRecords = "/instances/{instance_id}/dnszones/{dnszone_id}/resource_records";
constexpr const char* kRecord = "/instances/{instance_id}/dnszones/{dnszone_id}/resource_records/{record_id}";
constexpr const char* kNetworks = "/instances/{instance_id}/dnszones/{dnszone_id}/permitted_networks";
constexpr const char* kNetwork =
    "/instances/{instance_id}/dnszones/{dnszone_id}/permitted_networks/{permitted_network_id}";
constexpr const char* kMonitors = "/instances/{instance_id}/monitors";
constexpr const char* kMonitor = "/instances/{instance_id}/monitors/{monitor_id}";
constexpr const char* kPools = "/instances/{instance_id}/pools";
constexpr const char* kPool = "/instances/{instance_id}/pools/{pool_id}";
constexpr const char* kLoadBalancers = "/instances/{instance_id}/dnszones/{dnszone_id}/load_balancers";
constexpr const char* kLoadBalancer = "/instances/{instance_id}/dnszones/{dnszone_id}/load_balancers/{lb_id}";

}  // namespace

// Returns one header, User-Agent, formed as the SDK name, a slash, kSdkVersion, a space and
// core::SystemInfo(). Start copies it into every call.
transport::Headers GetSdkHeaders() {
    return {{"User-Agent", std::string("zuzavaz-dns-sdk/") + kSdkVersion + " " + core::SystemInfo()}};
}

// Creates the client on the default service URL with the caller's authenticator. A non-empty
// options.URL replaces that URL; an empty one keeps the default.
common::Result<ZuzAvazV1> ZuzAvazV1::New(ZuzAvazV1Options options, transport::RoundTripper& client) {
    auto service = core::BaseService::New(core::ServiceOptions{kDefaultServiceURL, options.Authenticator}, client);
    // A failure to create the base service is returned as is, and no client is made.
    if (!service) return service.error();
    if (!options.URL.empty()) {
        // SetServiceURL yields a value only on failure. That value is returned, so a rejected URL
        // leaves no half-configured client.
        if (auto st = service->SetServiceURL(options.URL)) return *st;
    }
    // The client takes ownership of the base service by move. Every later operation sends its
    // calls through this Service member.
    return ZuzAvazV1(std::move(*service));
}

// ---- zones ----

Outcome<ListDnszones> ZuzAvazV1::ListDnszones(const ListDnszonesOptions* o) const {
    // The type name is qualified with ::zuzavazv1 because, inside this member function, the plain
    // name ListDnszones refers to the member function itself.
    if (!o) return Failed<::zuzavazv1::ListDnszones>(Nil("listDnszonesOptions"));
    if (auto st = Precheck(o, "listDnszonesOptions", "ListDnszonesOptions", {{"InstanceID", &o->InstanceID}}))
        return Failed<::zuzavazv1::ListDnszones>(*st);
    // *o is passed as the RequestExtras part of the options, so its headers and correlation id
    // reach the call.
    auto call = Start(*o, core::kGet, kZones, {{"instance_id", &o->InstanceID}}, true);
    AddPaging(call, o->Offset, o->Limit);
    // Sends the call through the base service and decodes the response into the list type; request
    // and decoding errors come back in the Outcome.
    return core::InvokeForRecord<::zuzavazv1::ListDnszones>(Service, call);
}

Outcome<Dnszone> ZuzAvazV1::CreateDnszone(const CreateDnszoneOptions* o) const {
    if (!o) return Failed<Dnszone>(Nil("createDnszoneOptions"));
    if (auto st = Precheck(o, "createDnszoneOptions", "CreateDnszoneOptions", {{"InstanceID", &o->InstanceID}}))
        return Failed<Dnszone>(*st);
    auto call = Start(*o, core::kPost, kZones, {{"instance_id", &o->InstanceID}}, true);
    // The whole options object is written as the body. Which of its members appear is decided by
    // json::Write for CreateDnszoneOptions.
    call.Body = core::json::Write(*o);
    return core::InvokeForRecord<Dnszone>(Service, call);
}

Outcome<Dnszone> ZuzAvazV1::GetDnszone(const GetDnszoneOptions* o) const {
    if (!o) return Failed<Dnszone>(Nil("getDnszoneOptions"));
    if (auto st = Precheck(o, "getDnszoneOptions", "GetDnszoneOptions",
                           {{"InstanceID", &o->InstanceID}, {"DnszoneID", &o->DnszoneID}}))
        return Failed<Dnszone>(*st);
    // Both identifiers were checked non-empty above, so both placeholders in kZone get a value.
    auto call = Start(*o, core::kGet, kZone, {{"instance_id", &o->InstanceID}, {"dnszone_id", &o->DnszoneID}}, true);
    return core::InvokeForRecord<Dnszone>(Service, call);
}

Outcome<Dnszone> ZuzAvazV1::UpdateDnszone(const UpdateDnszoneOptions* o) const {
    if (!o) return Failed<Dnszone>(Nil("updateDnszoneOptions"));
    if (auto st = Precheck(o, "updateDnszoneOptions", "UpdateDnszoneOptions",
                           {{"InstanceID", &o->InstanceID}, {"DnszoneID", &o->DnszoneID}}))
        return Failed<Dnszone>(*st);
    // Zones are updated with PATCH, while records, monitors, pools and load balancers use PUT.
    auto call =
        Start(*o, core::kPatch, kZone, {{"instance_id", &o->InstanceID}, {"dnszone_id", &o->DnszoneID}}, true);
    call.Body = core::json::Write(*o);
    return core::InvokeForRecord<Dnszone>(Service, call);
}

Outcome<Nothing> ZuzAvazV1::DeleteDnszone(const DeleteDnszoneOptions* o) const {
    if (!o) return Failed<Nothing>(Nil("deleteDnszoneOptions"));
    if (auto st = Precheck(o, "deleteDnszoneOptions", "DeleteDnszoneOptions",
                           {{"InstanceID", &o->InstanceID}, {"DnszoneID", &o->DnszoneID}}))
        return Failed<Nothing>(*st);
    // Accept is false here because the response body is not read.
    auto call =
        Start(*o, core::kDelete, kZone, {{"instance_id", &o->InstanceID}, {"dnszone_id", &o->DnszoneID}}, false);
    // Returns an Outcome<Nothing>, which carries only success or an error.
    return core::InvokeNoRecord(Service, call);
}

// ---- resource records ----


Outcome<ListResourceRecords> ZuzAvazV1::ListResourceRecords(const ListResourceRecordsOptions* o) const {
    if (!o) return Failed<::zuzavazv1::ListResourceRecords>(Nil("listResourceRecordsOptions"));
    if (auto st = Precheck(o, "listResourceRecordsOptions", "ListResourceRecordsOptions",
                           {{"InstanceID", &o->InstanceID}, {"DnszoneID", &o->DnszoneID}}))
        return Failed<::zuzavazv1::ListResourceRecords>(*st);
    auto call =
        Start(*o, core::kGet, kRecords, {{"instance_id", &o->InstanceID}, {"dnszone_id", &o->DnszoneID}}, true);
    // Offset and limit become query items only when set; otherwise the service's own paging
    // defaults apply.
    AddPaging(call, o->Offset, o->Limit);
    return core::InvokeForRecord<::zuzavazv1::ListResourceRecords>(Service, call);
}

Outcome<ResourceRecord> ZuzAvazV1::CreateResourceRecord(const CreateResourceRecordOptions* o) const {
    if (!o) return Failed<ResourceRecord>(Nil("createResourceRecordOptions"));
    if (auto st = Precheck(o, "createResourceRecordOptions", "CreateResourceRecordOptions",
                           {{"InstanceID", &o->InstanceID}, {"DnszoneID", &o->DnszoneID}}))
        return Failed<ResourceRecord>(*st);
    // Created records go to the collection path kRecords, and reading one uses kRecord with the
    // extra record_id.
    auto call =
        Start(*o, core::kPost, kRecords, {{"instance_id", &o->InstanceID}, {"dnszone_id", &o->DnszoneID}}, true);
    call.Body = core::json::Write(*o);
    return core::InvokeForRecord<ResourceRecord>(Service, call);
}

Outcome<ResourceRecord> ZuzAvazV1::GetResourceRecord(const GetResourceRecordOptions* o) const {
    if (!o) return Failed<ResourceRecord>(Nil("getResourceRecordOptions"));
    if (auto st = Precheck(o, "getResourceRecordOptions", "GetResourceRecordOptions",
                           {{"InstanceID", &o->InstanceID}, {"DnszoneID", &o->DnszoneID}, {"RecordID", &o->RecordID}}))
        return Failed<ResourceRecord>(*st);
    // All three identifiers must be non-empty; the check above rejects the call before the record
    // path is filled in.
    auto call = Start(*o, core::kGet, kRecord,
                      {{"instance_id", &o->InstanceID}, {"dnszone_id", &o->DnszoneID}, {"record_id", &o->RecordID}},
                      true);
    return core::InvokeForRecord<ResourceRecord>(Service, call);
}

Outcome<ResourceRecord> ZuzAvazV1::UpdateResourceRecord(const UpdateResourceRecordOptions* o) const {
    if (!o) return Failed<ResourceRecord>(Nil("updateResourceRecordOptions"));
    if (auto st = Precheck(o, "updateResourceRecordOptions", "UpdateResourceRecordOptions",
                           {{"InstanceID", &o->InstanceID}, {"DnszoneID", &o->DnszoneID}, {"RecordID", &o->RecordID}}))
        return Failed<ResourceRecord>(*st);
    auto call = Start(*o, core::kPut, kRecord,
                      {{"instance_id", &o->InstanceID}, {"dnszone_id", &o->DnszoneID}, {"record_id", &o->RecordID}},
                      true);
    // The full update options are serialized, so the body's members are decided by json::Write for
    // UpdateResourceRecordOptions.
    call.Body = core::json::Write(*o);
    return core::InvokeForRecord<ResourceRecord>(Service, call);
}

Outcome<Nothing> ZuzAvazV1::DeleteResourceRecord(const DeleteResourceRecordOptions* o) const {
    if (!o) return Failed<Nothing>(Nil("deleteResourceRecordOptions"));
    if (auto st = Precheck(o, "deleteResourceRecordOptions", "DeleteResourceRecordOptions",
                           {{"InstanceID", &o->InstanceID}, {"DnszoneID", &o->DnszoneID}, {"RecordID", &o->RecordID}}))
        return Failed<Nothing>(*st);
    auto call = Start(*o, core::kDelete, kRecord,
                      {{"instance_id", &o->InstanceID}, {"dnszone_id", &o->DnszoneID}, {"record_id", &o->RecordID}},
                      false);
    // A record delete decodes nothing and yields Outcome<Nothing> on success.
    return core::InvokeNoRecord(Service, call);
}

// ---- permitted networks ----

Outcome<ListPermittedNetworks> ZuzAvazV1::ListPermittedNetworks(const ListPermittedNetworksOptions* o) const {
    if (!o) return Failed<::zuzavazv1::ListPermittedNetworks>(Nil("listPermittedNetworksOptions"));
    if (auto st = Precheck(o, "listPermittedNetworksOptions", "ListPermittedNetworksOptions",
                           {{"InstanceID", &o->InstanceID}, {"DnszoneID", &o->DnszoneID}}))
        return Failed<::zuzavazv1::ListPermittedNetworks>(*st);
    auto call =
        Start(*o, core::kGet, kNetworks, {{"instance_id", &o->InstanceID}, {"dnszone_id", &o->DnszoneID}}, true);
    // Permitted networks are paged the same way as zones and records.
    AddPaging(call, o->Offset, o->Limit);
    return core::InvokeForRecord<::zuzavazv1::ListPermittedNetworks>(Service, call);
}

Outcome<PermittedNetwork> ZuzAvazV1::CreatePermittedNetwork(const CreatePermittedNetworkOptions* o) const {
    if (!o) return Failed<PermittedNetwork>(Nil("createPermittedNetworkOptions"));
    if (auto st = Precheck(o, "createPermittedNetworkOptions", "CreatePermittedNetworkOptions",
                           {{"InstanceID", &o->InstanceID}, {"DnszoneID", &o->DnszoneID}}))
        return Failed<PermittedNetwork>(*st);
    auto call =
        Start(*o, core::kPost, kNetworks, {{"instance_id", &o->InstanceID}, {"dnszone_id", &o->DnszoneID}}, true);
    call.Body = core::json::Write(*o);
    return core::InvokeForRecord<PermittedNetwork>(Service, call);
}

Outcome<PermittedNetwork> ZuzAvazV1::GetPermittedNetwork(const GetPermittedNetworkOptions* o) const {
    if (!o) return Failed<PermittedNetwork>(Nil("getPermittedNetworkOptions"));
    if (auto st = Precheck(o, "getPermittedNetworkOptions", "GetPermittedNetworkOptions",
                           {{"InstanceID", &o->InstanceID},
                            {"DnszoneID", &o->DnszoneID},
                            {"PermittedNetworkID", &o->PermittedNetworkID}}))
        return Failed<PermittedNetwork>(*st);
    auto call = Start(*o, core::kGet, kNetwork,
                      {{"instance_id", &o->InstanceID},
                       {"dnszone_id", &o->DnszoneID},
                       {"permitted_network_id", &o->PermittedNetworkID}},
                      true);
    return core::InvokeForRecord<PermittedNetwork>(Service, call);
}

Outcome<PermittedNetwork> ZuzAvazV1::DeletePermittedNetwork(const DeletePermittedNetworkOptions* o) const {
    // Unlike the other deletes, this one returns Outcome<PermittedNetwork>.
    if (!o) return Failed<PermittedNetwork>(Nil("deletePermittedNetworkOptions"));
    if (auto st = Precheck(o, "deletePermittedNetworkOptions", "DeletePermittedNetworkOptions",
                           {{"InstanceID", &o->InstanceID},
                            {"DnszoneID", &o->DnszoneID},
                            {"PermittedNetworkID", &o->PermittedNetworkID}}))
        return Failed<PermittedNetwork>(*st);
    // Accept is true here, unlike the other delete calls, because the response is decoded into a
    // PermittedNetwork.
    auto call = Start(*o, core::kDelete, kNetwork,
                      {{"instance_id", &o->InstanceID},
                       {"dnszone_id", &o->DnszoneID},
                       {"permitted_network_id", &o->PermittedNetworkID}},
                      true);
    // Decodes the delete response as a record through InvokeForRecord instead of InvokeNoRecord.
    return core::InvokeForRecord<PermittedNetwork>(Service, call);
}

// ---- monitors ----

Outcome<ListMonitors> ZuzAvazV1::ListMonitors(const ListMonitorsOptions* o) const {
    if (!o) return Failed<::zuzavazv1::ListMonitors>(Nil("listMonitorsOptions"));
    if (auto st = Precheck(o, "listMonitorsOptions", "ListMonitorsOptions", {{"InstanceID", &o->InstanceID}}))
        return Failed<::zuzavazv1::ListMonitors>(*st);
    auto call = Start(*o, core::kGet, kMonitors, {{"instance_id", &o->InstanceID}}, true);
    AddPaging(call, o->Offset, o->Limit);
    return core::InvokeForRecord<::zuzavazv1::ListMonitors>(Service, call);
}

Outcome<Monitor> ZuzAvazV1::CreateMonitor(const CreateMonitorOptions* o) const {
    if (!o) return Failed<Monitor>(Nil("createMonitorOptions"));
    if (auto st = Precheck(o, "createMonitorOptions", "CreateMonitorOptions", {{"InstanceID", &o->InstanceID}}))
        return Failed<Monitor>(*st);
    auto call = Start(*o, core::kPost, kMonitors, {{"instance_id", &o->InstanceID}}, true);
    // Serializes the options through their MonitorInput view. The JSON body therefore holds only
    // what json::Write writes for MonitorInput, not the path identifiers or extras.
    call.Body = core::json::Write(static_cast<const MonitorInput&>(*o));
    return core::InvokeForRecord<Monitor>(Service, call);
}

Outcome<Monitor> ZuzAvazV1::GetMonitor(const GetMonitorOptions* o) const {
    if (!o) return Failed<Monitor>(Nil("getMonitorOptions"));
    if (auto st = Precheck(o, "getMonitorOptions", "GetMonitorOptions",
                           {{"InstanceID", &o->InstanceID}, {"MonitorID", &o->MonitorID}}))
        return Failed<Monitor>(*st);
    auto call =
        Start(*o, core::kGet, kMonitor, {{"instance_id", &o->InstanceID}, {"monitor_id", &o->MonitorID}}, true);
    // A read has no body; the monitor is chosen by the two path placeholders alone.
    return core::InvokeForRecord<Monitor>(Service, call);
}

Outcome<Monitor> ZuzAvazV1::UpdateMonitor(const UpdateMonitorOptions* o) const {
    if (!o) return Failed<Monitor>(Nil("updateMonitorOptions"));
    if (auto st = Precheck(o, "updateMonitorOptions", "UpdateMonitorOptions",
                           {{"InstanceID", &o->InstanceID}, {"MonitorID", &o->MonitorID}}))
        return Failed<Monitor>(*st);
    auto call =
        Start(*o, core::kPut, kMonitor, {{"instance_id", &o->InstanceID}, {"monitor_id", &o->MonitorID}}, true);
    // Update sends the same MonitorInput view as create, so the two bodies have the same shape.
    call.Body = core::json::Write(static_cast<const MonitorInput&>(*o));
    return core::InvokeForRecord<Monitor>(Service, call);
}

Outcome<Nothing> ZuzAvazV1::DeleteMonitor(const DeleteMonitorOptions* o) const {
    if (!o) return Failed<Nothing>(Nil("deleteMonitorOptions"));
    if (auto st = Precheck(o, "deleteMonitorOptions", "DeleteMonitorOptions",
                           {{"InstanceID", &o->InstanceID}, {"MonitorID", &o->MonitorID}}))
        return Failed<Nothing>(*st);
    auto call =
        Start(*o, core::kDelete, kMonitor, {{"instance_id", &o->InstanceID}, {"monitor_id", &o->MonitorID}}, false);
    // Accept is false; success carries no monitor.
    return core::InvokeNoRecord(Service, call);
}

// ---- pools ----

Outcome<ListPools> ZuzAvazV1::ListPools(const ListPoolsOptions* o) const {
    if (!o) return Failed<::zuzavazv1::ListPools>(Nil("listPoolsOptions"));
    if (auto st = Precheck(o, "listPoolsOptions", "ListPoolsOptions", {{"InstanceID", &o->InstanceID}}))
        return Failed<::zuzavazv1::ListPools>(*st);
    auto call = Start(*o, core::kGet, kPools, {{"instance_id", &o->InstanceID}}, true);
    AddPaging(call, o->Offset, o->Limit);
    // Pools are listed per instance only; their paths have no zone identifier.
    return core::InvokeForRecord<::zuzavazv1::ListPools>(Service, call);
}

Outcome<Pool> ZuzAvazV1::CreatePool(const CreatePoolOptions* o) const {
    if (!o) return Failed<Pool>(Nil("createPoolOptions"));
    if (auto st = Precheck(o, "createPoolOptions", "CreatePoolOptions", {{"InstanceID", &o->InstanceID}}))
        return Failed<Pool>(*st);
    auto call = Start(*o, core::kPost, kPools, {{"instance_id", &o->InstanceID}}, true);
    // Only the PoolInput view of the options is written as the body.
    call.Body = core::json::Write(static_cast<const PoolInput&>(*o));
    return core::InvokeForRecord<Pool>(Service, call);
}

Outcome<Pool> ZuzAvazV1::GetPool(const GetPoolOptions* o) const {
    if (!o) return Failed<Pool>(Nil("getPoolOptions"));
    if (auto st = Precheck(o, "getPoolOptions", "GetPoolOptions",
                           {{"InstanceID", &o->InstanceID}, {"PoolID", &o->PoolID}}))
        return Failed<Pool>(*st);
    // Fills kPool's placeholders with the instance and pool identifiers checked above.
    auto call = Start(*o, core::kGet, kPool, {{"instance_id", &o->InstanceID}, {"pool_id", &o->PoolID}}, true);
    return core::InvokeForRecord<Pool>(Service, call);
}

Outcome<Pool> ZuzAvazV1::UpdatePool(const UpdatePoolOptions* o) const {
    if (!o) return Failed<Pool>(Nil("updatePoolOptions"));
    if (auto st = Precheck(o, "updatePoolOptions", "UpdatePoolOptions",
                           {{"InstanceID", &o->InstanceID}, {"PoolID", &o->PoolID}}))
        return Failed<Pool>(*st);
    auto call = Start(*o, core::kPut, kPool, {{"instance_id", &o->InstanceID}, {"pool_id", &o->PoolID}}, true);
    // Update writes the same PoolInput view as create.
    call.Body = core::json::Write(static_cast<const PoolInput&>(*o));
    return core::InvokeForRecord<Pool>(Service, call);
}

Outcome<Nothing> ZuzAvazV1::DeletePool(const DeletePoolOptions* o) const {
    if (!o) return Failed<Nothing>(Nil("deletePoolOptions"));
    if (auto st = Precheck(o, "deletePoolOptions", "DeletePoolOptions",
                           {{"InstanceID", &o->InstanceID}, {"PoolID", &o->PoolID}}))
        return Failed<Nothing>(*st);
    auto call = Start(*o, core::kDelete, kPool, {{"instance_id", &o->InstanceID}, {"pool_id", &o->PoolID}}, false);
    // Returns only success or an error, without reading a body.
    return core::InvokeNoRecord(Service, call);
}

// ---- load balancers ----

Outcome<ListLoadBalancers> ZuzAvazV1::ListLoadBalancers(const ListLoadBalancersOptions* o) const {
    if (!o) return Failed<::zuzavazv1::ListLoadBalancers>(Nil("listLoadBalancersOptions"));
    if (auto st = Precheck(o, "listLoadBalancersOptions", "ListLoadBalancersOptions",
                           {{"InstanceID", &o->InstanceID}, {"DnszoneID", &o->DnszoneID}}))
        return Failed<::zuzavazv1::ListLoadBalancers>(*st);
    // Load balancers sit under a zone, so both instance and zone identifiers are required and
    // filled in.
    auto call = Start(*o, core::kGet, kLoadBalancers,
                      {{"instance_id", &o->InstanceID}, {"dnszone_id", &o->DnszoneID}}, true);
    AddPaging(call, o->Offset, o->Limit);
    return core::InvokeForRecord<::zuzavazv1::ListLoadBalancers>(Service, call);
}

Outcome<LoadBalancer> ZuzAvazV1::CreateLoadBalancer(const CreateLoadBalancerOptions* o) const {
    if (!o) return Failed<LoadBalancer>(Nil("createLoadBalancerOptions"));
    if (auto st = Precheck(o, "createLoadBalancerOptions", "CreateLoadBalancerOptions",
                           {{"InstanceID", &o->InstanceID}, {"DnszoneID", &o->DnszoneID}}))
        return Failed<LoadBalancer>(*st);
    auto call = Start(*o, core::kPost, kLoadBalancers,
                      {{"instance_id", &o->InstanceID}, {"dnszone_id", &o->DnszoneID}}, true);
    // The body is written from the LoadBalancerInput view of the options only.
    call.Body = core::json::Write(static_cast<const LoadBalancerInput&>(*o));
    return core::InvokeForRecord<LoadBalancer>(Service, call);
}

Outcome<LoadBalancer> ZuzAvazV1::GetLoadBalancer(const GetLoadBalancerOptions* o) const {
    if (!o) return Failed<LoadBalancer>(Nil("getLoadBalancerOptions"));
    if (auto st = Precheck(o, "getLoadBalancerOptions", "GetLoadBalancerOptions",
                           {{"InstanceID", &o->InstanceID}, {"DnszoneID", &o->DnszoneID}, {"LbID", &o->LbID}}))
        return Failed<LoadBalancer>(*st);
    // The three placeholders of kLoadBalancer are filled from InstanceID, DnszoneID and LbID.
    auto call = Start(*o, core::kGet, kLoadBalancer,
                      {{"instance_id", &o->InstanceID}, {"dnszone_id", &o->DnszoneID}, {"lb_id", &o->LbID}}, true);
    return core::InvokeForRecord<LoadBalancer>(Service, call);
}

Outcome<LoadBalancer> ZuzAvazV1::UpdateLoadBalancer(const UpdateLoadBalancerOptions* o) const {
    if (!o) return Failed<LoadBalancer>(Nil("updateLoadBalancerOptions"));
    if (auto st = Precheck(o, "updateLoadBalancerOptions", "UpdateLoadBalancerOptions",
                           {{"InstanceID", &o->InstanceID}, {"DnszoneID", &o->DnszoneID}, {"LbID", &o->LbID}}))
        return Failed<LoadBalancer>(*st);
    auto call = Start(*o, core::kPut, kLoadBalancer,
                      {{"instance_id", &o->InstanceID}, {"dnszone_id", &o->DnszoneID}, {"lb_id", &o->LbID}}, true);
    // Update sends the same LoadBalancerInput view as create.
    call.Body = core::json::Write(static_cast<const LoadBalancerInput&>(*o));
    return core::InvokeForRecord<LoadBalancer>(Service, call);
}

Outcome<Nothing> ZuzAvazV1::DeleteLoadBalancer(const DeleteLoadBalancerOptions* o) const {
    if (!o) return Failed<Nothing>(Nil("deleteLoadBalancerOptions"));
    if (auto st = Precheck(o, "deleteLoadBalancerOptions", "DeleteLoadBalancerOptions",
                           {{"InstanceID", &o->InstanceID}, {"DnszoneID", &o->DnszoneID}, {"LbID", &o->LbID}}))
        return Failed<Nothing>(*st);
    auto call = Start(*o, core::kDelete, kLoadBalancer,
                      {{"instance_id", &o->InstanceID}, {"dnszone_id", &o->DnszoneID}, {"lb_id", &o->LbID}}, false);
    // A load balancer delete yields Outcome<Nothing>; the earlier Accept false means no body is
    // decoded.
    return core::InvokeNoRecord(Service, call);
}

}  // namespace zuzavazv1
