/*
 * Maps the global load balancer models to JSON and prints them for people: monitors, pools with
 * their origins and health-check VSIs, and load balancers with per-zone pools. Each
 * JsonDescription builds its description once, and ToJson hands the object to core::json::Write,
 * which works from that description. Show prints one item as a label/value table with translated
 * labels, and the list specialisations print one row per item. Shared helpers join lists with
 * commas and turn optional on/off values into text or an empty cell.
 */
#include "plugin/models/glbs.h"

#include "plugin/i18n/i18n.h"
#include "plugin/utils/utils.h"

namespace plugin::models {

using core::json::Description;
using core::json::Field;
using core::json::Omit;

// Each description is a function-local static, built on the first call and shared by every later
// ToJson.
const Description<HealthcheckHeader>& HealthcheckHeader::JsonDescription() {
    static const core::json::Description<HealthcheckHeader> d{"HealthcheckHeader", "a header", {
        Field<&HealthcheckHeader::Name>("name"),
        Field<&HealthcheckHeader::Value>("value", Omit::kEmpty),
    }};
    return d;
}

// The keys are the service's snake_case names. description, path, headers, expected_body and
// allow_insecure carry no Omit flag, unlike the other fields.
const Description<LoadBalancerMonitor>& LoadBalancerMonitor::JsonDescription() {
    static const core::json::Description<LoadBalancerMonitor> d{"LoadBalancerMonitor", "a GLB monitor", {
        Field<&LoadBalancerMonitor::ID>("id", Omit::kEmpty),
        Field<&LoadBalancerMonitor::Name>("name", Omit::kEmpty),
        Field<&LoadBalancerMonitor::Type>("type", Omit::kEmpty),
        Field<&LoadBalancerMonitor::Description>("description"),
        Field<&LoadBalancerMonitor::Method>("method", Omit::kEmpty),
        Field<&LoadBalancerMonitor::Path>("path"),
        Field<&LoadBalancerMonitor::Headers>("headers"),
        Field<&LoadBalancerMonitor::Timeout>("timeout", Omit::kEmpty),
        Field<&LoadBalancerMonitor::Retries>("retries", Omit::kEmpty),
        Field<&LoadBalancerMonitor::Interval>("interval", Omit::kEmpty),
        Field<&LoadBalancerMonitor::ExpectedBody>("expected_body"),
        Field<&LoadBalancerMonitor::ExpectedCodes>("expected_codes", Omit::kEmpty),
        Field<&LoadBalancerMonitor::AllowInsecure>("allow_insecure"),
        Field<&LoadBalancerMonitor::Port>("port", Omit::kEmpty),
        Field<&LoadBalancerMonitor::CreatedOn>("created_on", Omit::kEmpty),
        Field<&LoadBalancerMonitor::ModifiedOn>("modified_on", Omit::kEmpty),
    }};
    return d;
}

const Description<LoadBalancerOrigin>& LoadBalancerOrigin::JsonDescription() {
    static const core::json::Description<LoadBalancerOrigin> d{"LoadBalancerOrigin", "an origin", {
        Field<&LoadBalancerOrigin::Name>("name", Omit::kEmpty),
        Field<&LoadBalancerOrigin::Description>("description", Omit::kEmpty),
        Field<&LoadBalancerOrigin::Address>("address", Omit::kEmpty),
        Field<&LoadBalancerOrigin::Enabled>("enabled"),
        Field<&LoadBalancerOrigin::Health>("health"),
        Field<&LoadBalancerOrigin::HealthFailureReason>("health_failure_reason", Omit::kEmpty),
    }};
    return d;
}

const Description<PoolHealthcheckVsisItem>& PoolHealthcheckVsisItem::JsonDescription() {
    static const core::json::Description<PoolHealthcheckVsisItem> d{"PoolHealthcheckVsisItem", "a health check VSI", {
        Field<&PoolHealthcheckVsisItem::Subnet>("subnet", Omit::kEmpty),
        Field<&PoolHealthcheckVsisItem::Ipv4Address>("ipv4_address", Omit::kEmpty),
        Field<&PoolHealthcheckVsisItem::Ipv4CidrBlock>("ipv4_cidr_block", Omit::kEmpty),
        Field<&PoolHealthcheckVsisItem::Vpc>("vpc", Omit::kEmpty),
    }};
    return d;
}

// healthcheck_subnets alone uses Omit::kNull; Show treats HealthcheckSubnets as optional and tests
// it before joining.
const Description<LoadBalancerPool>& LoadBalancerPool::JsonDescription() {
    static const core::json::Description<LoadBalancerPool> d{"LoadBalancerPool", "a GLB pool", {
        Field<&LoadBalancerPool::ID>("id", Omit::kEmpty),
        Field<&LoadBalancerPool::CreatedOn>("created_on", Omit::kEmpty),
        Field<&LoadBalancerPool::ModifiedOn>("modified_on", Omit::kEmpty),
        Field<&LoadBalancerPool::Description>("description"),
        Field<&LoadBalancerPool::Name>("name", Omit::kEmpty),
        Field<&LoadBalancerPool::Enabled>("enabled"),
        Field<&LoadBalancerPool::HealthyOriginsThreshold>("healthy_origins_threshold", Omit::kEmpty),
        Field<&LoadBalancerPool::Monitor>("monitor"),
        Field<&LoadBalancerPool::Origins>("origins", Omit::kEmpty),
        Field<&LoadBalancerPool::Health>("health", Omit::kEmpty),
        Field<&LoadBalancerPool::NotificationChannel>("notification_channel"),
        Field<&LoadBalancerPool::HealthcheckRegion>("healthcheck_region"),
        Field<&LoadBalancerPool::HealthcheckSubnets>("healthcheck_subnets", Omit::kNull),
        Field<&LoadBalancerPool::HealthcheckVsis>("healthcheck_vsis", Omit::kEmpty),
    }};
    return d;
}

const Description<LoadBalancerAzPoolsItem>& LoadBalancerAzPoolsItem::JsonDescription() {
    static const core::json::Description<LoadBalancerAzPoolsItem> d{"LoadBalancerAzPoolsItem", "an availability zone", {
        Field<&LoadBalancerAzPoolsItem::AvailabilityZone>("availability_zone", Omit::kEmpty),
        Field<&LoadBalancerAzPoolsItem::Pools>("pools", Omit::kEmpty),
    }};
    return d;
}

const Description<LoadBalancer>& LoadBalancer::JsonDescription() {
    static const core::json::Description<LoadBalancer> d{"LoadBalancer", "a GLB", {
        Field<&LoadBalancer::ID>("id", Omit::kEmpty),
        Field<&LoadBalancer::CreatedOn>("created_on", Omit::kEmpty),
        Field<&LoadBalancer::ModifiedOn>("modified_on", Omit::kEmpty),
        Field<&LoadBalancer::Description>("description"),
        Field<&LoadBalancer::Name>("name", Omit::kEmpty),
        Field<&LoadBalancer::TTL>("ttl", Omit::kEmpty),
        Field<&LoadBalancer::Health>("health", Omit::kEmpty),
        Field<&LoadBalancer::FallbackPool>("fallback_pool", Omit::kEmpty),
        Field<&LoadBalancer::Enabled>("enabled"),
        Field<&LoadBalancer::DefaultPools>("default_pools", Omit::kEmpty),
        Field<&LoadBalancer::AzPools>("az_pools", Omit::kEmpty),
    }};
    return d;
}

namespace {

// The indent for the nested rows under a heading row such as Headers, Origins or AZ Pools.
const std::string kIndent = "    ";

// Joins with ", " and no trailing separator: {"a", "b"} gives "a, b" and an empty list gives "".
std::string Joined(const std::vector<std::string>& list) {
    std::string out;
    for (const auto& item : list) out += (out.empty() ? "" : ", ") + item;
    return out;
}

// An absent on/off value shows as an empty cell.
std::string OnOff(const OptBool& value) { return value ? utils::BToS(*value) : std::string(); }

}  // namespace

nlohmann::ordered_json LoadBalancerMonitor::ToJson() const { return core::json::Write(*this); }

// Builds a two-column table with empty header cells and one row per field, prints it at once and
// always returns Ok.
common::Status LoadBalancerMonitor::Show(hostsdk::terminal::UI& ui) const {
    auto table = ui.NewTable({"", ""});
    table->Add({T("ID"), ID});
    table->Add({T("Name"), Name});
    table->Add({T("Created On"), CreatedOn});
    table->Add({T("Modified On"), ModifiedOn});
    table->Add({T("Type"), Type});
    table->Add({T("Description"), Text(Description)});
    // The HTTP fields are shown for every type other than "TCP", and the certificate row only for
    // "HTTPS".
    if (Type != "TCP") {
        table->Add({T("Method"), Method});
        table->Add({T("Path"), Text(Path)});
        table->Add({T("Expected Body"), Text(ExpectedBody)});
        table->Add({T("Expected Codes"), ExpectedCodes});
        if (Type == "HTTPS") table->Add({T("Don't Validate Certificate"), OnOff(AllowInsecure)});
        // A one-cell heading row. Each header follows on its own indented row with its values
        // joined; when Headers is absent, only the heading appears.
        table->Add({T("Headers")});
        if (Headers) {
            for (const auto& h : *Headers) table->Add({kIndent + Text(h.Name), Joined(h.Value)});
        }
    }
    // Numbers go through std::to_string, so a zero port shows as 0 rather than as an empty cell.
    table->Add({T("Port"), std::to_string(Port)});
    table->Add({T("Timeout"), std::to_string(Timeout)});
    table->Add({T("Retries"), std::to_string(Retries)});
    table->Add({T("Interval"), std::to_string(Interval)});
    table->Print();
    return common::Ok();
}

nlohmann::ordered_json LoadBalancerPool::ToJson() const { return core::json::Write(*this); }

common::Status LoadBalancerPool::Show(hostsdk::terminal::UI& ui) const {
    auto table = ui.NewTable({"", ""});
    table->Add({T("ID"), ID});
    table->Add({T("Name"), Name});
    table->Add({T("Created On"), CreatedOn});
    table->Add({T("Modified On"), ModifiedOn});
    table->Add({T("Description"), Text(Description)});
    table->Add({T("Enabled"), OnOff(Enabled)});
    table->Add({T("Healthy Origins Threshold"), std::to_string(HealthyOriginsThreshold)});
    table->Add({T("Monitor"), Text(Monitor)});
    // A heading row, then six rows per origin, each group ending in a blank row that separates one
    // origin from the next.
    table->Add({T("Origins")});
    for (const auto& o : Origins) {
        table->Add({kIndent + T("Name"), o.Name});
        table->Add({kIndent + T("Description"), o.Description});
        table->Add({kIndent + T("Address"), o.Address});
        table->Add({kIndent + T("Enabled"), OnOff(o.Enabled)});
        table->Add({kIndent + T("Health"), OnOff(o.Health)});
        table->Add({kIndent + T("Health Failure Reason"), o.HealthFailureReason});
        table->Add({"", ""});
    }
    table->Add({T("Health"), Health});
    table->Add({T("Notification Channel"), Text(NotificationChannel)});
    table->Add({T("Healthcheck Region"), Text(HealthcheckRegion)});
    // An absent subnet list shows as an empty cell.
    table->Add({T("Healthcheck Subnets"), HealthcheckSubnets ? Joined(*HealthcheckSubnets) : std::string()});
    // Each health-check VSI gets four indented rows and a closing blank row, like the origins.
    table->Add({T("Healthcheck VSIs")});
    for (const auto& v : HealthcheckVsis) {
        table->Add({kIndent + T("VSI Subnet"), v.Subnet});
        table->Add({kIndent + T("VSI Address"), v.Ipv4Address});
        table->Add({kIndent + T("VSI CIDR"), v.Ipv4CidrBlock});
        table->Add({kIndent + T("VPC CRN"), v.Vpc});
        table->Add({"", ""});
    }
    table->Print();
    return common::Ok();
}

nlohmann::ordered_json LoadBalancer::ToJson() const { return core::json::Write(*this); }

common::Status LoadBalancer::Show(hostsdk::terminal::UI& ui) const {
    auto table = ui.NewTable({"", ""});
    table->Add({T("ID"), ID});
    table->Add({T("Name"), Name});
    table->Add({T("Created On"), CreatedOn});
    table->Add({T("Modified On"), ModifiedOn});
    table->Add({T("Description"), Text(Description)});
    table->Add({T("Enabled"), OnOff(Enabled)});
    // The TTL label is passed as is rather than through T, so the catalogue scan does not require
    // it.
    table->Add({"TTL", std::to_string(TTL)});
    table->Add({T("Health"), Health});
    table->Add({T("Fallback Pool"), FallbackPool});
    table->Add({T("Default Pools"), Joined(DefaultPools)});
    table->Add({T("AZ Pools")});
    // Each availability zone's name, indented, labels a row that holds its pools joined.
    for (const auto& az : AzPools) table->Add({kIndent + az.AvailabilityZone, Joined(az.Pools)});
    table->Print();
    return common::Ok();
}

// The list form has one header row of translated column titles and one row per element of Items,
// with the monitor's numbers printed as decimals.
template <>
common::Status LoadBalancerMonitors::Show(hostsdk::terminal::UI& ui) const {
    auto table = ui.NewTable(
        {T("ID"), T("Name"), T("Type"), T("Port"), T("Timeout"), T("Retries"), T("Interval")});
    for (const auto& m : Items) {
        table->Add({m.ID, m.Name, m.Type, std::to_string(m.Port), std::to_string(m.Timeout),
                    std::to_string(m.Retries), std::to_string(m.Interval)});
    }
    table->Print();
    return common::Ok();
}

template <>
common::Status LoadBalancerPools::Show(hostsdk::terminal::UI& ui) const {
    auto table = ui.NewTable({T("ID"), T("Name"), T("Enabled"), T("Number of Origins"),
                              T("Healthy Origins Threshold"), T("Health")});
    for (const auto& p : Items) {
        // The origin count is the size of the pool's Origins list, not a field sent by the
        // service.
        table->Add({p.ID, p.Name, OnOff(p.Enabled), std::to_string(p.Origins.size()),
                    std::to_string(p.HealthyOriginsThreshold), p.Health});
    }
    table->Print();
    return common::Ok();
}

template <>
common::Status LoadBalancers::Show(hostsdk::terminal::UI& ui) const {
    // TTL is again an untranslated title, while the other column titles go through T.
    auto table = ui.NewTable({T("ID"), T("Name"), T("Description"), "TTL", T("Enabled"), T("Health")});
    for (const auto& g : Items) {
        table->Add({g.ID, g.Name, Text(g.Description), std::to_string(g.TTL), OnOff(g.Enabled), g.Health});
    }
    table->Print();
    return common::Ok();
}

}  // namespace plugin::models
