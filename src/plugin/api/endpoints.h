#pragma once
// Where the service client sends its requests: built-in addresses of the
// production, test and development deployments, and the environment
// variables that replace them (private deployments, the local sandbox).
#include <optional>
#include <string>

namespace plugin::api::endpoints {

// Resource controller hosts (requests go to https and the host, no base path).
inline constexpr const char* RC_PRODUCTION_HOST = "resource-controller.cloud.zazuz.net";
inline constexpr const char* RC_TEST_HOST = "resource-controller.test.cloud.zazuz.net";

// DNS Services API, base path included.
inline constexpr const char* DNS_PUBLIC_PRODUCTION_URL = "https://api.dns-svcs.cloud.zazuz.net/v1";
inline constexpr const char* DNS_PRIVATE_PRODUCTION_URL = "https://api.private.dns-svcs.cloud.zazuz.net/v1";
inline constexpr const char* DNS_PUBLIC_TEST_URL = "https://api.dns-svcs.test.cloud.zazuz.net/v1";
inline constexpr const char* DNS_PRIVATE_TEST_URL = "https://api.private.dns-svcs.test.cloud.zazuz.net/v1";
inline constexpr const char* DNS_DEVELOPMENT_URL = "https://api.dns-svcs.dev.zazuz-dev.net/v1";

// The DNS Services host names the plan listing shows per environment.
inline constexpr const char* DNS_DEV_DISPLAY_HOST = "api.dns-svcs.dev.zazuz-dev.net";
inline constexpr const char* DNS_STAGING_DISPLAY_HOST = "api.dns-svcs.test.cloud.zazuz.net";
inline constexpr const char* DNS_PRODUCTION_DISPLAY_HOST = "api.dns-svcs.cloud.zazuz.net";

// VPC API: production regional endpoints are "https://" + region id + the
// domain; staging has one fixed endpoint per region it serves.
inline constexpr const char* VPC_PRODUCTION_DOMAIN = ".iaas.cloud.zazuz.net";
inline constexpr const char* VPC_STAGING_US_SOUTH_ENDPOINT = "https://us-south.iaas.test.cloud.zazuz.net";
inline constexpr const char* VPC_STAGING_US_EAST_ENDPOINT = "https://us-east.iaas.test.cloud.zazuz.net";

// The online command documentation; sections are appended after "#".
inline constexpr const char* DOCUMENTATION_URL =
    "https://cloud.tarvel.com/docs/dns-svcs?topic=dns-svcs-cli-plugin-dns-services-cli-commands";

// Environment variables that replace the addresses above.
// DNS Services API: host[:port] or https URL, "/v1" is appended; set to
// anything (even the empty text) it wins over every other rule.
inline constexpr const char* ENV_API_ENDPOINT = "PELNAR_API_ENDPOINT";
// Resource controller: host[:port] or https URL; the resource manager gets
// the same followed by "/v2". The test/production decision is not affected.
inline constexpr const char* ENV_RC_ENDPOINT = "PELNAR_RC_ENDPOINT";
// VPC API: the production domain and the two staging endpoints above, in
// the same forms; an empty value keeps the built-in one.
inline constexpr const char* ENV_VPC_DOMAIN = "PELNAR_VPC_DOMAIN";
inline constexpr const char* ENV_VPC_STAGING_US_SOUTH_ENDPOINT = "PELNAR_VPC_STAGING_US_SOUTH_ENDPOINT";
inline constexpr const char* ENV_VPC_STAGING_US_EAST_ENDPOINT = "PELNAR_VPC_STAGING_US_EAST_ENDPOINT";
// VPC API: host[:port] or https URL that takes the place of the scheme, host
// and port of every VPC request of the run (region list, VPC lists, VPC
// lookups); their paths stay.
inline constexpr const char* ENV_VPC_ENDPOINT = "PELNAR_VPC_ENDPOINT";

// Where the VPC requests of a run go.
struct VpcSettings {
    std::string ProductionDomain = VPC_PRODUCTION_DOMAIN;
    std::string StagingUsSouthEndpoint = VPC_STAGING_US_SOUTH_ENDPOINT;
    std::string StagingUsEastEndpoint = VPC_STAGING_US_EAST_ENDPOINT;
    std::optional<std::string> Redirect;  // PELNAR_VPC_ENDPOINT, when set
};

// "https://" in front unless the text already starts with it.
inline std::string WithHttpsScheme(const std::string& value) {
    static const std::string scheme = "https://";
    if (value.rfind(scheme, 0) == 0) return value;
    return scheme + value;
}

}  // namespace plugin::api::endpoints
