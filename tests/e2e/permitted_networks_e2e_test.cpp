// The permitted network commands end to end: the built plug-in against the
// sandbox's DNS Services API and VPC API.
#include <set>

#include "instance_fixture.h"

namespace e2e {
namespace {

using nlohmann::json;

class PermittedNetworksE2ETest : public InstanceTest {
protected:
    PermittedNetworksE2ETest() : InstanceTest("pn-dns", "pn.example.com") {}

    // The CRN of one of the sandbox's own VPCs.
    std::string BuiltInCrn(const std::string& name) const {
        // Looks the VPC up by name in the sandbox's admin state; a missing name records a failure
        // and returns an empty CRN.
        const json state = sandbox().Admin("GET", "/_sandbox/state");
        for (const auto& vpc : state["vpcs"]) {
            if (vpc["name"] == name) return vpc["crn"];
        }
        ADD_FAILURE() << "no VPC " << name;
        return {};
    }

    // A permitted network of the zone, made directly in the sandbox.
    std::string Permit(const std::string& crn) const {
        // Clearing the log after the sandbox write leaves only the requests of the command under
        // test for later checks; returns the new network's id.
        const json created = Preload({{"permitted_networks", {{{"zone_id", zone_}, {"vpc_crn", crn}}}}});
        ClearRequestLog();
        return created["permitted_networks"][0]["id"];
    }

    // Logged requests to the VPC API.
    json VpcRequests() const {
        json out = json::array();
        for (const auto& r : RequestLog()) {
            const std::string path = r.value("path", "");
            // Global lookups use /v1/vpcs and /v1/regions, region endpoints paths under
            // /vpc/<region>; any other logged request is left out.
            if (path.rfind("/v1/vpcs", 0) == 0 || path.rfind("/v1/regions", 0) == 0 || path.rfind("/vpc/", 0) == 0) {
                out.push_back(r);
            }
        }
        return out;
    }

    // The zone's permitted networks as the sandbox holds them.
    json Networks() const {
        json out = json::array();
        const json state = sandbox().Admin("GET", "/_sandbox/state");
        for (const auto& n : state["permitted_networks"]) {
            // The sandbox tags each network with its zone under "_zone"; only this fixture's zone
            // is kept.
            if (n["_zone"] == zone_) out.push_back(n);
        }
        return out;
    }

    // Logs in to a staging deployment: the host's API endpoint names one.
    void UseStagingHost() const {
        json config = ReadConfig();
        config["APIEndpoint"] = "https://api.test.cloud.zazuz.net";
        WriteConfig(config);
    }
    // Staging's us-east endpoint is the sandbox's us-east region endpoint.
    std::map<std::string, std::string> StagingEnv() const {
        // Points staging's us-east endpoint at the sandbox, so those requests arrive under
        // /vpc/us-east; no other staging region gets an endpoint.
        return {{"PELNAR_VPC_STAGING_US_EAST_ENDPOINT", sandbox().url() + "/vpc/us-east"}};
    }

};

TEST_F(PermittedNetworksE2ETest, ListAndShowNameVpcsOfBothGenerationsOverOneConnection) {
    const std::string classic = BuiltInCrn("classic-vpc-dallas");     // generation 1 (UUID id)
    const std::string app = BuiltInCrn("app-vpc-washington");         // generation 2
    const std::string first = Permit(classic);
    Permit(app);

    RunResult table = Dns({"permitted-networks", zone_});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out.rfind("Listing permitted networks for zone '" + zone_ + "' ...\nOK\n", 0), 0u) << table.out;
    // The table row puts the VPC name before the network id, padded with three spaces here.
    EXPECT_NE(table.out.find("classic-vpc-dallas   " + first), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("app-vpc-washington"), std::string::npos) << table.out;
    const json vpc = VpcRequests();
    // One lookup per network, in list order, each by the id after the CRN's last ':' and with the
    // VPC's own generation in the query.
    ASSERT_EQ(vpc.size(), 2u) << vpc.dump(1);
    EXPECT_EQ(vpc[0]["path"], "/v1/vpcs/" + classic.substr(classic.rfind(':') + 1));
    EXPECT_EQ(vpc[0]["raw_query"], "generation=1&version=2019-10-22");
    EXPECT_EQ(vpc[1]["path"], "/v1/vpcs/" + app.substr(app.rfind(':') + 1));
    EXPECT_EQ(vpc[1]["raw_query"], "generation=2&version=2019-10-22");
    // The VPC API gets the user's token in the X-Auth-User-Token header.
    EXPECT_TRUE(vpc[0]["headers"].contains("X-Auth-User-Token")) << vpc[0].dump();
    // Instance lookup, DNS Services and VPC requests: one connection, one TLS handshake.
    std::set<std::string> connections;
    // Each logged request carries the id of the connection it came on; one distinct id means one
    // connection served every request.
    for (const auto& r : RequestLog()) connections.insert(r["connection"].get<std::string>());
    EXPECT_EQ(connections.size(), 1u) << RequestLog().dump(1);

