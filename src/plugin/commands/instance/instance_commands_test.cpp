// The instance commands run in-process: a PelnarContext over a fake host
// context, a PelnarClient over an in-memory resource controller, and a UI
// over string streams.
#include "plugin/commands/instance/instance_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/command.h"
#include "hostsdk/terminal/terminal_ui.h"
#include "platform/testsupport/temp_dir.h"
#include "plugin/api/api_test_fixture.h"
#include "plugin/command/root.h"
#include "plugin/commands/instance/environment.h"
#include "plugin/context/pelnar_context.h"

namespace plugin::commands::instance {
namespace {

using nlohmann::json;

// The plan id the production "standard-dns" plan resolves to; tests pass it both as an argument
// and as the expected resource_plan_id.
constexpr const char* kProdPlanID = "2c8fa097-d7c2-4df2-b53e-2efb7874cdf7";

json InstanceRecord(const std::string& guid, const std::string& name, const std::string& crn = {}) {
    // Without an explicit CRN, one is built from the guid in the account "acc-guid", and that same
    // string serves as both id and crn.
    std::string id = crn.empty() ? "crn:v1:skyvane:public:zuz-avaz:global:a/acc-guid:" + guid + "::" : crn;
    return {{"id", id},          {"guid", guid}, {"crn", id}, {"name", name}, {"resource_plan_id", kProdPlanID},
            {"state", "active"}, {"resource_id", "b4ed8a30-936f-11e9-b289-1d079699cbe5"}};
}

// A resource controller and resource manager in memory: enough of the API
// for the instance commands, with every request recorded by the transport.
class FakeResourceController {
public:
    // Service state shared by every Run in one test: created instances are appended, deleted ones
    // erased, and updates written in place.
    json instances = json::array();
    json groups = json::array({{{"id", "rg-guid"}, {"name", "default"}}, {{"id", "rg-2"}, {"name", "web"}}});

    transport::Result Answer(const transport::Request& r) {
        const std::string path = r.url.substr(r.url.find('/', 8));
        // rfind with position 0 is a prefix test, and a null next_url makes the listing a single
        // page.
        if (r.method == "GET" && path.rfind("/v2/resource_instances", 0) == 0)
            return Json(200, json{{"resources", instances}, {"next_url", nullptr}});
        if (r.method == "GET" && path.rfind("/v2/resource_groups", 0) == 0)
            return Json(200, json{{"resources", groups}});
        // Every POST is taken as an instance creation; the new record always gets guid "new-guid"
        // and echoes the request's group, plan and target.
        if (r.method == "POST") {
            json in = json::parse(r.body);
            json created = InstanceRecord("new-guid", in["name"]);
            created["resource_group_id"] = in["resource_group"];
            created["resource_plan_id"] = in["resource_plan_id"];
            created["target_crn"] = in["target"];
            instances.push_back(created);
            return Json(201, created);
        }
        // With the routes served in SetUp, only PATCH and DELETE get here; the last path segment
        // is the guid, so "/v2/resource_instances/g1" gives "g1".
        const std::string guid = path.substr(path.rfind('/') + 1);
        for (auto it = instances.begin(); it != instances.end(); ++it) {
            if ((*it)["guid"] != guid) continue;
            if (r.method == "DELETE") {
                // Returns right after erase, so the invalidated iterator is not used again.
                instances.erase(it);
                return Json(204, nullptr);
            }
            // Any other method is an update, and only name and resource_plan_id are copied from
            // the body.
            json in = json::parse(r.body);
            for (const char* key : {"name", "resource_plan_id"}) {
                if (in.contains(key)) (*it)[key] = in[key];
            }
            return Json(200, *it);
        }
        // An unknown guid gets a 404 with a message body.
        return Json(404, json{{"message", "Instance was not found."}});
    }

private:
    static transport::Result Json(int status, const json& body) {
        transport::Response response;
        response.status_code = status;
        response.reason = transport::StandardReason(status);
        // A null body, as in a delete's 204, leaves the response with no body and no Content-Type.
        if (!body.is_null()) {
            response.body = body.dump();
            response.headers = {{"Content-Type", "application/json"}};
        }
        return transport::Result::Of(std::move(response));
    }
};

// Some line of `text` holds all `parts`, in that order.
bool HasLine(const std::string& text, const std::vector<std::string>& parts) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Each part is searched for from where the previous one was found, so the parts must
        // appear in the given order on one line.
        size_t at = 0;
        bool all = true;
        for (const auto& part : parts) {
            at = line.find(part, at);
            if (at == std::string::npos) {
                all = false;
                break;
            }
        }
        if (all) return true;
    }
    return false;
}

