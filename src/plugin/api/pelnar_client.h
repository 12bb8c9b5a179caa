#pragma once
// The service client: the one way from the commands to the remote services.
// It holds a valid IAM token, the resource controller, resource manager and
// DNS Services clients (one authenticator and one HTTP transport shared by
// all three), chooses their endpoints, and turns API records into the
// plug-in's models.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"
#include "core/authenticator.h"
#include "hostsdk/plugin/plugin_context.h"
#include "platform/environment.h"
#include "plugin/api/endpoints.h"
#include "plugin/models/glbs.h"
#include "plugin/models/instance.h"
#include "plugin/models/permitted_network.h"
#include "plugin/models/record_types.h"
#include "plugin/models/resource_record.h"
#include "plugin/models/zone.h"
#include "resourcecontrollerv2/resource_controller_v2.h"
#include "resourcemanagerv2/resource_manager_v2.h"
#include "transport/http.h"
#include "zuzavazv1/zuz_avaz_v1.h"

namespace plugin::api {

// Unix seconds now.
using Clock = std::function<int64_t()>;
int64_t SystemClock();

// A token with less than this many seconds left is refreshed first.
inline constexpr int64_t kTokenRefreshThresholdSeconds = 300;

// The token to send: the host's token normalised when it has at least 300
// seconds left, else the refreshed one. "Not logged in" (kind NotLoggedIn)
// without a token; "failed to parse iam token to claims" (kind
// ParseTokentoClaimsError) when it cannot be read; the host's refresh error
// unchanged.
common::Result<std::string> getIAMToken(hostsdk::plugin::PluginContext& pc, const Clock& clock);

class PelnarClient;

// Creates the client. The plug-in context, transport and environment must
// outlive it; the binary passes the trace transport over the HTTPS one.
common::Result<std::unique_ptr<PelnarClient>> NewPelnarClient(hostsdk::plugin::PluginContext& pc,
                                                              transport::RoundTripper& http,
                                                              const platform::Environment& env,
                                                              Clock clock = SystemClock);

class PelnarClient {
public:
    PelnarClient(const PelnarClient&) = delete;
    PelnarClient& operator=(const PelnarClient&) = delete;

    resourcecontrollerv2::ResourceControllerV2 RcClient;
    resourcemanagerv2::ResourceManagerV2 RmClient;
    zuzavazv1::ZuzAvazV1 DnsClient;

    // ---- endpoints ----
    // Points the DNS Services client at the endpoint for an instance's CRN
    // service name ("zuz-avaz", or "pelnardev" in the test environment).
    common::Status SetPelnarEndpoint(const std::string& serviceName);
    // The resource controller host chosen at construction (no scheme).
    const std::string& RcEndpoint() const { return rcEndpoint_; }
    // The host's API endpoint names a test deployment.
    bool IsTestEnvironment() const;
    // PELNAR_VPC_ENDPOINT, read now; nothing when unset or empty.
    std::optional<std::string> VpcEndpointOverride() const;
    // The VPC endpoint settings, read now: each variable that is set and not
    // empty replaces its built-in value.
    endpoints::VpcSettings VpcSettings() const;

    // Shared pieces, for the few lookups that go through other clients.
    const std::shared_ptr<core::BearerTokenAuthenticator>& Authenticator() const { return authenticator_; }
    transport::RoundTripper& HTTPClient() const { return *http_; }
    hostsdk::plugin::PluginContext& PluginContext() const { return *pc_; }

    // ---- instances (resource controller and resource manager) ----
    common::Result<models::Instance> CreateInstance(const std::string& name, const std::string& planID,
                                                    const std::string& resourceGroupID, const std::string& target);
    // Every DNS Services instance of the account, all pages.
    common::Result<models::Instances> ListInstances();
    // An empty name or plan id is not sent.
    common::Result<models::Instance> UpdateInstance(const std::string& instanceID, const std::string& name,
                                                    const std::string& planID);
    common::Status DeleteInstance(const std::string& instanceID);
    common::Result<resourcemanagerv2::ResourceGroupList> ListResourceGroups(const std::string& accountID);
    // ListInstances as the plug-in context's instance lister.
    std::function<common::Result<std::vector<models::Instance>>()> InstanceLister();

    // ---- zones ----
    // Name, description and label are always sent, empty texts included.
    common::Result<models::Zone> CreateZone(const std::string& instance, const std::string& name,
                                            const std::string& description, const std::string& label);
    common::Result<models::Zone> GetZone(const std::string& instance, const std::string& zoneID);
    // Only the fields given are sent, so an update of one keeps the other.
    common::Result<models::Zone> UpdateZone(const std::string& instance, const std::string& zoneID,
                                            const std::optional<std::string>& description,
                                            const std::optional<std::string>& label);
    common::Status DeleteZone(const std::string& instance, const std::string& zoneID);
    // Every page (ReadAllPages), as are the permitted networks and the
    // load-balancing lists below.
    common::Result<models::Zones> ListZones(const std::string& instance);

