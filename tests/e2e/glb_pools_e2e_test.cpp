// The GLB origin pool and GLB commands end to end: the built plug-in against
// the sandbox's DNS Services API.
#include "instance_fixture.h"

namespace e2e {
namespace {

using nlohmann::json;

// Every test in this fixture, and in the GLB fixture built on it, uses the service instance named
// "lb-dns".
class GLBPoolsE2ETest : public InstanceTest {
protected:
    GLBPoolsE2ETest() : InstanceTest("lb-dns") {}

    // A new TCP monitor; the service wants each name once.
    std::string Monitor() {
        // The pre-increment numbers monitors tcp1, tcp2 and so on, so each name is new within one
        // test. The id of the created monitor is returned.
        return Json({"glb-monitor-create", "--name", "tcp" + std::to_string(++monitors_), "--type", "TCP", "--port",
                     "22"})["id"];
    }

    // A pool with origins a (enabled), b (disabled) and c, watched by a monitor.
    json ThreeOriginPool(const std::string& name) {
        // Both "enabled=true" and "enabled=1" count as enabled. Origin b names no enabled key and
        // is expected to come out disabled, as "b:off". Monitor() runs while the argument list is
        // built, so each pool first creates its own monitor.
        return Json({"glb-pool-create", "--name", name, "--origins", "name=a,address=1.1.1.1,enabled=true",
                     "--origins", "name=b,address=2.2.2.2", "--origins", "name=c,address=3.3.3.3,enabled=1",
                     "--description", "three", "--healthy-origins-threshold", "2", "--monitor", Monitor(),
                     "--healthcheck-region", "us-south", "--healthcheck-subnets", "s1,s2"});
    }

    // Each origin is flattened to "name:on" or "name:off" in list order, so one comparison checks
    // the names, their order and their enabled state together.
    static std::vector<std::string> Names(const json& pool) {
        std::vector<std::string> names;
        for (const auto& o : pool["origins"]) names.push_back(o["name"].get<std::string>() + ":" +
                                                            (o["enabled"].get<bool>() ? "on" : "off"));
        return names;
    }

