/*
 * Checks the endpoint rules against one domain: accepted https names, plain http, look-alike
 * hosts, URL tricks that leave the domain outside the host, empty labels and address literals. It
 * then checks how DomainOfSetting and ParentDomain derive domains.
 */
#include "plugin/commands/permittednetwork/vpc/region_endpoint.h"

#include <gtest/gtest.h>

namespace plugin::commands::permittednetwork::vpc {
namespace {

TEST(IsServiceEndpoint, TakesHttpsNamesUnderTheDomainOnly) {
    const std::vector<std::string> production{"iaas.cloud.zazuz.net"};
    struct Case {
        const char* endpoint;
        bool taken;
    } cases[] = {
        {"https://eu-de.iaas.cloud.zazuz.net", true},
        {"https://eu-de.iaas.cloud.zazuz.net/", true},
        {"https://EU-DE.Iaas.Cloud.Zazuz.Net:8443/vpc", true},
        {"https://private.eu-de.iaas.cloud.zazuz.net", true},
        {"https://iaas.cloud.zazuz.net", true},
        // Plain HTTP would show the token to anyone on the path.
        {"http://eu-de.iaas.cloud.zazuz.net", false},
        {"eu-de.iaas.cloud.zazuz.net", false},
        // Another host, however it is dressed up.
        {"https://evil.example", false},
        {"https://eu-de.iaas.cloud.zazuz.net.evil.example", false},
        {"https://evil-iaas.cloud.zazuz.net", false},
        {"https://eviliaas.cloud.zazuz.net", false},
        {"https://iaas.cloud.zazuz.net@evil.example/", false},
        {"https://evil.example#.iaas.cloud.zazuz.net", false},
        {"https://evil.example?.iaas.cloud.zazuz.net", false},
        {"https://evil\\.iaas.cloud.zazuz.net", false},
        {"https://.iaas.cloud.zazuz.net", false},
        {"https://a..iaas.cloud.zazuz.net", false},
        {"https://127.0.0.1:9443/vpc/eu-de", false},
        {"", false},
    };
    // Each failing case prints its endpoint, so the mismatching entry can be found.
    for (const auto& c : cases) EXPECT_EQ(IsServiceEndpoint(c.endpoint, production), c.taken) << c.endpoint;
    // No domain takes nothing; an address given as a "domain" takes that address alone.
    EXPECT_FALSE(IsServiceEndpoint("https://eu-de.iaas.cloud.zazuz.net", {""}));
    EXPECT_TRUE(IsServiceEndpoint("https://127.0.0.1:9443/vpc/eu-de", {"", "127.0.0.1"}));
}

TEST(RegionDomains, ComeFromTheDomainSettingAndTheStagingEndpoints) {
    EXPECT_EQ(DomainOfSetting(".iaas.cloud.zazuz.net"), "iaas.cloud.zazuz.net");
    EXPECT_EQ(DomainOfSetting(".IaaS.example:8443"), "iaas.example");
    EXPECT_EQ(DomainOfSetting("iaas.example"), "iaas.example");
    EXPECT_EQ(ParentDomain("https://us-south.iaas.test.cloud.zazuz.net"), "iaas.test.cloud.zazuz.net");
    // The host is lowered after the first label is cut, and neither the port nor the path enters
    // it.
    EXPECT_EQ(ParentDomain("https://us-south.Example.com:8443/x"), "example.com");
    // Nothing that would take a whole top-level domain or a neighbour's address.
    EXPECT_EQ(ParentDomain("https://us-south.example"), "");
    // Address literals, with or without brackets, give no parent, even though a dotted IPv4
    // address has three dots.
    EXPECT_EQ(ParentDomain("https://127.0.0.1:9443"), "");
    EXPECT_EQ(ParentDomain("https://[::1]:9443"), "");
    // Text that does not parse as a URL gives an empty string rather than an error.
    EXPECT_EQ(ParentDomain("not a url"), "");
}

}  // namespace
}  // namespace plugin::commands::permittednetwork::vpc
