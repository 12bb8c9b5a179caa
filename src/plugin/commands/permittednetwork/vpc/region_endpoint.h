#pragma once
// Where the VPC requests of a region may go. The region list is the
// service's answer, and each request to a region's endpoint carries the
// user's token: an endpoint is used only when it is an https:// address of
// the VPC service itself, its host a name under the VPC domain in use (or
// one of the hosts the settings name). Anything else could send the token in
// clear text, or to a host of the answer's choosing.
//
//   IsServiceEndpoint("https://eu-de.iaas.cloud.zazuz.net", {"iaas.cloud.zazuz.net"})  // true
//   IsServiceEndpoint("http://eu-de.iaas.cloud.zazuz.net", {"iaas.cloud.zazuz.net"})   // false: not https
//   IsServiceEndpoint("https://iaas.cloud.zazuz.net.example", {"iaas.cloud.zazuz.net"}) // false
#include <string>
#include <string_view>
#include <vector>

namespace plugin::commands::permittednetwork::vpc {

// Whether `endpoint` is an https URL whose host (in any case) is one of
// `domains`, or one or more host labels (letters, digits, "-") followed by
// "." and one of them.
bool IsServiceEndpoint(std::string_view endpoint, const std::vector<std::string>& domains);

// The domain a VPC domain setting names: ".iaas.cloud.zazuz.net" (a port
// after it dropped) is "iaas.cloud.zazuz.net".
std::string DomainOfSetting(std::string_view setting);

// The domain the host of an endpoint is a name under:
// "https://us-south.iaas.test.cloud.zazuz.net" is under
// "iaas.test.cloud.zazuz.net". Empty for an address literal, a name of fewer
// than three labels, or a text that is no URL.
std::string ParentDomain(std::string_view endpoint);

}  // namespace plugin::commands::permittednetwork::vpc