    RunResult as_json = Dns({"permitted-networks", zone_, "--output", "json"});
    ASSERT_EQ(as_json.status, 0) << as_json.err;
    const json listed = json::parse(as_json.out);
    ASSERT_EQ(listed.size(), 2u);
    // In JSON each entry's permitted_network holds exactly the CRN and the looked-up name.
    EXPECT_EQ(listed[0]["permitted_network"], json({{"vpc_crn", classic}, {"vpc_name", "classic-vpc-dallas"}}));
    EXPECT_EQ(listed[1]["permitted_network"]["vpc_name"], "app-vpc-washington");

    RunResult shown = Dns({"permitted-network", zone_, first});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out.rfind("Getting permitted network '" + first + "' for zone '" + zone_ + "' ...\nOK\n", 0), 0u)
        << shown.out;
    // The detail view shows the VPC name, the full CRN and the state ACTIVE.
    for (const std::string& part : {std::string("classic-vpc-dallas"), classic, std::string("ACTIVE")}) {
        EXPECT_NE(shown.out.find(part), std::string::npos) << part << "\n" << shown.out;
    }
}

TEST_F(PermittedNetworksE2ETest, WithoutPermittedNetworksTheTableSaysSoAndJSONIsAnEmptyList) {
    RunResult table = Dns({"permitted-networks", zone_});
    ASSERT_EQ(table.status, 0) << table.err;
    // With no networks a single sentence follows OK in place of the table.
    EXPECT_EQ(table.out, "Listing permitted networks for zone '" + zone_ +
                             "' ...\nOK\nNo permitted network was created in the zone.\n");
    RunResult as_json = Dns({"permitted-networks", zone_, "--output", "json"});
    ASSERT_EQ(as_json.status, 0) << as_json.err;
    // JSON mode prints an empty array and nothing on standard error.
    EXPECT_EQ(as_json.out, "[]\n");
    EXPECT_EQ(as_json.err, "");
}

TEST_F(PermittedNetworksE2ETest, AddByCrnCreatesBeforeTheNameLookupThatMayFail) {
    const std::string app = BuiltInCrn("app-vpc-dallas");
    RunResult added = Dns({"permitted-network-add", zone_, "--vpc-crn", app});
    ASSERT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(added.out.rfind("Adding permitted network for zone '" + zone_ + "' ...\nOK\n", 0), 0u) << added.out;
    EXPECT_NE(added.out.find("app-vpc-dallas"), std::string::npos) << added.out;
    const json posts = RequestLog();
    bool posted = false;
    for (const auto& r : posts) {
        // Only POSTs to a permitted_networks path are checked, and at least one must exist.
        if (r["method"] != "POST" || r["path"].get<std::string>().find("/permitted_networks") == std::string::npos) continue;
        posted = true;
        // The body names only the CRN and the type vpc; the VPC name is not sent.
        EXPECT_EQ(json::parse(r["body"].get<std::string>()),
                  json({{"permitted_network", {{"vpc_crn", app}}}, {"type", "vpc"}}));
    }
    EXPECT_TRUE(posted);

    // The name lookup fails after the DNS call: the network exists all the same.
    const std::string data = BuiltInCrn("data-vpc-dallas");
    // Four GETs of any VPC id get 503 with a zero Retry-After, so the retries wait no time and all
    // fail.
    InjectFault({{"method", "GET"}, {"path", "/v1/vpcs/.*"}, {"status", 503}, {"body", "VPC API down"},
                 {"headers", {{"Retry-After", "0"}}}, {"count", 4}});  // every attempt
    RunResult failed = Dns({"permitted-network-add", zone_, "--vpc-crn", data});
    // The command fails with the server's message, yet the sandbox holds two networks: the first
    // add and this one, made before the failing name lookup.
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "FAILED\nError response from server. Status code: 503; message: VPC API down\n\n");
    EXPECT_EQ(Networks().size(), 2u);
}

