// The instance commands end to end: the built plug-in against the sandbox's
// resource controller and resource manager.
#include <sys/stat.h>

#include <algorithm>

#include "sandbox_fixture.h"

namespace e2e {
namespace {

using nlohmann::json;

// Plan ids expected in requests and output. The first goes with the plan name "standard-dns" on
// any host. The second is what "free-plan" resolves to with --env staging.
constexpr const char* kProdPlanID = "2c8fa097-d7c2-4df2-b53e-2efb7874cdf7";
constexpr const char* kStagingFreePlanID = "dc1460a6-37bd-4e2b-8180-d0f86ff39baa";

// Non-overlapping count: each search restarts just past the previous match, so "aaaa" holds "aa"
// twice, not three times.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

class InstancesE2ETest : public SandboxTest {
protected:
    // Instances of this test's account made directly in the sandbox; a
    // guid may be given as "name=guid".
    json Seed(const std::vector<std::string>& names) const {
        // An entry "name=guid" is split at the first "=" to give both fields. With no "=" the
        // whole entry is the name and the sandbox picks the guid. The seeding requests are cleared
        // from the log, and value() yields an empty array if the reply has no "instances".
        json items = json::array();
        for (const auto& entry : names) {
            json item = {{"account_id", account()["guid"]}};
            const size_t eq = entry.find('=');
            item["name"] = entry.substr(0, eq);
            if (eq != std::string::npos) item["guid"] = entry.substr(eq + 1);
            items.push_back(item);
        }
        const json created = Preload({{"instances", items}});
        ClearRequestLog();
        return created.value("instances", json::array());
    }

    // The account's instances as the sandbox holds them.
    json ServiceInstances() const {
        json out = json::array();
        // The sandbox's whole state is read through its admin route, and only instances whose
        // account_id matches this test's account are kept.
        const json state = sandbox().Admin("GET", "/_sandbox/state");
        for (const auto& inst : state["instances"]) {
            if (inst["account_id"] == account()["guid"]) out.push_back(inst);
        }
        return out;
    }

    // The plug-in's cache under the fixture's config home; the context test checks its permission
    // bits.
    std::string CacheFile() const { return config_home() + "/plugins/quillmere/cache"; }
};

TEST_F(InstancesE2ETest, ListsInstancesAsATableOrAsExactlyOneJsonDocument) {
    // Two instances are seeded straight into the sandbox, so listing them must go through the
    // resource controller.
    const json seeded = Seed({"alpha", "beta"});

    RunResult table = Run({"instances"});
    ASSERT_EQ(table.status, 0) << table.err;
    // The text output must begin with the progress line and "OK", then a table with Name and
    // Service Name columns.
    EXPECT_EQ(table.out.rfind("Retrieving service instances for service 'zuz-avaz' ...\nOK\n", 0), 0u) << table.out;
    EXPECT_NE(table.out.find("Name"), std::string::npos);
    EXPECT_NE(table.out.find("Service Name"), std::string::npos);
    for (const auto& inst : seeded) {
        EXPECT_NE(table.out.find(inst["guid"].get<std::string>()), std::string::npos) << table.out;
    }
    EXPECT_NE(table.out.find("zuz-avaz"), std::string::npos);

    // "-o" and the upper-case "JSON" are accepted the same as "--output json".
    const std::vector<std::vector<std::string>> json_lines = {{"instances", "--output", "json"},
                                                              {"instances", "-o", "JSON"}};
    for (const auto& args : json_lines) {
        RunResult r = Run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        // The whole of standard output is one document: nothing before or after.
        const json doc = json::parse(r.out, nullptr, false);
        ASSERT_TRUE(doc.is_array()) << r.out;
        ASSERT_EQ(doc.size(), 2u);
        // The names are sorted first because the order of the list is not relied on.
        std::vector<std::string> names = {doc[0]["name"], doc[1]["name"]};
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"alpha", "beta"}));
        EXPECT_EQ(doc[0]["resource_plan_id"], kProdPlanID);
        // The raw plan id is given, with no plan_name added.
        EXPECT_FALSE(doc[0].contains("plan_name"));
    }
}

