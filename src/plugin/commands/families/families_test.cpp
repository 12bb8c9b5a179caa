// The behaviour every family's show, list and delete share, once as a table
// over the families: delete fetches before it asks (an unknown id fails
// before any question), the answer decides and --force does not ask; an
// empty list is said in words, or is "[]" in JSON mode; in JSON mode show
// prints the record's document alone. The stubs' routes pin each family's
// requests.
#include <gtest/gtest.h>

#include "plugin/commands/glb/glb/glb_commands.h"
#include "plugin/commands/glb/monitor/monitor_commands.h"
#include "plugin/commands/glb/pool/pool_commands.h"
#include "plugin/commands/instance/instance_commands.h"
#include "plugin/commands/permittednetwork/permitted_network_commands.h"
#include "plugin/commands/resourcerecord/resource_record_commands.h"
#include "plugin/commands/zone/zone_commands.h"
#include "plugin/testsupport/command_harness.h"

namespace plugin::commands {
namespace {

using nlohmann::json;
using testsupport::CommandHarness;
using Factory = CommandHarness::Factory;
using Args = std::vector<std::string>;

// The error body every unknown-id fetch is answered with; the test compares only the start of the
// status message with its "message" text.
constexpr const char* kNotFound = R"({"errors":[{"code":"not_found","message":"Not found here."}]})";

// Shortens the table below: a route given by a path relative to the context's service instance, as
// the harness builds it.
transport::Route OnInstance(const std::string& method, const std::string& path) {
    return CommandHarness::OnInstance(method, path);
}

// One row of the table: a family's three commands, the routes its stubs answer on, and the exact
// text each test compares against.
struct Family {
    const char* name;
    // One record: what the service answers for it and where.
    Args args;
    std::string record;  // its JSON, "" for an instance (known to the context)
    // get stays empty for the instance row; StubRecord and the unknown-id test branch on record
    // being empty, not on get.
    transport::Route get, remove;
    // show is nullptr for the permitted network row, and the show test skips such rows.
    Factory show, list, del;
    // The list of the record's parent, empty.
    Args listArgs;
    // Stubbed twice by the list test: once for the table-mode run and once for the JSON run.
    transport::Route listRoute;
    std::string emptyListBody;
    std::string emptyListWords;  // the list's whole table-mode output
    std::string question, deleting;  // deleting: "" when nothing is said before deleting
    // Rows that leave it out keep "", so their delete is answered 204 with no body; a row that
    // gives it is answered 202 with this JSON.
    std::string removed{};           // the delete's answer: the record removed, or nothing (204)
};

// Built on the first call and shared by every test; each row lists its values in Family's member
// order, so a new member must be added after removed or every row's values shift.
const std::vector<Family>& Families() {
    static const std::vector<Family> families{
        {"zone", {"z1"}, R"({"id":"z1","name":"example.com","state":"ACTIVE"})",
         OnInstance("GET", "/dnszones/z1"), OnInstance("DELETE", "/dnszones/z1"),
         zone::NewZoneCommand, zone::NewZonesCommand, zone::NewZoneDeleteCommand,
         {}, OnInstance("GET", "/dnszones"), R"({"dnszones":[],"offset":0,"limit":200,"total_count":0})",
         "Listing zones for service instance 'prod-dns' ...\nOK\nNo zone was created in the instance.\n",
         "Really delete zone 'z1' for service instance 'prod-dns' ? [y/N]> ",
         "Deleting zone 'z1' for service instance 'prod-dns' ...\n"},
        {"resource record", {"z1", "A:1"}, R"({"id":"A:1","name":"www","type":"A","rdata":{"ip":"10.0.0.1"}})",
         OnInstance("GET", "/dnszones/z1/resource_records/A:1"),
         OnInstance("DELETE", "/dnszones/z1/resource_records/A:1"),
         resourcerecord::NewRRCommand, resourcerecord::NewRRsCommand, resourcerecord::NewRRDeleteCommand,
         {"z1"}, OnInstance("GET", "/dnszones/z1/resource_records?offset=0&limit=200"),
         R"({"resource_records":[],"offset":0,"limit":200,"total_count":0})",
         "Listing resource records in zone 'z1' for service instance 'prod-dns' ...\nOK\n"
         "No resource record was created in the zone.\n",
         "Really delete resource record 'A:1' in zone 'z1' for service instance 'prod-dns'? [y/N]> ",
         "Deleting resource record 'A:1' in zone 'z1' for service instance 'prod-dns' ...\n"},
        {"permitted network", {"z1", "pn1"}, R"({"id":"pn1","type":"vpc","state":"ACTIVE"})",
         OnInstance("GET", "/dnszones/z1/permitted_networks/pn1"),
         OnInstance("DELETE", "/dnszones/z1/permitted_networks/pn1"),
         nullptr, permittednetwork::NewPermittedNetworksCommand, permittednetwork::NewPermittedNetworkDeleteCommand,
         {"z1"}, OnInstance("GET", "/dnszones/z1/permitted_networks"), R"({"permitted_networks":[]})",
         "Listing permitted networks for zone 'z1' ...\nOK\nNo permitted network was created in the zone.\n",
         "Really remove permitted network 'pn1' from zone 'z1' ? [y/N]> ",
         "Removing permitted network 'pn1' from zone 'z1' ...\n", R"({"id":"pn1","type":"vpc","state":"REMOVAL_IN_PROGRESS"})"},
        {"instance", {"prod-dns"}, "", {}, {"DELETE", "/v2/resource_instances/inst-guid"},
         instance::NewInstanceCommand, instance::NewInstancesCommand, instance::NewInstanceDeleteCommand,
         {}, {"GET", "/v2/resource_instances"}, R"({"next_url":null,"resources":[],"rows_count":0})", "",
         "Really delete the service instance prod-dns with ID inst-guid ? [y/N]> ", ""},
        {"GLB monitor", {"m1"}, R"({"id":"m1","name":"web","type":"TCP","port":22})",
         OnInstance("GET", "/monitors/m1"), OnInstance("DELETE", "/monitors/m1"),
         glb::monitor::NewGLBMonitorCommand, glb::monitor::NewGLBMonitorsCommand,
         glb::monitor::NewGLBMonitorDeleteCommand,
         {}, OnInstance("GET", "/monitors"), R"({"monitors":[]})",
         "Listing GLB monitors for service instance 'prod-dns' ...\nOK\nNo GLB monitor was created in the instance.\n",
         "Really delete GLB monitor 'm1' for service instance 'prod-dns'? [y/N]> ",
         "Deleting GLB monitor 'm1' for service instance 'prod-dns' ...\n"},
        {"GLB pool", {"p1"}, R"({"id":"p1","name":"web","enabled":true})",
         OnInstance("GET", "/pools/p1"), OnInstance("DELETE", "/pools/p1"),
         glb::pool::NewGLBPoolCommand, glb::pool::NewGLBPoolsCommand, glb::pool::NewGLBPoolDeleteCommand,
         {}, OnInstance("GET", "/pools"), R"({"pools":[]})",
         "Listing GLB pools for service instance 'prod-dns' ...\nOK\nNo GLB pool was created in the instance.\n",
         "Really delete GLB pool 'p1' for service instance 'prod-dns'? [y/N]> ",
         "Deleting GLB pool 'p1' for service instance 'prod-dns' ...\n"},
        {"GLB", {"z1", "g1"}, R"({"id":"g1","name":"www.example.com","enabled":true})",
         OnInstance("GET", "/dnszones/z1/load_balancers/g1"), OnInstance("DELETE", "/dnszones/z1/load_balancers/g1"),
         glb::glb::NewGLBCommand, glb::glb::NewGLBsCommand, glb::glb::NewGLBDeleteCommand,
         {"z1"}, OnInstance("GET", "/dnszones/z1/load_balancers"), R"({"load_balancers":[]})",
         "Listing GLBs of zone 'z1' for service instance 'prod-dns' ...\nOK\nNo GLB was created in the zone.\n",
         "Really delete GLB 'g1' in zone 'z1' for service instance 'prod-dns'? [y/N]> ",
         "Deleting GLB 'g1' in zone 'z1' for service instance 'prod-dns' ...\n"},
    };
    return families;
}

// An instance is known to the context and needs no request.
void StubRecord(CommandHarness& h, const Family& f) {
    // Pushed before any delete stub, in the order the delete command makes its requests: fetch
    // first, then delete.
    if (!f.record.empty()) h.http.PushJson(f.get, 200, f.record);
}

// args is taken by value so the table's row is left untouched; e.g. With({"z1","A:1"}, {"-f"})
// gives {"z1","A:1","-f"}.
Args With(Args args, std::initializer_list<const char*> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(EveryFamily, DeleteFetchesThenAsksAndTheAnswerOrForceDecides) {
    // typed is what is fed to the question; deletes says whether a delete stub is pushed and the
    // "Deleting ... OK" lines are expected.
    struct Answer {
        const char* name;
        bool force;
        std::string typed;
        bool deletes;
    } answers[] = {
        {"answered no", false, "n\n", false},
        {"answered nothing", false, "\n", false},
        {"answered yes", false, "y\n", true},
        {"forced", true, "", true},
    };
    for (const auto& f : Families()) {
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(f.name) + ", " + a.name);
            CommandHarness h;
            StubRecord(h, f);
            // Only runs that should delete get a delete stub, so answering no never needs one.
            if (a.deletes) {
                if (f.removed.empty()) h.http.Push(f.remove, 204, "");
                else h.http.PushJson(f.remove, 202, f.removed);
            }
            auto run = h.Run(f.del, a.force ? With(f.args, {"-f"}) : f.args, a.typed);
            ASSERT_FALSE(run.status) << run.status->message;
            // The typed answer is part of the expected output after the question; e.g. zone
            // answered yes expects the question, "y\n", "Deleting zone 'z1' for service instance
            // 'prod-dns' ...\n" and "OK\n". With -f nothing is asked, so the output starts at the
            // deleting line; the instance row says nothing before deleting, giving just "OK\n".
            std::string want = a.force ? "" : f.question + a.typed;
            if (a.deletes) want += f.deleting + "OK\n";
            EXPECT_EQ(run.out, want);
            // Even when the answer is no, the first request is the fetch, which shows the record
            // is fetched before the question; the instance row makes no fetch.
            if (!f.record.empty()) {
                EXPECT_EQ(h.http.requests.at(0).method, "GET");
            }
        }
    }
}

TEST(EveryFamily, DeleteOfAnUnknownIdFailsBeforeAnyQuestion) {
    for (const auto& f : Families()) {
        SCOPED_TRACE(f.name);
        CommandHarness h;
        // The same form of id, unknown to the service.
        Args args = f.args;
        // Appending "9" keeps each id's form: "z1" becomes "z19", "A:1" becomes "A:19", "prod-dns"
        // becomes "prod-dns9".
        args.back() += "9";
        std::string message = "Not found here.";
        // An unknown instance name fails in the context with its own message and makes no request.
        if (f.record.empty()) {
            message = "Instance " + args.back() + " does not exist.";
        } else {
            // The unknown GET path is the known one with "9" appended, which holds because in
            // every row the id is the path's last segment.
            h.http.PushJson({"GET", f.get.path + "9"}, 404, kNotFound);
        }
        // "y\n" is offered so that a question, if one were asked, would reach run.out; the empty
        // output expected below shows none was.
        auto run = h.Run(f.del, args, "y\n");
        ASSERT_TRUE(run.status);
        // Compared as a prefix, since the status message may carry more after the service's text.
        EXPECT_EQ(run.status->message.substr(0, message.size()), message);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(h.http.requests.size(), f.record.empty() ? 0u : 1u);
    }
}

TEST(EveryFamily, AnEmptyListIsSaidInWordsOrIsAnEmptyDocument) {
    for (const auto& f : Families()) {
        SCOPED_TRACE(f.name);
        CommandHarness h;
        // Two identical answers are queued, one for each run below: first the table run, then the
        // JSON run.
        h.http.PushJson(f.listRoute, 200, f.emptyListBody);
        h.http.PushJson(f.listRoute, 200, f.emptyListBody);
        auto words = h.Run(f.list, f.listArgs);
        ASSERT_FALSE(words.status) << words.status->message;
        // The instance row has "" here, so its table-mode output is not compared.
        if (!f.emptyListWords.empty()) {
            EXPECT_EQ(words.out, f.emptyListWords);
        }
        auto document = h.Run(f.list, With(f.listArgs, {"--output", "json"}));
        ASSERT_FALSE(document.status) << document.status->message;
        // A page of records is an object holding the empty list.
        if (f.list == resourcerecord::NewRRsCommand) {
            EXPECT_EQ(json::parse(document.out).at("resource_records"), json::array());
        } else {
            EXPECT_EQ(document.out, "[]\n");
        }
        // The JSON run writes nothing to err.
        EXPECT_EQ(document.err, "");
    }
}

TEST(EveryFamily, ShowInJSONModePrintsTheRecordsDocumentAlone) {
    for (const auto& f : Families()) {
        if (!f.show) continue;  // a permitted network is completed from elsewhere: its own tests
        SCOPED_TRACE(f.name);
        CommandHarness h;
        StubRecord(h, f);
        auto run = h.Run(f.show, With(f.args, {"--output", "json"}));
        ASSERT_FALSE(run.status) << run.status->message;
        // parse fails on any extra text in out, so parsing also checks that the record's document
        // is printed alone.
        const json shown = json::parse(run.out);
        // An instance is shown by name (args.back() is "prod-dns"); other records are shown by id,
        // e.g. "z1" or "A:1".
        EXPECT_EQ(shown.at(f.record.empty() ? "name" : "id"), f.args.back()) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace
}  // namespace plugin::commands