TEST_F(PermittedNetworksE2ETest, AddByMenusSkipsARegionWithoutVpcsAndTellsTwinsApart) {
    const std::string account = this->account()["guid"];
    // A sixth region, ca-tor, with two VPCs sharing the name twin.
    Preload({{"regions", {{{"name", "ca-tor"}, {"account_id", account}}}},
             {"vpcs", {{{"id", "r038-aaa"}, {"name", "twin"}, {"region", "ca-tor"}, {"account_id", account}},
                       {{"id", "r038-bbb"}, {"name", "twin"}, {"region", "ca-tor"}, {"account_id", account}}}}});
    ClearRequestLog();
    // eu-gb (3rd) has no VPC; ca-tor is the 6th region; the first twin is wanted.
    RunResult run = Dns({"permitted-network-add", zone_}, "3\n6\n1\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string regions = "Select Network Region\n1. us-south\n2. us-east\n3. eu-gb\n4. eu-de\n5. jp-tok\n"
                                "6. ca-tor\nEnter a number> ";
    // Everything before "Adding" is the dialogue; each typed answer appears after its prompt, and
    // the whole region menu is printed again after the empty region.
    EXPECT_EQ(run.out.substr(0, run.out.find("Adding")),
              regions + "3\nNetwork Region: eu-gb\n"
                        "No VPC network exists in selected network Region. Select other network region.\n" +
                  regions + "6\nNetwork Region: ca-tor\n"
                            "Select VPC Network\n1. twin (r038-aaa)\n2. twin (r038-bbb)\nEnter a number> 1\n");
    const json networks = Networks();
    ASSERT_EQ(networks.size(), 1u);
    // The CRN is built from the region, the account and the chosen VPC's id.
    EXPECT_EQ(networks[0]["permitted_network"]["vpc_crn"], "crn:v1:skyvane:public:is:ca-tor:a/" + account + "::vpc:r038-aaa");
    EXPECT_NE(run.out.find("twin"), std::string::npos);

    // The menus' region endpoints are those the region list gave.
    std::vector<std::string> paths;
    for (const auto& r : VpcRequests()) paths.push_back(r["path"]);
    // The region list is fetched once though its menu is shown twice; each chosen region's VPC
    // list is requested twice, then the chosen VPC is looked up by id.
    EXPECT_EQ(paths, (std::vector<std::string>{"/v1/regions", "/vpc/eu-gb/v1/vpcs", "/vpc/eu-gb/v1/vpcs",
                                               "/vpc/ca-tor/v1/vpcs", "/vpc/ca-tor/v1/vpcs", "/v1/vpcs/r038-aaa"}));
}

TEST_F(PermittedNetworksE2ETest, JsonModePrintsOneDocumentAndAsksOnStandardError) {
    // 3 picks eu-gb, which has no VPC, so 1 then picks the first region and 2 its second VPC.
    RunResult run = Dns({"permitted-network-add", zone_, "--output", "json"}, "3\n1\n2\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // json::parse rejects trailing text, so any menu text on standard output would fail here.
    const json created = json::parse(run.out);  // the whole of standard output
    EXPECT_EQ(created["permitted_network"]["vpc_name"], "app-vpc-dallas");
    EXPECT_EQ(run.out.find("Select"), std::string::npos) << run.out;
    // Menus and prompts go to standard error instead.
    EXPECT_NE(run.err.find("Select Network Region\n1. us-south\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Select VPC Network\n1. classic-vpc-dallas\n2. app-vpc-dallas\n3. data-vpc-dallas\n"),
              std::string::npos)
        << run.err;
}

TEST_F(PermittedNetworksE2ETest, MenuInputThatEndsOrIsOutOfRangeFailsWithoutCreating) {
    // Empty input ends at the region prompt, "9" is refused and input then ends, "1" ends at the
    // VPC prompt; all three fail with the same EOF error.
    for (const std::string input : {"", "9\n", "1\n"}) {
        RunResult run = Dns({"permitted-network-add", zone_}, input);
        EXPECT_EQ(run.status, 1) << input;
        EXPECT_EQ(run.err, "FAILED\nCould not read from input: EOF\n\n") << input;
        if (input == "9\n") {
            // The sandbox offers five regions here, hence the range 1 to 5.
            EXPECT_NE(run.out.find("Please enter a number between 1 to 5."), std::string::npos) << run.out;
        }
    }
    // No failed dialogue leaves a network behind.
    EXPECT_TRUE(Networks().empty());
}

TEST_F(PermittedNetworksE2ETest, StagingUsesItsEndpointsAndSkipsWhatItLacks) {
    UseStagingHost();
    // us-east in staging: generation 1 only.
    RunResult east = Dns({"permitted-network-add", zone_}, "2\n1\n", StagingEnv());
    ASSERT_EQ(east.status, 0) << east.err;
    EXPECT_NE(east.out.find("Select VPC Network\n1. classic-vpc-washington\nEnter a number> 1\n"), std::string::npos)
        << east.out;
    std::vector<std::string> requests;
    for (const auto& r : VpcRequests()) requests.push_back(r["path"].get<std::string>() + "?" + r["raw_query"].get<std::string>());
    const std::string gen1 = BuiltInCrn("classic-vpc-washington");
    const std::string id = gen1.substr(gen1.rfind(':') + 1);
    // The region list is asked with generation 2, but the us-east list and the lookup by id use
    // generation 1 only.
    EXPECT_EQ(requests, (std::vector<std::string>{"/v1/regions?generation=2&version=2019-10-22",
                                                  "/vpc/us-east/v1/vpcs?generation=1&version=2019-10-22",
                                                  "/v1/vpcs/" + id + "?generation=1&version=2019-10-22"}));

    // A failing list counts as empty in staging: the region is asked for again.
    ClearRequestLog();
    // The next two requests for us-south's list return 500.
    InjectFault({{"path", "/vpc/us-south/v1/vpcs"}, {"status", 500}, {"count", 2}});
    RunResult south = Dns({"permitted-network-add", zone_}, "1\n", StagingEnv());
    // Input ends at the repeated region menu, so the command fails with EOF, not with the server
    // error.
    EXPECT_EQ(south.status, 1);
    EXPECT_NE(south.out.find("No VPC network exists in selected network Region. Select other network region.\n"
                             "Select Network Region\n"),
              std::string::npos)
        << south.out;
    EXPECT_EQ(south.err, "FAILED\nCould not read from input: EOF\n\n");

    // A staging CRN is looked up at the staging endpoint of its region; other regions have none.
    const std::string staging = "crn:v1:staging:public:is:us-east:a/x::vpc:" + id;
    // Permit clears the log, so the VPC requests seen after this are the listing's own.
    Permit(staging);
    RunResult listed = Dns({"permitted-networks", zone_, "--output", "json"}, "", StagingEnv());
    ASSERT_EQ(listed.status, 0) << listed.err;
    // The staging network is listed last and named through the us-east staging endpoint, requested
    // with the CRN's id.
    EXPECT_EQ(json::parse(listed.out).back()["permitted_network"]["vpc_name"], "classic-vpc-washington");
    EXPECT_EQ(VpcRequests().back()["path"], "/vpc/us-east/v1/vpcs/" + id);

    // eu-gb has no staging endpoint here.
    Permit("crn:v1:staging:public:is:eu-gb:a/x::vpc:r018-x");
    RunResult unknown = Dns({"permitted-networks", zone_}, "", StagingEnv());
    EXPECT_EQ(unknown.status, 1);
    // An unresolvable region fails the whole listing, and output stops after the progress line,
    // without OK.
    EXPECT_EQ(unknown.err, "FAILED\nunknown vpc region\n\n");
    EXPECT_EQ(unknown.out, "Listing permitted networks for zone '" + zone_ + "' ...\n");
}

TEST_F(PermittedNetworksE2ETest, InProductionAFailingVpcListEndsTheCommand) {
    // Unlike staging, production reports the failed us-south list as the server's error instead of
    // treating it as empty, and nothing is created.
    InjectFault({{"path", "/vpc/us-south/v1/vpcs"}, {"status", 500}, {"body", "list broken"}});
    RunResult run = Dns({"permitted-network-add", zone_}, "1\n1\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "FAILED\nError response from server. Status code: 500; message: list broken\n\n");
    EXPECT_TRUE(Networks().empty());
}

TEST_F(PermittedNetworksE2ETest, RemoveAsksUnlessForcedAndFailsEarlyForAnUnknownId) {
    struct Case {
        const char* answer;
        std::vector<std::string> extra;
        bool removed;
    } cases[] = {
        {"n\n", {}, false},
        {"y\n", {}, true},
        {"", {"-f"}, true},
    };
    for (const auto& c : cases) {
        // Each case works on a fresh network made in the sandbox.
        const std::string id = Permit(BuiltInCrn("app-vpc-dallas"));
        std::vector<std::string> args = {"permitted-network-remove", zone_, id};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        RunResult run = Dns(args, c.answer);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string question =
            "Really remove permitted network '" + id + "' from zone '" + zone_ + "' ? [y/N]> " + c.answer;
        const std::string removing = "Removing permitted network '" + id + "' from zone '" + zone_ + "' ...\nOK\n";
        // The answer appears after the [y/N] prompt; with -f there is no question, and a decline
        // prints nothing after it.
        EXPECT_EQ(run.out, (c.extra.empty() ? question : "") + (c.removed ? removing : "")) << c.answer;
        EXPECT_EQ(Networks().size(), c.removed ? 0u : 1u) << c.answer;
        if (c.removed) {
            // After a removal the last logged request is the DELETE, sent with Accept:
            // application/json.
            const json deleted = RequestLog().back();
            EXPECT_EQ(deleted["method"], "DELETE");
            EXPECT_EQ(deleted["headers"]["Accept"], "application/json");
        }
        // A declined removal is cleaned up by a forced one, so each case starts without networks.
        if (!c.removed) Dns({"permitted-network-remove", zone_, id, "-f"});
    }

    // The unknown id fails before any question: output stays empty although "y" is supplied.
    RunResult unknown = Dns({"permitted-network-remove", zone_, "nope"}, "y\n");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err, "FAILED\nThe permitted network 'nope' was not found.\n\n");
    EXPECT_EQ(unknown.out, "");
}

TEST_F(PermittedNetworksE2ETest, ARefusedTokenIsRefreshedOnceAndTheLookupRetried) {
    const std::string id = Permit(BuiltInCrn("app-vpc-dallas"));
    const std::string before = ReadConfig()["IAMToken"];
    InjectFault({{"path", "/v1/vpcs/.*"}, {"status", 401}, {"body", "token expired"}});
    RunResult run = Dns({"permitted-network", zone_, id});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("app-vpc-dallas"), std::string::npos);
    std::vector<std::string> steps;
    for (const auto& r : RequestLog()) {
        const std::string path = r["path"];
        // Keeps VPC lookups and token requests; each step is the path's first nine characters,
        // "/v1/vpcs/" or "/identity", and the status.
        if (path.rfind("/v1/vpcs/", 0) == 0 || path == "/identity/token") {
            steps.push_back(path.substr(0, 9) + " " + std::to_string(r["status"].get<int>()));
        }
    }
    // One refusal, one token refresh, one successful retry; the new token is written back to the
    // configuration.
    EXPECT_EQ(steps, (std::vector<std::string>{"/v1/vpcs/ 401", "/identity 200", "/v1/vpcs/ 200"}));
    EXPECT_NE(ReadConfig()["IAMToken"], before);

    // With two refusals the retry also gets 401, and the command fails with it instead of
    // refreshing again.
    InjectFault({{"path", "/v1/vpcs/.*"}, {"status", 401}, {"body", "token expired"}, {"count", 2}});
    RunResult twice = Dns({"permitted-network", zone_, id});
    EXPECT_EQ(twice.status, 1);
    EXPECT_EQ(twice.err, "FAILED\nError response from server. Status code: 401; message: token expired\n\n");
}

TEST_F(PermittedNetworksE2ETest, BadVpcAnswersAreClearErrors) {
    const std::string id = Permit(BuiltInCrn("app-vpc-dallas"));
    struct Case {
        json fault;
        std::string error;  // the start of the message
    } cases[] = {
        {{{"kind", "status"}, {"status", 404}, {"body", "VPC not found"}},
         "Error response from server. Status code: 404; message: VPC not found"},
        {{{"kind", "not_json"}}, "the response body is not JSON: parse error at line 1, column 1"},
        {{{"kind", "status"}, {"status", 200}, {"body", ""}}, "empty response body"},
        {{{"kind", "close"}}, ""},
    };
    for (const auto& c : cases) {
        json fault = c.fault;
        fault["path"] = "/v1/vpcs/.*";
        InjectFault(fault);
        RunResult run = Dns({"permitted-network", zone_, id});
        EXPECT_EQ(run.status, 1) << fault.dump();
        ASSERT_EQ(run.err.rfind("FAILED\n", 0), 0u) << run.err;
        // Drops the seven characters of "FAILED\n" and the trailing "\n\n"; e.g. "FAILED\nX\n\n",
        // ten characters, leaves "X".
        const std::string message = run.err.substr(7, run.err.size() - 9);
        EXPECT_FALSE(message.empty()) << fault.dump();
        EXPECT_EQ(message.rfind(c.error, 0), 0u) << message;
        // Each failure stops output after the progress line, without OK.
        EXPECT_EQ(run.out, "Getting permitted network '" + id + "' for zone '" + zone_ + "' ...\n");
    }

    // Malformed CRNs, and an id that tries to leave its path segment.
    for (const std::string crn : {"not-a-crn", "crn:v1:skyvane:public:is:us-south:a/x::vpc:r006-x?generation=1&y#z"}) {
        const std::string bad = Permit(crn);
        RunResult run = Dns({"permitted-network", zone_, bad});
        EXPECT_EQ(run.status, 1) << crn;
        if (crn == "not-a-crn") {
            // A CRN that does not parse fails before any request to the VPC API.
            EXPECT_EQ(run.err, "FAILED\nmalformed CRN\n\n");
            EXPECT_TRUE(VpcRequests().empty());
        } else {
            const json sent = VpcRequests();
            ASSERT_EQ(sent.size(), 1u);
            // The id after the last ':' keeps its '?' and '#' percent-encoded in the path, so the
            // query string stays the plug-in's own.
            EXPECT_EQ(sent[0]["path"], "/v1/vpcs/r006-x%3Fgeneration=1&y%23z");
            EXPECT_EQ(sent[0]["raw_query"], "generation=2&version=2019-10-22");
        }
        ClearRequestLog();
    }
}

}  // namespace
}  // namespace e2e
