/*
 * Table-driven checks of Endpoint: exact URLs for a few services in the production domain, shape
 * checks of both URLs of every service in the test domain, and the three error messages in the
 * order the function tests for them.
 */
#include "hostsdk/endpoints/endpoints.h"

#include <gtest/gtest.h>

namespace hostsdk::endpoints {
namespace {

TEST(EndpointTest, BuildsPublicAndPrivateURLs) {
    struct Case {
        const char* service;
        const char* region;
        bool privateEndpoint;
        const char* want;
    };
    // The second case passes a region with a public URL to show it is ignored; the last two show
    // the two global-search services sharing one host family under different prefixes.
    const Case cases[] = {
        {RESOURCE_CONTROLLER, "", false, "https://resource-controller.cloud.zazuz.example"},
        {RESOURCE_CONTROLLER, "us-south", false, "https://resource-controller.cloud.zazuz.example"},
        {RESOURCE_CONTROLLER, "us-south", true, "https://private.us-south.resource-controller.cloud.zazuz.example"},
        {GLOBAL_SEARCH, "eu-de", true, "https://api.private.eu-de.global-search.cloud.zazuz.example"},
        {GLOBAL_TAGGING, "eu-de", true, "https://tags.private.eu-de.global-search.cloud.zazuz.example"},
    };
    for (const auto& c : cases) {
        auto got = Endpoint(c.service, PRODUCTION_CLOUD_DOMAIN, c.region, c.privateEndpoint);
        ASSERT_TRUE(got.ok()) << c.service << ": " << got.error().message;
        EXPECT_EQ(*got, c.want);
    }
}

TEST(EndpointTest, EveryServiceHasBothURLs) {
    // The list must name every key of the table; a key added there without being added here goes
    // unchecked.
    for (const char* service : {GLOBAL_SEARCH, GLOBAL_TAGGING, ACCOUNT_MANAGEMENT, USER_MANAGEMENT, BILLING,
                                ENTERPRISE, RESOURCE_CONTROLLER, GLOBAL_CATALOG}) {
        auto pub = Endpoint(service, TEST_CLOUD_DOMAIN, "", false);
        auto priv = Endpoint(service, TEST_CLOUD_DOMAIN, "jp-tok", true);
        ASSERT_TRUE(pub.ok() && priv.ok()) << service;
        // rfind at position 0 is a prefix test: the public URL must start with the scheme.
        EXPECT_EQ(pub->rfind("https://", 0), 0u);
        EXPECT_NE(priv->find(".jp-tok."), std::string::npos) << *priv;
        // No '<' left means both placeholders were replaced; public URLs are built here with an
        // empty region, so this also shows they need none.
        EXPECT_EQ(pub->find('<'), std::string::npos) << *pub;
    }
}

TEST(EndpointTest, Errors) {
    struct Case {
        const char* service;
        const char* domain;
        const char* region;
        bool privateEndpoint;
        const char* want;
    };
    // The second case gives a region but an empty domain; the third asks for a private URL with no
    // region, which fails only because the private template holds the region placeholder.
    const Case cases[] = {
        {"dns", PRODUCTION_CLOUD_DOMAIN, "", false, "the endpoint of service 'dns' was unknown"},
        {BILLING, "", "us-south", false, "the cloud domain is empty"},
        {BILLING, PRODUCTION_CLOUD_DOMAIN, "", true, "region is required to get the endpoint of service 'billing'"},
    };
    for (const auto& c : cases) {
        auto got = Endpoint(c.service, c.domain, c.region, c.privateEndpoint);
        ASSERT_FALSE(got.ok()) << c.want;
        EXPECT_EQ(got.error().message, c.want);
    }
}

}  // namespace
}  // namespace hostsdk::endpoints
