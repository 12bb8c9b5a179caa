/*
 * Describes the API's response records to the JSON layer, along with the nested items that request
 * bodies embed, such as OriginInput, HealthcheckHeader and LoadBalancerAzPoolsItem. Each
 * JsonDescription builds its member table once in a function-local static and returns it by
 * reference. The tables list members in each struct's declared order, not in byte order, because
 * that order is the models' output order. The list records get their paging members through
 * WithPage, which appends them after the list's own array.
 */
#include "zuzavazv1/records.h"

namespace zuzavazv1 {

using core::json::Field;
using core::json::Member;
using core::json::Omit;

namespace {

// offset, limit, count, total_count, first, next: the paging members a list
// record inherits.
template <class L>
std::vector<Member<L>> WithPage(std::vector<Member<L>> members) {
    // The second template argument lets each member pointer of the base Page be described as a
    // member of the list type L. The paging members always follow the caller's members, so
    // ListDnszones comes out as dnszones, offset, limit, count, total_count, first, next.
    members.push_back(Field<&Page::Offset, L>("offset"));
    members.push_back(Field<&Page::Limit, L>("limit"));
    members.push_back(Field<&Page::Count, L>("count"));
    members.push_back(Field<&Page::TotalCount, L>("total_count"));
    members.push_back(Field<&Page::First, L>("first"));
    members.push_back(Field<&Page::Next, L>("next"));
    return members;
}

}  // namespace

// Zones and records are shown as the service has them; a member it left
// out shows empty.
const Described<Dnszone>& Dnszone::JsonDescription() {
    // Every member uses Omit::kNever, so all eight keys are written whether or not the service
    // sent them.
    static const Described<Dnszone> d{"Dnszone", "a zone", {
        Field<&Dnszone::CreatedOn>("created_on", Omit::kNever),
        Field<&Dnszone::ModifiedOn>("modified_on", Omit::kNever),
        Field<&Dnszone::InstanceID>("instance_id", Omit::kNever),
        Field<&Dnszone::Name>("name", Omit::kNever),
        Field<&Dnszone::Description>("description", Omit::kNever),
        Field<&Dnszone::State>("state", Omit::kNever),
        Field<&Dnszone::ID>("id", Omit::kNever),
        Field<&Dnszone::Label>("label", Omit::kNever),
    }};
    return d;
}

const Described<ResourceRecord>& ResourceRecord::JsonDescription() {
    // The six members from created_on to rdata use Omit::kNever, as in Dnszone. Only id, service
    // and protocol use Omit::kEmpty.
    static const Described<ResourceRecord> d{"ResourceRecord", "a resource record", {
        Field<&ResourceRecord::CreatedOn>("created_on", Omit::kNever),
        Field<&ResourceRecord::ModifiedOn>("modified_on", Omit::kNever),
        Field<&ResourceRecord::Type>("type", Omit::kNever),
        Field<&ResourceRecord::TTL>("ttl", Omit::kNever),
        Field<&ResourceRecord::Name>("name", Omit::kNever),
        Field<&ResourceRecord::Rdata>("rdata", Omit::kNever),
        Field<&ResourceRecord::ID>("id", Omit::kEmpty),
        Field<&ResourceRecord::Service>("service", Omit::kEmpty),
        Field<&ResourceRecord::Protocol>("protocol", Omit::kEmpty),
    }};
    return d;
}

const Described<PermittedNetworkVpc>& PermittedNetworkVpc::JsonDescription() {
    // vpc_crn uses Omit::kNull, the rule the header states for HealthcheckHeader, so an unset CRN
    // is written as null rather than dropped. PermittedNetwork and CreatePermittedNetworkOptions
    // both reach this table through their Network member.
    static const Described<PermittedNetworkVpc> d{"PermittedNetworkVpc", "a permitted network", {
        Field<&PermittedNetworkVpc::VpcCrn>("vpc_crn", Omit::kNull),
    }};
    return d;
}

const Described<PermittedNetwork>& PermittedNetwork::JsonDescription() {
    // No Omit argument is given, so each member follows the Field default, unlike the Dnszone and
    // ResourceRecord tables.
    static const Described<PermittedNetwork> d{"PermittedNetwork", "a permitted network", {
        Field<&PermittedNetwork::ID>("id"),
        Field<&PermittedNetwork::CreatedOn>("created_on"),
        Field<&PermittedNetwork::ModifiedOn>("modified_on"),
        Field<&PermittedNetwork::Network>("permitted_network"),
        Field<&PermittedNetwork::Type>("type"),
        Field<&PermittedNetwork::State>("state"),
    }};
    return d;
}

const Described<PageLink>& PageLink::JsonDescription() {
    // FirstHref and NextHref are aliases of PageLink, so the "first" and "next" links of every
    // list use this one-member table.
    static const Described<PageLink> d{"Href", "a link", {Field<&PageLink::Href>("href")}};
    return d;
}

const Described<ListDnszones>& ListDnszones::JsonDescription() {
    // The zone array is the list's only member of its own, and WithPage appends the six paging
    // members after "dnszones".
    static const Described<ListDnszones> d{
        "ListDnszones", "a zone list", WithPage<ListDnszones>({Field<&ListDnszones::Dnszones>("dnszones")})};
    return d;
}

const Described<ListResourceRecords>& ListResourceRecords::JsonDescription() {
    static const Described<ListResourceRecords> d{
        "ListResourceRecords", "a record list",
        WithPage<ListResourceRecords>({Field<&ListResourceRecords::ResourceRecords>("resource_records")})};
    return d;
}

const Described<ListPermittedNetworks>& ListPermittedNetworks::JsonDescription() {
    static const Described<ListPermittedNetworks> d{
        "ListPermittedNetworks", "a permitted network list",
        WithPage<ListPermittedNetworks>({Field<&ListPermittedNetworks::PermittedNetworks>("permitted_networks")})};
    return d;
}

const Described<HealthcheckHeader>& HealthcheckHeader::JsonDescription() {
    // Monitor's Headers and MonitorInput's HealthcheckHeaders both hold this type, so this one
    // table, with its Omit::kNull rule, serves responses and request bodies alike.
    static const Described<HealthcheckHeader> d{"HealthcheckHeader", "a header", {
        Field<&HealthcheckHeader::Name>("name", Omit::kNull),
        Field<&HealthcheckHeader::Value>("value", Omit::kNull),
    }};
    return d;
}

const Described<Monitor>& Monitor::JsonDescription() {
    // The key is "headers" as in MonitorInput, but here the member is named Headers. Beyond
    // MonitorInput's members, the response also carries id, created_on and modified_on.
    static const Described<Monitor> d{"Monitor", "a monitor", {
        Field<&Monitor::ID>("id"),
        Field<&Monitor::Name>("name"),
        Field<&Monitor::Description>("description"),
        Field<&Monitor::Type>("type"),
        Field<&Monitor::Port>("port"),
        Field<&Monitor::Interval>("interval"),
        Field<&Monitor::Retries>("retries"),
        Field<&Monitor::Timeout>("timeout"),
        Field<&Monitor::Method>("method"),
        Field<&Monitor::Path>("path"),
        Field<&Monitor::Headers>("headers"),
        Field<&Monitor::AllowInsecure>("allow_insecure"),
        Field<&Monitor::ExpectedCodes>("expected_codes"),
        Field<&Monitor::ExpectedBody>("expected_body"),
        Field<&Monitor::CreatedOn>("created_on"),
        Field<&Monitor::ModifiedOn>("modified_on"),
    }};
    return d;
}

const Described<Origin>& Origin::JsonDescription() {
    // Origin adds health and health_failure_reason to the four members of OriginInput, which is
    // the form PoolInput sends under "origins".
    static const Described<Origin> d{"Origin", "an origin", {
        Field<&Origin::Name>("name"),
        Field<&Origin::Description>("description"),
        Field<&Origin::Address>("address"),
        Field<&Origin::Enabled>("enabled"),
        Field<&Origin::Health>("health"),
        Field<&Origin::HealthFailureReason>("health_failure_reason"),
    }};
    return d;
}

const Described<OriginInput>& OriginInput::JsonDescription() {
    static const Described<OriginInput> d{"OriginInput", "an origin", {
        Field<&OriginInput::Name>("name"),
        Field<&OriginInput::Description>("description"),
        Field<&OriginInput::Address>("address"),
        Field<&OriginInput::Enabled>("enabled"),
    }};
    return d;
}

const Described<PoolHealthcheckVsisItem>& PoolHealthcheckVsisItem::JsonDescription() {
    // These are the items of Pool's "healthcheck_vsis". PoolInput has no such member.
    static const Described<PoolHealthcheckVsisItem> d{"PoolHealthcheckVsisItem", "a health check VSI", {
        Field<&PoolHealthcheckVsisItem::Subnet>("subnet"),
        Field<&PoolHealthcheckVsisItem::Ipv4Address>("ipv4_address"),
        Field<&PoolHealthcheckVsisItem::Ipv4CidrBlock>("ipv4_cidr_block"),
        Field<&PoolHealthcheckVsisItem::Vpc>("vpc"),
    }};
    return d;
}

const Described<Pool>& Pool::JsonDescription() {
    // Pool adds id, health, healthcheck_vsis, created_on and modified_on to the nine keys of
    // PoolInput, and its origins are Origin rather than OriginInput. It keeps declared order,
    // whereas PoolInput keeps byte order.
    static const Described<Pool> d{"Pool", "a pool", {
        Field<&Pool::ID>("id"),
        Field<&Pool::Name>("name"),
        Field<&Pool::Description>("description"),
        Field<&Pool::Enabled>("enabled"),
        Field<&Pool::HealthyOriginsThreshold>("healthy_origins_threshold"),
        Field<&Pool::Origins>("origins"),
        Field<&Pool::Monitor>("monitor"),
        Field<&Pool::NotificationChannel>("notification_channel"),
        Field<&Pool::Health>("health"),
        Field<&Pool::HealthcheckRegion>("healthcheck_region"),
        Field<&Pool::HealthcheckSubnets>("healthcheck_subnets"),
        Field<&Pool::HealthcheckVsis>("healthcheck_vsis"),
        Field<&Pool::CreatedOn>("created_on"),
        Field<&Pool::ModifiedOn>("modified_on"),
    }};
    return d;
}

const Described<LoadBalancerAzPoolsItem>& LoadBalancerAzPoolsItem::JsonDescription() {
    // Pools uses Omit::kEmpty, which is the rule behind the header's note that an empty pool list
    // is left out. availability_zone takes the Field default.
    static const Described<LoadBalancerAzPoolsItem> d{"LoadBalancerAzPoolsItem", "an availability zone", {
        Field<&LoadBalancerAzPoolsItem::AvailabilityZone>("availability_zone"),
        Field<&LoadBalancerAzPoolsItem::Pools>("pools", Omit::kEmpty),
    }};
    return d;
}

const Described<LoadBalancer>& LoadBalancer::JsonDescription() {
    // Like Pool, this extends the request set, LoadBalancerInput's seven keys, with id, health,
    // created_on and modified_on, listed in declared order.
    static const Described<LoadBalancer> d{"LoadBalancer", "a load balancer", {
        Field<&LoadBalancer::ID>("id"),
        Field<&LoadBalancer::Name>("name"),
        Field<&LoadBalancer::Description>("description"),
        Field<&LoadBalancer::Enabled>("enabled"),
        Field<&LoadBalancer::TTL>("ttl"),
        Field<&LoadBalancer::Health>("health"),
        Field<&LoadBalancer::FallbackPool>("fallback_pool"),
        Field<&LoadBalancer::DefaultPools>("default_pools"),
        Field<&LoadBalancer::AzPools>("az_pools"),
        Field<&LoadBalancer::CreatedOn>("created_on"),
        Field<&LoadBalancer::ModifiedOn>("modified_on"),
    }};
    return d;
}

const Described<ListMonitors>& ListMonitors::JsonDescription() {
    // Monitors, pools and load balancers are paged like zones: their array comes first, then the
    // six paging members from WithPage.
    static const Described<ListMonitors> d{"ListMonitors", "a monitor list",
                                                 WithPage<ListMonitors>({Field<&ListMonitors::Monitors>("monitors")})};
    return d;
}

const Described<ListPools>& ListPools::JsonDescription() {
    static const Described<ListPools> d{"ListPools", "a pool list",
                                              WithPage<ListPools>({Field<&ListPools::Pools>("pools")})};
    return d;
}

const Described<ListLoadBalancers>& ListLoadBalancers::JsonDescription() {
    static const Described<ListLoadBalancers> d{
        "ListLoadBalancers", "a load balancer list",
        WithPage<ListLoadBalancers>({Field<&ListLoadBalancers::LoadBalancers>("load_balancers")})};
    return d;
}

}  // namespace zuzavazv1
