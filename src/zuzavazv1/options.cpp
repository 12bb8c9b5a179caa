/*
 * Builds the JSON descriptions of the request bodies for the zone, resource record, permitted
 * network and load balancing operations, once per type. Each JsonDescription keeps its table in a
 * function-local static, which is created on the first call with thread-safe initialization and
 * returned by reference for the rest of the program. Only body members get a Field. Path
 * identifiers such as InstanceID and DnszoneID, and the RequestExtras members, have no entry, so
 * they never reach the body.
 */
#include "zuzavazv1/options.h"

namespace zuzavazv1 {

using core::json::Field;

// Request bodies: the members that are set, in byte order of their keys.

const Described<CreateDnszoneOptions>& CreateDnszoneOptions::JsonDescription() {
    // A new member must take its place by byte order of its key: a key "labels" would go after
    // "label" and before "name".
    static const Described<CreateDnszoneOptions> d{"CreateDnszoneOptions", "a zone", {
        Field<&CreateDnszoneOptions::Description>("description"),
        Field<&CreateDnszoneOptions::Label>("label"),
        Field<&CreateDnszoneOptions::Name>("name"),
    }};
    return d;
}

const Described<UpdateDnszoneOptions>& UpdateDnszoneOptions::JsonDescription() {
    // These are the keys of CreateDnszoneOptions without "name", so an update body never carries a
    // zone name.
    static const Described<UpdateDnszoneOptions> d{"UpdateDnszoneOptions", "a zone", {
        Field<&UpdateDnszoneOptions::Description>("description"),
        Field<&UpdateDnszoneOptions::Label>("label"),
    }};
    return d;
}

const Described<CreateResourceRecordOptions>& CreateResourceRecordOptions::JsonDescription() {
    using O = CreateResourceRecordOptions;
    static const Described<O> d{"CreateResourceRecordOptions", "a resource record", {
        Field<&O::Name>("name"),
        Field<&O::Protocol>("protocol"),
        Field<&O::Rdata>("rdata"),
        Field<&O::Service>("service"),
        Field<&O::TTL>("ttl"),
        Field<&O::Type>("type"),
    }};
    return d;
}

const Described<UpdateResourceRecordOptions>& UpdateResourceRecordOptions::JsonDescription() {
    using O = UpdateResourceRecordOptions;
    // This matches the create body except that "type" is absent, as UpdateResourceRecordOptions
    // has no Type member.
    static const Described<O> d{"UpdateResourceRecordOptions", "a resource record", {
        Field<&O::Name>("name"),
        Field<&O::Protocol>("protocol"),
        Field<&O::Rdata>("rdata"),
        Field<&O::Service>("service"),
        Field<&O::TTL>("ttl"),
    }};
    return d;
}

const Described<CreatePermittedNetworkOptions>& CreatePermittedNetworkOptions::JsonDescription() {
    using O = CreatePermittedNetworkOptions;
    // Network is written under "permitted_network", and that key, not the member name, places it
    // before "type".
    static const Described<O> d{"CreatePermittedNetworkOptions", "a permitted network", {
        Field<&O::Network>("permitted_network"),
        Field<&O::Type>("type"),
    }};
    return d;
}

const Described<MonitorInput>& MonitorInput::JsonDescription() {
    // CreateMonitorOptions and UpdateMonitorOptions inherit this JsonDescription from MonitorInput
    // instead of declaring their own. HealthcheckHeaders is keyed "headers", which puts it between
    // "expected_codes" and "interval".
    static const Described<MonitorInput> d{"MonitorInput", "a monitor", {
        Field<&MonitorInput::AllowInsecure>("allow_insecure"),
        Field<&MonitorInput::Description>("description"),
        Field<&MonitorInput::ExpectedBody>("expected_body"),
        Field<&MonitorInput::ExpectedCodes>("expected_codes"),
        Field<&MonitorInput::HealthcheckHeaders>("headers"),
        Field<&MonitorInput::Interval>("interval"),
        Field<&MonitorInput::Method>("method"),
        Field<&MonitorInput::Name>("name"),
        Field<&MonitorInput::Path>("path"),
        Field<&MonitorInput::Port>("port"),
        Field<&MonitorInput::Retries>("retries"),
        Field<&MonitorInput::Timeout>("timeout"),
        Field<&MonitorInput::Type>("type"),
    }};
    return d;
}

const Described<PoolInput>& PoolInput::JsonDescription() {
    // "healthcheck_subnets" comes before "healthy_origins_threshold" because, at the seventh byte,
    // 'c' sorts before 'y'.
    static const Described<PoolInput> d{"PoolInput", "a pool", {
        Field<&PoolInput::Description>("description"),
        Field<&PoolInput::Enabled>("enabled"),
        Field<&PoolInput::HealthcheckRegion>("healthcheck_region"),
        Field<&PoolInput::HealthcheckSubnets>("healthcheck_subnets"),
        Field<&PoolInput::HealthyOriginsThreshold>("healthy_origins_threshold"),
        Field<&PoolInput::Monitor>("monitor"),
        Field<&PoolInput::Name>("name"),
        Field<&PoolInput::NotificationChannel>("notification_channel"),
        Field<&PoolInput::Origins>("origins"),
    }};
    return d;
}

const Described<LoadBalancerInput>& LoadBalancerInput::JsonDescription() {
    // CreateLoadBalancerOptions and UpdateLoadBalancerOptions inherit this table, and their
    // DnszoneID and LbID stay out of the body. "default_pools" comes before "description" because
    // 'f' sorts before 's'.
    static const Described<LoadBalancerInput> d{"LoadBalancerInput", "a load balancer", {
        Field<&LoadBalancerInput::AzPools>("az_pools"),
        Field<&LoadBalancerInput::DefaultPools>("default_pools"),
        Field<&LoadBalancerInput::Description>("description"),
        Field<&LoadBalancerInput::Enabled>("enabled"),
        Field<&LoadBalancerInput::FallbackPool>("fallback_pool"),
        Field<&LoadBalancerInput::Name>("name"),
        Field<&LoadBalancerInput::TTL>("ttl"),
    }};
    return d;
}

}  // namespace zuzavazv1