    // ---- permitted networks ----
    common::Result<models::PermittedNetwork> CreatePermittedNetwork(const std::string& instance,
                                                                    const std::string& zoneID,
                                                                    const std::string& vpcCrn,
                                                                    const std::string& networkType);
    common::Result<models::PermittedNetwork> GetPermittedNetwork(const std::string& instance,
                                                                 const std::string& zoneID,
                                                                 const std::string& permittedNetworkID);
    common::Status DeletePermittedNetwork(const std::string& instance, const std::string& zoneID,
                                          const std::string& permittedNetworkID);
    common::Result<models::PermittedNetworks> ListPermittedNetworks(const std::string& instance,
                                                                    const std::string& zoneID);

    // ---- resource records ----
    // The typed record of a type from the raw JSON text of an rdata object;
    // the JSON reader's error otherwise.
    static common::Result<models::TypedRdata> LoadRdata(const std::string& recordType, const std::string& rawJson);

    common::Result<models::RR> CreateRR(const std::string& instance, const std::string& zoneID,
                                        const models::RRData& data);
    common::Result<models::RR> GetRR(const std::string& instance, const std::string& zoneID,
                                     const std::string& recordID);
    // A PTR record's name and value cannot change: only its ttl is sent.
    common::Result<models::RR> UpdateRR(const std::string& instance, const std::string& zoneID,
                                        const std::string& recordID, const models::RRData& data);
    common::Status DeleteRR(const std::string& instance, const std::string& zoneID, const std::string& recordID);
    // One page; offset and limit are always sent.
    common::Result<models::RRs> ListRR(const std::string& instance, const std::string& zoneID, int64_t offset,
                                       int64_t limit);

    // ---- load balancing ----
    // A record is sent as its model's JSON form holds it: members the form
    // leaves out (empty texts, zeros, absent optionals) and members the
    // service owns (ids, dates, health) are not sent; identifiers travel
    // only in the request path. Lists hold every page.
    common::Result<models::LoadBalancerMonitor> CreateLBMonitor(const std::string& instance,
                                                                const models::LoadBalancerMonitor& monitor);
    common::Result<models::LoadBalancerMonitor> UpdateLBMonitor(const std::string& instance,
                                                                const std::string& monitorID,
                                                                const models::LoadBalancerMonitor& monitor);
    common::Result<models::LoadBalancerMonitor> GetLBMonitor(const std::string& instance,
                                                             const std::string& monitorID);
    common::Status DeleteLBMonitor(const std::string& instance, const std::string& monitorID);
    common::Result<models::LoadBalancerMonitors> ListLBMonitor(const std::string& instance);

    common::Result<models::LoadBalancerPool> CreateLBPool(const std::string& instance,
                                                          const models::LoadBalancerPool& pool);
    common::Result<models::LoadBalancerPool> UpdateLBPool(const std::string& instance, const std::string& poolID,
                                                          const models::LoadBalancerPool& pool);
    common::Result<models::LoadBalancerPool> GetLBPool(const std::string& instance, const std::string& poolID);
    common::Status DeleteLBPool(const std::string& instance, const std::string& poolID);
    common::Result<models::LoadBalancerPools> ListLBPool(const std::string& instance);

    common::Result<models::LoadBalancer> CreateGLB(const std::string& instance, const std::string& zoneID,
                                                   const models::LoadBalancer& glb);
    common::Result<models::LoadBalancer> UpdateGLB(const std::string& instance, const std::string& zoneID,
                                                   const std::string& lbID, const models::LoadBalancer& glb);
    common::Result<models::LoadBalancer> GetGLB(const std::string& instance, const std::string& zoneID,
                                                const std::string& lbID);
    common::Status DeleteGLB(const std::string& instance, const std::string& zoneID, const std::string& lbID);
    common::Result<models::LoadBalancers> ListGLB(const std::string& instance, const std::string& zoneID);

private:
    friend common::Result<std::unique_ptr<PelnarClient>> NewPelnarClient(hostsdk::plugin::PluginContext&,
                                                                         transport::RoundTripper&,
                                                                         const platform::Environment&, Clock);
    PelnarClient(resourcecontrollerv2::ResourceControllerV2 rc, resourcemanagerv2::ResourceManagerV2 rm,
                 zuzavazv1::ZuzAvazV1 dns, hostsdk::plugin::PluginContext& pc, transport::RoundTripper& http,
                 const platform::Environment& env, std::shared_ptr<core::BearerTokenAuthenticator> authenticator);

    // The instances of one catalogue offering, following next_url.
    common::Status listEnvInstance(const std::string& resourceID,
                                   std::vector<resourcecontrollerv2::ResourceInstance>& out);

    hostsdk::plugin::PluginContext* pc_;
    transport::RoundTripper* http_;
    const platform::Environment* env_;
    std::shared_ptr<core::BearerTokenAuthenticator> authenticator_;
    std::string rcEndpoint_;
};

}  // namespace plugin::api
