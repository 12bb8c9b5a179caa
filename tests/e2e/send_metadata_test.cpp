// The plug-in's metadata exchange, and the fixture's logged-in host.
#include <httplib.h>

#include "sandbox_fixture.h"

namespace e2e {
namespace {

using nlohmann::json;

// The fixture adds nothing, so each test gets the base sandbox host unchanged.
class SendMetadataTest : public SandboxTest {};

TEST_F(SendMetadataTest, PrintsOnlyTheMetadataAndTouchesNoService) {
    const RunResult r = Run({"SendMetadata"});
    ASSERT_EQ(r.status, 0) << r.err;
    const json meta = json::parse(r.out, nullptr, false);
    ASSERT_TRUE(meta.is_object()) << r.out;
    EXPECT_FALSE(meta.value("Name", "").empty());
    EXPECT_EQ(meta["SDKVersion"], (json{{"Major", 0}, {"Minor", 5}, {"Build", 0}}));
    EXPECT_TRUE(meta["Commands"].is_array());
    // The metadata must end without a trailing newline.
    EXPECT_NE(r.out.back(), '\n');
    // An empty log shows that the exchange sent no request at all.
    EXPECT_TRUE(RequestLog().empty());
}

TEST_F(SendMetadataTest, FixtureGivesEachTestALoggedInHostOfItsOwn) {
    const json config = ReadConfig();
    ASSERT_TRUE(config.is_object());
    EXPECT_EQ(config["APIEndpoint"], sandbox().url());
    EXPECT_EQ(config["Account"]["GUID"], account()["guid"]);
    EXPECT_EQ(config["ResourceGroup"]["GUID"], resource_group()["id"]);

    // The sandbox's own certificate is the CA, so the request is checked against the local test
    // server.
    httplib::SSLClient client("127.0.0.1", sandbox().port());
    client.set_ca_cert_path(sandbox().certificate().c_str());
    client.enable_server_certificate_verification(true);
    auto res = client.Get("/v2/resource_groups", {{"Authorization", config["IAMToken"].get<std::string>()}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // Exactly one entry means the fixture's setup left the log empty and only this GET was
    // recorded.
    ASSERT_EQ(RequestLog().size(), 1u);
    EXPECT_EQ(RequestLog()[0]["token"], "valid");

    const json instance = CreateInstance("e2e-dns");
    EXPECT_EQ(instance["account_id"], account()["guid"]);
    // A zone that has just been made starts out in PENDING_NETWORK_ADD.
    EXPECT_EQ(CreateZone(instance["guid"], "e2e.example.com")["state"], "PENDING_NETWORK_ADD");
}

}  // namespace
}  // namespace e2e
