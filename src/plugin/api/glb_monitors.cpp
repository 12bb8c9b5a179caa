// Health monitors of an instance.
#include "plugin/api/all_pages.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/api/record_conversion.h"

namespace plugin::api {

namespace dns = zuzavazv1;

// Converts the model into the MonitorInput part of the options, sets the instance, then turns the
// service reply into the plugin's monitor model.
common::Result<models::LoadBalancerMonitor> PelnarClient::CreateLBMonitor(const std::string& instance,
                                                                          const models::LoadBalancerMonitor& monitor) {
    dns::CreateMonitorOptions options;
    // Only the MonitorInput base of the options is filled; a failed conversion returns its status
    // before any request is sent.
    if (auto st = ConvertInto(monitor, static_cast<dns::MonitorInput&>(options))) return *st;
    options.InstanceID = instance;
    // The test shows a service error's message reaching the caller unchanged through this
    // conversion.
    return ModelOf<models::LoadBalancerMonitor>(DnsClient.CreateMonitor(&options));
}

common::Result<models::LoadBalancerMonitor> PelnarClient::UpdateLBMonitor(const std::string& instance,
                                                                          const std::string& monitorID,
                                                                          const models::LoadBalancerMonitor& monitor) {
    dns::UpdateMonitorOptions options;
    if (auto st = ConvertInto(monitor, static_cast<dns::MonitorInput&>(options))) return *st;
    options.InstanceID = instance;
    // The monitor id names the monitor in the request path (PUT /monitors/{id}), not in the body.
    options.MonitorID = monitorID;
    return ModelOf<models::LoadBalancerMonitor>(DnsClient.UpdateMonitor(&options));
}

common::Result<models::LoadBalancerMonitor> PelnarClient::GetLBMonitor(const std::string& instance,
                                                                       const std::string& monitorID) {
    dns::GetMonitorOptions options;
    options.InstanceID = instance;
    options.MonitorID = monitorID;
    return ModelOf<models::LoadBalancerMonitor>(DnsClient.GetMonitor(&options));
}

common::Status PelnarClient::DeleteLBMonitor(const std::string& instance, const std::string& monitorID) {
    dns::DeleteMonitorOptions options;
    options.InstanceID = instance;
    options.MonitorID = monitorID;
    // Only the call's error is returned; an empty status means the delete succeeded.
    return DnsClient.DeleteMonitor(&options).Err;
}

common::Result<models::LoadBalancerMonitors> PelnarClient::ListLBMonitor(const std::string& instance) {
    dns::ListMonitorsOptions options;
    options.InstanceID = instance;
    // ReadAllPages calls ListMonitors with these options and gathers every page's Monitors member
    // into one list; its error is returned as is.
    auto listed = ReadAllPages(DnsClient, &dns::ZuzAvazV1::ListMonitors, options, &dns::ListMonitors::Monitors);
    if (!listed) return listed.error();
    return ListOf<models::LoadBalancerMonitors>(*listed);
}

}  // namespace plugin::api