TEST_F(InstancesE2ETest, ShowsOneInstanceByNameGuidOrCrn) {
    const json inst = Seed({"shown"})[0];
    // The same instance must resolve by its name, its guid and its crn.
    for (const std::string& key :
         std::vector<std::string>{"shown", inst["guid"].get<std::string>(), inst["crn"].get<std::string>()}) {
        RunResult r = Run({"instance", key});
        ASSERT_EQ(r.status, 0) << key << ": " << r.err;
        // Only the table: no progress line, no success line.
        EXPECT_EQ(r.out.find("OK"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("shown"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(inst["guid"].get<std::string>()), std::string::npos);
        EXPECT_NE(r.out.find("Resource Group ID"), std::string::npos);
    }
    RunResult j = Run({"instance", "shown", "--output", "json"});
    ASSERT_EQ(j.status, 0) << j.err;
    EXPECT_EQ(json::parse(j.out)["crn"], inst["crn"]);
}

// The first run fetches the instance list once. The second finds the name in the cache and sends
// nothing. An unknown name then makes one fresh fetch before failing.
TEST_F(InstancesE2ETest, AnUnknownNameRefreshesTheCacheOnceThenFails) {
    Seed({"known"});
    RunResult first = Run({"instance", "known"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(Requests("GET", "/v2/resource_instances").size(), 1u);

    // Cached now: no request at all.
    ClearRequestLog();
    ASSERT_EQ(Run({"instance", "known"}).status, 0);
    EXPECT_TRUE(RequestLog().empty()) << RequestLog().dump();

    RunResult missing = Run({"instance", "nope"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err.rfind("FAILED\nInstance nope does not exist.\n", 0), 0u) << missing.err;
    // The log was cleared after the first run, so this single GET is the refetch caused by "nope".
    EXPECT_EQ(Requests("GET", "/v2/resource_instances").size(), 1u);
}

// A bad --output value fails before any lookup, so the log stays empty.
TEST_F(InstancesE2ETest, AnUnknownOutputFormatFailsBeforeAnyLookUp) {
    RunResult r = Run({"instance", "whatever", "--output", "xml"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Unknow output format, only JSON is supported now."), std::string::npos) << r.err;
    EXPECT_TRUE(RequestLog().empty()) << RequestLog().dump();
}

TEST_F(InstancesE2ETest, CreatesWithAPlanNameOrIdAndAResourceGroupByNameOrId) {
    // A second resource group, "web", is added so it can be picked by name or by id. The other
    // cases fall back to the group from the host config.
    const json group = Preload({{"resource_groups",
                                 {{{"account_id", account()["guid"]}, {"name", "web"}, {"id", "rg-web-0001"}}}}})
                           ["resource_groups"][0];
    struct Case {
        std::vector<std::string> args;
        std::string group_id;
    };
    const std::vector<Case> cases = {
        {{"instance-create", "by-name", "standard-dns"}, resource_group()["id"]},
        {{"instance-create", "by-id", kProdPlanID}, resource_group()["id"]},
        {{"instance-create", "group-name", "standard-dns", "-g", "web"}, group["id"]},
        {{"instance-create", "group-id", "standard-dns", "--resource-group", "rg-web-0001"}, group["id"]},
    };
    for (const auto& c : cases) {
        const std::string& name = c.args[1];
        RunResult r = Run(c.args);
        ASSERT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_NE(r.out.find(name), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("OK"), std::string::npos) << r.out;
        const json created = Requests("POST", "/v2/resource_instances");
        ASSERT_EQ(created.size(), 1u) << name;
        // The log keeps request bodies as strings, so each one is parsed before its fields are
        // compared.
        const json body = json::parse(created[0]["body"].get<std::string>());
        EXPECT_EQ(body["name"], name);
        EXPECT_EQ(body["resource_plan_id"], kProdPlanID);
        EXPECT_EQ(body["resource_group"], c.group_id) << name;
        // The target is the same for every case, whichever way the plan was given.
        EXPECT_EQ(body["target"],
                  "crn:v1:skyvane:public:globalcatalog::::deployment:2c8fa097-d7c2-4df2-b53e-2efb7874cdf7%3Aglobal58224");
        // Cleared each time so the next case again expects exactly one POST.
        ClearRequestLog();
    }
    EXPECT_EQ(ServiceInstances().size(), cases.size());

    // The new instances went into the cache: showing one needs no request.
    ASSERT_EQ(Run({"instance", "group-id"}).status, 0);
    EXPECT_TRUE(RequestLog().empty()) << RequestLog().dump();
}

TEST_F(InstancesE2ETest, CreateFailsWithoutAResourceGroupOrAPlanThatExists) {
    // An unknown group name fails after a single GET of the resource groups. The message names the
    // account from the host config.
    RunResult unknown = Run({"instance-create", "x", "standard-dns", "-g", "nowhere"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("Resource group 'nowhere' is not found in account '" +
                               account()["name"].get<std::string>() + "'."),
              std::string::npos)
        << unknown.err;
    EXPECT_EQ(Requests("GET", "/v2/resource_groups").size(), 1u);

    // An unknown plan is a usage error listing the valid plan names, followed by the help.
    RunResult plan = Run({"instance-create", "x", "gold"});
    EXPECT_EQ(plan.status, 1);
    EXPECT_NE(plan.err.find("Incorrect Usage. The value \"gold\" is not valid for \"PLAN\". Valid values for "
                            "\"PLAN\" are \"standard-dns\"."),
              std::string::npos)
        << plan.err;
    EXPECT_NE(plan.out.find("instance-create"), std::string::npos) << "help follows a usage error";

    // No targeted resource group on the host: nothing is asked of any service.
    json config = ReadConfig();
    // A blank resource group in the host config makes the create fail before any request, and
    // nothing is created.
    config["ResourceGroup"] = {{"GUID", ""}, {"Name", ""}, {"State", ""}, {"Default", false}, {"QuotaID", ""}};
    WriteConfig(config);
    ClearRequestLog();
    RunResult none = Run({"instance-create", "x", "standard-dns"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("Resource group is not set yet. Use 'tarvelcloud target -g RESOURCE_GROUP' to set the "
                            "context resource group before running the command."),
              std::string::npos)
        << none.err;
    EXPECT_TRUE(RequestLog().empty()) << RequestLog().dump();
    EXPECT_TRUE(ServiceInstances().empty());
}

TEST_F(InstancesE2ETest, UpdatesTheNameAndThePlan) {
    const json inst = Seed({"before"})[0];
    // A rename sends a PATCH whose body holds only the new name.
    RunResult renamed = Run({"instance-update", "before", "--name", "after"});
    ASSERT_EQ(renamed.status, 0) << renamed.err;
    EXPECT_NE(renamed.out.find("after"), std::string::npos) << renamed.out;
    const json patch = Requests("PATCH", "/v2/resource_instances/" + inst["guid"].get<std::string>());
    ASSERT_EQ(patch.size(), 1u);
    EXPECT_EQ(json::parse(patch[0]["body"].get<std::string>()), (json{{"name", "after"}}));
    EXPECT_EQ(ServiceInstances()[0]["name"], "after");

    // A staging host offers a second plan of the same offering.
    json config = ReadConfig();
    // Changing the API endpoint makes this a staging-style host, where a plan change needs --env.
    config["APIEndpoint"] = "https://cloud.test.example";
    WriteConfig(config);
    // Without --env the plan cannot be resolved, so the command fails and lists the valid
    // environments.
    RunResult noEnv = Run({"instance-update", inst["guid"], "--plan", "free-plan"});
    EXPECT_EQ(noEnv.status, 1);
    EXPECT_NE(noEnv.err.find("Using \"--env\" option to specify the environment, Valid values for \"env\" are "
                             "\"dev\", \"staging\""),
              std::string::npos)
        << noEnv.err;

    ClearRequestLog();
    RunResult replanned = Run({"instance-update", "after", "--plan", "free-plan", "--env", "staging", "--output", "json"});
    ASSERT_EQ(replanned.status, 0) << replanned.err;
    EXPECT_EQ(json::parse(replanned.out)["resource_plan_id"], kStagingFreePlanID);
    // The log was cleared before this run, so exactly one PATCH is expected, carrying only the new
    // plan id.
    const json replan = Requests("PATCH", "/v2/resource_instances/");
    ASSERT_EQ(replan.size(), 1u);
    EXPECT_EQ(json::parse(replan[0]["body"].get<std::string>()), (json{{"resource_plan_id", kStagingFreePlanID}}));
    EXPECT_EQ(ServiceInstances()[0]["resource_plan_id"], kStagingFreePlanID);
}

// With no option at all the command fails before looking up the instance, so no request is sent.
TEST_F(InstancesE2ETest, UpdateWithoutOptionsFailsBeforeTheLookUp) {
    RunResult r = Run({"instance-update", "anything"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("FAILED\nAt least one option is required.\n", 0), 0u) << r.err;
    EXPECT_TRUE(RequestLog().empty()) << RequestLog().dump();
}

TEST_F(InstancesE2ETest, DeleteAsksUnlessForcedAndNoKeepsTheInstance) {
    // The question must name the instance and its guid. Its presence in standard output shows
    // whether the plug-in asked.
    const std::string question_start = "Really delete the service instance doomed with ID ";
    struct Case {
        std::vector<std::string> args;
        std::string answer;
        bool asked;
        bool deleted;
    };
    const std::vector<Case> cases = {
        {{"instance-delete", "doomed"}, "no\n", true, false},
        {{"instance-delete", "doomed"}, "y\n", true, true},
        {{"instance-delete", "doomed", "-f"}, "", false, true},
    };
    // Each case seeds a fresh "doomed". The answer is fed on standard input, and an empty answer
    // goes with -f.
    for (const auto& c : cases) {
        const json inst = Seed({"doomed"})[0];
        const std::string guid = inst["guid"];
        RunResult r = Run(c.args, c.answer);
        ASSERT_EQ(r.status, 0) << c.answer << r.err;
        EXPECT_EQ(r.out.find(question_start + guid + " ?") != std::string::npos, c.asked) << r.out;
        EXPECT_EQ(Requests("DELETE", "/v2/resource_instances/" + guid).size(), c.deleted ? 1u : 0u);
        if (c.deleted) {
            // A delete ends its output with "OK\n" as the last three characters.
            EXPECT_EQ(r.out.substr(r.out.size() - 3), "OK\n") << r.out;
            EXPECT_TRUE(ServiceInstances().empty());
        } else {
            // Nothing printed after the question; the instance stays.
            EXPECT_EQ(r.out.find("OK"), std::string::npos) << r.out;
            EXPECT_EQ(ServiceInstances().size(), 1u);
            // The kept instance is removed so the next case's seed leaves only one "doomed"; two
            // would trigger the choice prompt.
            ASSERT_EQ(Run({"instance-delete", guid, "-f"}).status, 0);
        }
    }
}

TEST_F(InstancesE2ETest, TheContextInstanceIsSetShownAndUnsetAcrossRuns) {
    const json inst = Seed({"ctx"})[0];
    RunResult set = Run({"instance-target", "ctx"});
    ASSERT_EQ(set.status, 0) << set.err;
    // Setting the context prints an exact three-line message and writes the cache file.
    EXPECT_EQ(set.out, "Setting context service instance to 'ctx' ...\nOK\nContext service instance set succeeded.\n");
    struct stat st{};
    ASSERT_EQ(::stat(CacheFile().c_str(), &st), 0);
    // Windows files carry no permission bits (the .exe under Wine).
    if (!PluginLaunched()) {
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }

    // A later run remembers it, with no argument or with several.
    ClearRequestLog();
    // Both with no argument and with extra arguments, the command only reports the current
    // context. The context is read from the cache, so no request is sent.
    const std::vector<std::vector<std::string>> show_lines = {{"instance-target"}, {"instance-target", "a", "b"}};
    for (const auto& args : show_lines) {
        RunResult shown = Run(args);
        ASSERT_EQ(shown.status, 0) << shown.err;
        EXPECT_EQ(shown.out.rfind("Current context service instance is 'ctx'.\n", 0), 0u) << shown.out;
        EXPECT_NE(shown.out.find(inst["guid"].get<std::string>()), std::string::npos);
    }
    EXPECT_TRUE(RequestLog().empty()) << RequestLog().dump();

    // --unset wins over an argument.
    RunResult unset = Run({"instance-target", "ctx", "--unset"});
    ASSERT_EQ(unset.status, 0) << unset.err;
    // Unsetting prints an exact message. A later show then fails and says how to set a context.
    EXPECT_EQ(unset.out, "OK\nContext service instances unset succeeded.\n");
    RunResult gone = Run({"instance-target"});
    EXPECT_EQ(gone.status, 1);
    EXPECT_NE(gone.err.find("Context instance is not set yet. Use 'tarvelcloud dns instance-target INSTANCE'"),
              std::string::npos)
        << gone.err;

    // An unknown instance is a usage error, followed by help.
    RunResult unknown = Run({"instance-target", "nope"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("Incorrect Usage. Instance nope does not exist."), std::string::npos) << unknown.err;
    EXPECT_NE(unknown.out.find("instance-target"), std::string::npos) << unknown.out;
}

TEST_F(InstancesE2ETest, AnAmbiguousNameIsChosenByNumberAndBadAnswersAreAskedAgain) {
    const std::string first = "10000000-0000-4000-8000-000000000001";
    const std::string second = "20000000-0000-4000-8000-000000000002";
    Seed({"twin=" + first, "twin=" + second});
    struct Case {
        std::string input;
        std::string chosen;
        size_t asked;
    };
    // An empty answer picks the first choice, and "2" picks the second. "0" and "3" are outside
    // 1..2, so the prompt repeats until "2", three prompts in all.
    const std::vector<Case> cases = {
        {"\n", first, 1},
        {"2\n", second, 1},
        {"0\n3\n2\n", second, 3},
    };
    for (const auto& c : cases) {
        RunResult r = Run({"instance", "twin"}, c.input);
        ASSERT_EQ(r.status, 0) << c.input << r.err;
        EXPECT_NE(r.out.find("Multiple service instances found. Please select one:"), std::string::npos) << r.out;
        EXPECT_EQ(Count(r.out, "Enter a number [1..2]:"), c.asked) << r.out;
        // After the last question only the chosen instance is shown.
        const std::string shown = r.out.substr(r.out.rfind("Enter a number [1..2]:"));
        const std::string& other = c.chosen == first ? second : first;
        EXPECT_NE(shown.find(c.chosen), std::string::npos) << r.out;
        EXPECT_EQ(shown.find(other), std::string::npos) << r.out;
    }

    // Piped input that ends before an answer: a clear failure.
    RunResult ended = Run({"instance", "twin"}, "");
    EXPECT_EQ(ended.status, 1);
    EXPECT_EQ(ended.err.rfind("FAILED\n", 0), 0u) << ended.err;
}

TEST_F(InstancesE2ETest, InJsonModeTheInstanceChoiceIsAskedOnStandardError) {
    const std::string first = "10000000-0000-4000-8000-000000000001";
    const std::string second = "20000000-0000-4000-8000-000000000002";
    Seed({"twin=" + first, "twin=" + second});
    const std::vector<std::vector<std::string>> lines = {{"instance", "twin", "--output", "json"},
                                                         {"zones", "-i", "twin", "--output", "json"}};
    for (const auto& args : lines) {
        // In JSON mode the choice list and prompt go to standard error, so standard output parses
        // as the document alone. The zones command with -i goes through the same choice.
        RunResult r = Run(args, "2\n");
        ASSERT_EQ(r.status, 0) << args[0] << ": " << r.err;
        const json document = json::parse(r.out);  // standard output is the document alone
        if (args[0] == "instance") {
            EXPECT_EQ(document["guid"], second);
        }
        EXPECT_NE(r.err.find("Multiple service instances found. Please select one:"), std::string::npos) << r.err;
        // The prompt and the echoed answer appear together on standard error.
        EXPECT_NE(r.err.find("Enter a number [1..2]:> 2\n"), std::string::npos) << r.err;
    }
}

TEST_F(InstancesE2ETest, PlansListTheProductionPlansWhateverEnvSays) {
    // --env staging is ignored here: only the production plan and endpoint are listed, "free-plan"
    // is absent, and no request is sent.
    RunResult r = Run({"plans", "--env", "staging"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("Retrieving plans for service 'zuz-avaz' ...\nOK\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("api.dns-svcs.cloud.zazuz.net"), std::string::npos);
    EXPECT_NE(r.out.find(kProdPlanID), std::string::npos);
    EXPECT_EQ(r.out.find("free-plan"), std::string::npos);
    EXPECT_TRUE(RequestLog().empty());
}

}  // namespace
}  // namespace e2e