    // GoogleTest makes a new fixture object for each test, so this numbering starts again at zero
    // in each test.
    int monitors_ = 0;
};

TEST_F(GLBPoolsE2ETest, CreatesFromFlagsAndFromJson) {
    const json pool = ThreeOriginPool("web");
    EXPECT_EQ(Names(pool), (std::vector<std::string>{"a:on", "b:off", "c:on"}));
    // "s1,s2" is split on the comma into a two-item array. The pool comes out enabled with no flag
    // asking for it.
    EXPECT_EQ(pool["healthcheck_subnets"], json({"s1", "s2"}));
    EXPECT_EQ(pool["healthy_origins_threshold"], 2);
    EXPECT_EQ(pool["enabled"], true);

    // "--origins bad" would not parse as an origin, yet the create is expected to succeed. The
    // --json document supplies the whole pool, so the flags go unused.
    const json fromJson = Json({"glb-pool-create", "--name", "flag", "--origins", "bad", "--json",
                                R"({"name":"j","origins":[{"name":"o","address":"9.9.9.9"}]})"});
    EXPECT_EQ(fromJson["name"], "j");
    EXPECT_EQ(fromJson["origins"].size(), 1u);

    const RunResult shown = Dns({"glb-pool-create", "--name", "t", "--origins", "name=x,address=4.4.4.4"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("Creating a GLB pool for service instance 'lb-dns' ..."), std::string::npos);
    EXPECT_NE(shown.out.find("OK"), std::string::npos) << shown.out;

    // The second --origins value has neither name nor address. The error says both are required,
    // and the help follows on standard output.
    const RunResult bad = Dns({"glb-pool-create", "--name", "p", "--origins", "name=a,address=1.1.1.1",
                               "--origins", "description=x"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("Both 'name' and 'address' are required for '--origins'."), std::string::npos) << bad.err;
    EXPECT_NE(bad.out.find("USAGE:"), std::string::npos) << bad.out;  // help after a usage error
}

TEST_F(GLBPoolsE2ETest, UpdateMergesOriginsAndKeepsWhatNoFlagTouches) {
    const std::string id = ThreeOriginPool("web")["id"];

    // A rename alone must keep the description, subnets, threshold and all three origins with
    // their states.
    const json renamed = Json({"glb-pool-update", id, "--name", "q"});
    EXPECT_EQ(renamed["name"], "q");
    EXPECT_EQ(renamed["description"], "three");
    EXPECT_EQ(renamed["healthcheck_subnets"], json({"s1", "s2"}));
    EXPECT_EQ(renamed["healthy_origins_threshold"], 2);
    EXPECT_EQ(Names(renamed), (std::vector<std::string>{"a:on", "b:off", "c:on"}));
    // The PUT body must have no top-level "health" key; only the pool record's own fields are
    // sent.
    EXPECT_FALSE(LastBody("PUT").contains("health"));

    const json edited = Json({"glb-pool-update", id, "--enable-origin", "2.2.2.2", "--disable-origin", "a",
                              "--remove-origin", "c", "--add-origin", "name=c,address=5.5.5.5,enabled=false",
                              "--add-origin", "name=d,address=6.6.6.6,enabled=true", "--healthcheck-subnets", "s3"});
    EXPECT_EQ(Names(edited), (std::vector<std::string>{"a:off", "b:on", "c:off", "d:on"}));
    EXPECT_EQ(edited["origins"][2]["address"], "5.5.5.5");
    // --healthcheck-subnets on update appends s3 to s1 and s2 rather than replacing them.
    EXPECT_EQ(edited["healthcheck_subnets"], json({"s1", "s2", "s3"}));

    // An empty --description clears the field; it is not taken as "flag not given".
    const json cleared = Json({"glb-pool-update", id, "--description", ""});
    EXPECT_EQ(cleared["description"], "");

    // The same origin named for both --enable-origin and --disable-origin is refused before
    // anything is sent.
    const RunResult both = Dns({"glb-pool-update", id, "--enable-origin", "a", "--disable-origin", "a"});
    EXPECT_EQ(both.status, 1);
    EXPECT_NE(both.err.find("Can not set origin 'a' for both '--enable-origin' and '--disable-origin'."),
              std::string::npos)
        << both.err;
    // Adding a name that already exists fails. In "a,zz" the list is split on the comma, and each
    // name must exist, so zz alone causes the failure.
    const RunResult exists = Dns({"glb-pool-update", id, "--add-origin", "name=a,address=7.7.7.7"});
    EXPECT_NE(exists.err.find("Can not add origin 'a', already exist."), std::string::npos) << exists.err;
    const RunResult missing = Dns({"glb-pool-update", id, "--enable-origin", "a,zz"});
    EXPECT_NE(missing.err.find("Can not find origin 'zz'."), std::string::npos) << missing.err;
    // Origin-editing flags cannot be combined with --json.
    const RunResult jsonAndOrigin =
        Dns({"glb-pool-update", id, "--json", "{}", "--add-origin", "name=x,address=1.1.1.1"});
    EXPECT_NE(jsonAndOrigin.err.find("Can't have '--json' and '--xxx-origin' at the same time."), std::string::npos);

    // JSON over the fetched pool: keys present replace, flags ignored.
    const json fromJson = Json({"glb-pool-update", id, "--name", "ignored", "--json", R"({"description":"j"})"});
    // The name stays "q" from the fetched pool even though --name was given.
    EXPECT_EQ(fromJson["name"], "q");
    EXPECT_EQ(fromJson["description"], "j");
    // The JSON names no "origins", so the origins from the earlier edit come through unchanged.
    EXPECT_EQ(Names(fromJson), (std::vector<std::string>{"a:off", "b:on", "c:off", "d:on"}));
}

TEST_F(GLBPoolsE2ETest, DetachEmptiesMonitorRegionAndSubnetsAndAttachNeedsThem) {
    const std::string id = ThreeOriginPool("web")["id"];
    // Detaching empties the monitor, the region and the subnets, all three together.
    const json detached = Json({"glb-pool-update", id, "--detach-monitor"});
    EXPECT_EQ(detached["monitor"], "");
    EXPECT_EQ(detached["healthcheck_region"], "");
    EXPECT_EQ(detached["healthcheck_subnets"], json::array());
    // The request body is checked as well as the reply, so the empty values are sent explicitly
    // and not left out.
    const json sent = LastBody("PUT");
    EXPECT_EQ(sent["monitor"], "");
    EXPECT_EQ(sent["healthcheck_subnets"], json::array());
    EXPECT_EQ(Json({"glb-pool", id})["monitor"], "");  // the service holds it too

    // A real monitor id is passed, so the failure can only come from the missing region and
    // subnets.
    const RunResult noRegion = Dns({"glb-pool-update", id, "--attach-monitor", Monitor()});
    EXPECT_EQ(noRegion.status, 1);
    EXPECT_NE(noRegion.err.find("The 'region' and 'subnets' are required for '--attach-monitor'."), std::string::npos);
    const std::string monitor = Monitor();
    const json attached = Json({"glb-pool-update", id, "--attach-monitor", monitor, "--healthcheck-region", "eu-gb",
                                "--healthcheck-subnets", "s9"});
    EXPECT_EQ(attached["monitor"], monitor);
    EXPECT_EQ(attached["healthcheck_region"], "eu-gb");
    // After the detach the subnet list was empty, so s9 is the only entry.
    EXPECT_EQ(attached["healthcheck_subnets"], json({"s9"}));

    // Region or subnets given alongside --detach-monitor are refused.
    const RunResult both = Dns({"glb-pool-update", id, "--detach-monitor", "--healthcheck-region", "eu-gb"});
    EXPECT_NE(both.err.find("The healthcheck 'region' and 'subnets' are not required for '--detach-monitor'."),
              std::string::npos)
        << both.err;
}

TEST_F(GLBPoolsE2ETest, ListShowAndDelete) {
    const RunResult none = Dns({"glb-pools"});
    ASSERT_EQ(none.status, 0) << none.err;
    EXPECT_NE(none.out.find("No GLB pool was created in the instance."), std::string::npos) << none.out;
    const RunResult noneJson = Dns({"glb-pools", "--output", "json"});
    // With no pools, JSON mode prints exactly an empty array and a newline.
    EXPECT_EQ(noneJson.out, "[]\n");

    const std::string id = ThreeOriginPool("web")["id"];
    const json listed = Json({"glb-pools"});
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["id"], id);
    const RunResult table = Dns({"glb-pools"});
    EXPECT_NE(table.out.find("web"), std::string::npos) << table.out;
    const RunResult shown = Dns({"glb-pool", id});
    EXPECT_NE(shown.out.find("Getting GLB pool '" + id + "' for service instance 'lb-dns' ..."), std::string::npos);
    EXPECT_NE(shown.out.find("1.1.1.1"), std::string::npos) << shown.out;

    // Answering "n" keeps the pool, and a later list still shows one item. Then -f deletes it
    // without asking.
    const RunResult kept = Dns({"glb-pool-delete", id}, "n\n");
    EXPECT_EQ(kept.status, 0) << kept.err;
    EXPECT_EQ(Json({"glb-pools"}).size(), 1u);
    const RunResult deleted = Dns({"glb-pool-delete", id, "-f"});
    EXPECT_EQ(deleted.status, 0) << deleted.err;
    EXPECT_EQ(Json({"glb-pools"}), json::array());
    // A get after the delete fails with status 1 and a "was not found" message.
    const RunResult unknown = Dns({"glb-pool", id});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("was not found"), std::string::npos) << unknown.err;
}

// This fixture adds a zone and three pools, p1 to p3, before each test, on top of the pool
// fixture's instance.
class GLBsE2ETest : public GLBPoolsE2ETest {
protected:
    void SetUp() override {
        // The base SetUp runs first. If it failed fatally, the instance may be missing, so the
        // zone and pools are not attempted.
        GLBPoolsE2ETest::SetUp();
        if (HasFatalFailure()) return;
        zone_ = CreateZone(guid_, "lb.example.com")["id"].get<std::string>();
        for (const char* name : {"p1", "p2", "p3"}) {
            pools_.push_back(Json({"glb-pool-create", "--name", name, "--origins", "name=o,address=1.1.1.1"})["id"]);
        }
        // The log is cleared so the tests see only their own requests, not the setup's creates.
        ClearRequestLog();
    }
    // The pool ids are kept in creation order: p1, p2, p3.
    std::vector<std::string> pools_;
};

TEST_F(GLBsE2ETest, CreateUpdateShowListDelete) {
    const std::string &p1 = pools_[0], &p2 = pools_[1], &p3 = pools_[2];
    const RunResult none = Dns({"glbs", zone_});
    EXPECT_NE(none.out.find("No GLB was created in the zone."), std::string::npos) << none.out;
    EXPECT_EQ(Dns({"glbs", zone_, "--output", "json"}).out, "[]\n");

    // --default-pools keeps the order given, p2 then p1. Each --az-pools value has the form
    // "zone=pool[,pool]". The ttl of 900 and the enabled state are not on the command line, so
    // they come from defaults.
    const json created = Json({"glb-create", zone_, "--name", "www", "--fallback-pool", p1, "--default-pools",
                               p2 + "," + p1, "--description", "d", "--az-pools", "us-south-1=" + p1,
                               "--az-pools", "us-south-2=" + p2, "--az-pools", "us-south-3=" + p3 + "," + p1});
    const std::string id = created["id"];
    EXPECT_EQ(created["ttl"], 900);
    EXPECT_EQ(created["enabled"], true);
    EXPECT_EQ(created["default_pools"], json({p2, p1}));

    // --ttl 60 keeps the rest.
    const json ttl = Json({"glb-update", zone_, id, "--ttl", "60"});
    EXPECT_EQ(ttl["ttl"], 60);
    EXPECT_EQ(ttl["name"], created["name"]);
    EXPECT_EQ(ttl["description"], "d");
    EXPECT_EQ(ttl["default_pools"], json({p2, p1}));
    EXPECT_EQ(ttl["az_pools"], created["az_pools"]);
    EXPECT_EQ(ttl["enabled"], true);

    // "us-south-2=none" drops that zone's entry and leaves the other two in their order.
    const json removed = Json({"glb-update", zone_, id, "--az-pools", "us-south-2=none"});
    ASSERT_EQ(removed["az_pools"].size(), 2u);
    EXPECT_EQ(removed["az_pools"][0]["availability_zone"], "us-south-1");
    EXPECT_EQ(removed["az_pools"][1]["availability_zone"], "us-south-3");
    // Naming a zone without "none" leaves only that zone: us-south-3 is gone as well, and
    // us-south-1 now holds p3 alone.
    const json replaced = Json({"glb-update", zone_, id, "--az-pools", "us-south-1=" + p3});
    EXPECT_EQ(replaced["az_pools"], json::parse(R"([{"availability_zone":"us-south-1","pools":[")" + p3 + R"("]}])"));

    // --json wins over the flags here too: enabled becomes false, --ttl 600 is ignored and the ttl
    // stays 60.
    const json fromJson = Json({"glb-update", zone_, id, "--ttl", "600", "--json", R"({"enabled":false})"});
    EXPECT_EQ(fromJson["enabled"], false);
    EXPECT_EQ(fromJson["ttl"], 60);

    // A value with two "=" is refused, and the message explains the "none" rule.
    const RunResult badAz = Dns({"glb-update", zone_, id, "--az-pools", "us-south-1=a=b"});
    EXPECT_EQ(badAz.status, 1);
    EXPECT_NE(badAz.err.find("if pool is none, the az pool will be removed."), std::string::npos) << badAz.err;
    // A create without --fallback-pool fails, naming the missing flag.
    const RunResult noFallback = Dns({"glb-create", zone_, "--name", "x", "--default-pools", p1});
    EXPECT_NE(noFallback.err.find("'fallback-pool' is required."), std::string::npos) << noFallback.err;

    const RunResult listed = Dns({"glbs", zone_});
    EXPECT_NE(listed.out.find("Listing GLBs of zone '" + zone_ + "' for service instance 'lb-dns' ..."),
              std::string::npos);
    EXPECT_EQ(Json({"glbs", zone_}).size(), 1u);
    const RunResult shown = Dns({"glb", zone_, id});
    EXPECT_NE(shown.out.find(p3), std::string::npos) << shown.out;

    // "y" on standard input answers the confirmation. The list is empty afterwards, and a get on
    // the old id fails.
    EXPECT_EQ(Dns({"glb-delete", zone_, id}, "y\n").status, 0);
    EXPECT_EQ(Json({"glbs", zone_}), json::array());
    const RunResult unknown = Dns({"glb", zone_, id});
    EXPECT_EQ(unknown.status, 1);
}

}  // namespace
}  // namespace e2e