// status is empty on success and holds the error otherwise, which is why tests assert it is false
// before reading out.
struct Outcome {
    common::Status status;
    std::string out;
    std::string err;
};

class InstanceCommandsTest : public api::testing::ApiTest {
protected:
    // The same in-memory service answers every route, and each test gets its own temporary
    // directory for the context's files.
    void SetUp() override {
        dir_ = platform::testsupport::MakeTempDir("qm-instance");
        auto answer = [this](const transport::Request& r) { return service.Answer(r); };
        // The text before the space is the method; the rest is the path pattern, which ends in *
        // for the per-instance routes.
        for (const char* route : {"GET /v2/resource_instances", "GET /v2/resource_groups", "POST /v2/resource_instances",
                                  "PATCH /v2/resource_instances/*", "DELETE /v2/resource_instances/*"}) {
            const std::string text = route;
            http.Serve({text.substr(0, text.find(' ')), text.substr(text.find(' ') + 1)}, answer);
        }
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // One command line, as the entry point runs it, with `input` on stdin.
    Outcome Run(const std::vector<std::string>& args, const std::string& input = "") {
        std::istringstream in(input);
        std::ostringstream out, err;
        auto ui = hostsdk::terminal::NewUI(in, out, err);
        // Each call gets a new client, context, UI and root command; only the service, the
        // recorded requests, pc and the files under dir_ carry over between runs.
        auto client = Create();
        // If the client cannot be created, the run ends with its error and no output.
        if (!client.ok()) return {client.error(), "", ""};
        context::PelnarContext ctx(pc, *ui, (*client)->InstanceLister(), dir_, args, client->get());
        command::Dependencies deps{&ctx};
        command::RootCommand root;
        // Registers every instance command in registration order before executing the arguments.
        for (const auto* info : InstanceCommands()) root.Register(*info, deps);
        cli::ExecuteResult result = cli::ExecuteC(root.Cmd(), args, out, err);
        return {result.status, out.str(), err.str()};
    }

    size_t Requests(const std::string& method) const {
        size_t n = 0;
        // Counts requests since http.requests was last cleared; the bool comparison adds 0 or 1.
        for (const auto& r : http.requests) n += r.method == method;
        return n;
    }

    FakeResourceController service;
    std::string dir_;
};

// The plan name and the plan id both resolve to the same plan, and without -g the request carries
// the host's current group, expected to be "rg-guid".
TEST_F(InstanceCommandsTest, CreateTakesAPlanByNameOrIdAndTheCurrentResourceGroup) {
    for (const std::string plan : {"standard-dns", kProdPlanID}) {
        http.requests.clear();
        Outcome r = Run({"instance-create", "dns-" + plan, plan});
        ASSERT_FALSE(r.status) << r.status->message;
        ASSERT_EQ(Requests("POST"), 1u);
        // The POST is the only request, because no group listing is needed when -g is absent.
        json body = Body(0);
        EXPECT_EQ(body["resource_plan_id"], kProdPlanID);
        EXPECT_EQ(body["resource_group"], "rg-guid");
        EXPECT_EQ(body["target"],
                  "crn:v1:skyvane:public:globalcatalog::::deployment:2c8fa097-d7c2-4df2-b53e-2efb7874cdf7%3Aglobal58224");
        // The new instance is shown, without progress or success line.
        EXPECT_EQ(r.out.find("OK"), std::string::npos);
        EXPECT_NE(r.out.find("dns-" + plan), std::string::npos);
    }
}

// Every case fails in Check; only the -g case reaches the service, for a group listing that has no
// "nope".
TEST_F(InstanceCommandsTest, CreateRefusesBadInputBeforeCreatingAnything) {
    struct Case {
        std::vector<std::string> args;
        std::string group;  // the host's current resource group
        std::string message;
        size_t requests;
    };
    const std::vector<Case> cases = {
        {{"instance-create", "a", "gold"}, "rg-guid",
         "Incorrect Usage. The value \"gold\" is not valid for \"PLAN\". Valid values for \"PLAN\" are "
         "\"standard-dns\".",
         0},
        {{"instance-create", "a", "standard-dns"}, "",
         "Resource group is not set yet. Use 'tarvelcloud target -g RESOURCE_GROUP' to set the context resource "
         "group before running the command.",
         0},
        {{"instance-create", "a", "standard-dns", "-g", "nope"}, "rg-guid",
         "Resource group 'nope' is not found in account 'Test Account'.", 1},
        {{"instance-create", "a"}, "rg-guid", "Incorrect Usage. 'INSTANCE_NAME' and 'PLAN' are both required.", 0},
    };
    for (const auto& c : cases) {
        http.requests.clear();
        // Each case sets the host's current group, because pc stays changed for the cases that
        // follow.
        pc.resource_group.GUID = c.group;
        Outcome r = Run(c.args);
        ASSERT_TRUE(r.status) << c.message;
        EXPECT_EQ(r.status->message, c.message);
        EXPECT_EQ(http.requests.size(), c.requests) << c.message;
    }
}

// A group name and a group id both give the id "rg-2": first comes the account's group listing,
// then the POST.
TEST_F(InstanceCommandsTest, CreateFindsTheResourceGroupByNameOrId) {
    for (const std::string group : {"web", "rg-2"}) {
        http.requests.clear();
        Outcome r = Run({"instance-create", "a", "standard-dns", "-g", group});
        ASSERT_FALSE(r.status) << r.status->message;
        ASSERT_EQ(http.requests.size(), 2u);
        EXPECT_NE(http.requests[0].url.find("/v2/resource_groups?account_id=acc-guid"), std::string::npos);
        EXPECT_EQ(Body(1)["resource_group"], "rg-2");
    }
}

// The endpoint contains "test", so the environment must be given; with it, "free-plan" resolves
// from the staging plan table.
TEST_F(InstanceCommandsTest, CreateOnATestHostNeedsTheEnvironment) {
    pc.api_endpoint = "https://cloud.test.example";
    Outcome r = Run({"instance-create", "a", "free-plan"});
    ASSERT_TRUE(r.status);
    EXPECT_EQ(r.status->message, std::string("Incorrect Usage. ") + kEnvMessageCreate);

    r = Run({"instance-create", "a", "free-plan", "--env", "staging"});
    ASSERT_FALSE(r.status) << r.status->message;
    // The last recorded request is the POST, and its plan id comes from the staging table, not the
    // production one.
    EXPECT_EQ(Body(http.requests.size() - 1)["resource_plan_id"], "dc1460a6-37bd-4e2b-8180-d0f86ff39baa");
}

// Failing option checks send no request, and a valid update sends a PATCH body holding only the
// given option.
TEST_F(InstanceCommandsTest, UpdateChecksItsOptionsBeforeTheLookUpAndSendsOnlyWhatIsGiven) {
    service.instances = json::array({InstanceRecord("g1", "dns")});
    Outcome r = Run({"instance-update", "dns"});
    ASSERT_TRUE(r.status);
    EXPECT_EQ(r.status->message, "At least one option is required.");
    EXPECT_TRUE(http.requests.empty());

    // An unknown plan is refused with the update wording, which names "--plan" instead of "PLAN".
    r = Run({"instance-update", "dns", "--plan", "gold"});
    ASSERT_TRUE(r.status);
    EXPECT_EQ(r.status->message, "Incorrect Usage. The value \"gold\" is not valid for \"--plan\". Valid values for "
                                 "\"--plan\" are \"standard-dns\".");
    EXPECT_EQ(Requests("PATCH"), 0u);

    r = Run({"instance-update", "dns", "--name", "renamed"});
    ASSERT_FALSE(r.status) << r.status->message;
    ASSERT_EQ(Requests("PATCH"), 1u);
    EXPECT_NE(http.requests.back().url.find("/v2/resource_instances/g1"), std::string::npos);
    // The body holds only the name; resource_plan_id is left out when --plan is not given.
    EXPECT_EQ(Body(http.requests.size() - 1), (json{{"name", "renamed"}}));

    // The cache now knows the new name without another listing.
    http.requests.clear();
    // Looking up the new name needs no listing, so the PATCH is the only request.
    r = Run({"instance-update", "renamed", "--plan", kProdPlanID});
    ASSERT_FALSE(r.status) << r.status->message;
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(Body(0), (json{{"resource_plan_id", kProdPlanID}}));
}

// One argument sets the context instance and two arguments show it; --unset wins even when an
// argument is given; with nothing set, the bare command fails.
TEST_F(InstanceCommandsTest, TargetUnsetWinsAndSeveralArgumentsShowTheCurrentOne) {
    service.instances = json::array({InstanceRecord("g1", "dns")});
    ASSERT_FALSE(Run({"instance-target", "dns"}).status);

    Outcome shown = Run({"instance-target", "a", "b"});
    ASSERT_FALSE(shown.status) << shown.status->message;
    EXPECT_EQ(shown.out.rfind("Current context service instance is 'dns'.\n", 0), 0u) << shown.out;

    Outcome unset = Run({"instance-target", "dns", "--unset"});
    ASSERT_FALSE(unset.status) << unset.status->message;
    EXPECT_EQ(unset.out, "OK\nContext service instances unset succeeded.\n");

    Outcome none = Run({"instance-target"});
    ASSERT_TRUE(none.status);
    // After the unset, the bare command has nothing to show and fails.
    EXPECT_EQ(none.status->message.rfind("Context instance is not set yet.", 0), 0u);
}

// The table output parses the CRN and reports a short one as an error, while JSON output passes
// the CRN through unchanged.
TEST_F(InstanceCommandsTest, AMalformedCrnFromTheServiceIsReportedNotHidden) {
    service.instances = json::array({InstanceRecord("g1", "bad", "crn:v1:too:short")});
    Outcome r = Run({"instance", "bad"});
    ASSERT_TRUE(r.status);
    EXPECT_NE(r.status->message.find("malformed CRN"), std::string::npos);

    // The JSON form does not parse the CRN and succeeds.
    r = Run({"instance", "bad", "--output", "json"});
    ASSERT_FALSE(r.status) << r.status->message;
    EXPECT_EQ(json::parse(r.out)["crn"], "crn:v1:too:short");
}

// The default endpoint is a production host, so --env dev is ignored and the production plans
// appear; on a stage1 host the dev plans appear, including freeplan.
TEST_F(InstanceCommandsTest, PlansShowTheEnvironmentsHostAndPlans) {
    Outcome prod = Run({"plans", "--env", "dev"});
    ASSERT_FALSE(prod.status) << prod.status->message;
    EXPECT_NE(prod.out.find("api.dns-svcs.cloud.zazuz.net"), std::string::npos) << prod.out;
    EXPECT_TRUE(HasLine(prod.out, {"standard-dns", "2c8fa097-d7c2-4df2-b53e-2efb7874cdf7"})) << prod.out;
    EXPECT_EQ(prod.out.find("freeplan"), std::string::npos);

    // pc stays changed, so the run without --env below also sees this test host.
    pc.api_endpoint = "https://cloud.stage1.example";
    Outcome dev = Run({"plans", "--env", "dev"});
    ASSERT_FALSE(dev.status) << dev.status->message;
    EXPECT_NE(dev.out.find("e715ff80-7748-11e9-a4bc-7352a5c9a139"), std::string::npos) << dev.out;
    EXPECT_NE(dev.out.find("api.dns-svcs.dev.zazuz-dev.net"), std::string::npos);
    EXPECT_NE(dev.out.find("freeplan"), std::string::npos);

    Outcome missing = Run({"plans"});
    ASSERT_TRUE(missing.status);
    EXPECT_EQ(missing.status->message, std::string("Incorrect Usage. ") + kEnvMessageOthers);
    // The missing environment is refused before any request is made.
    EXPECT_TRUE(http.requests.empty());
}

}  // namespace
}  // namespace plugin::commands::instance
