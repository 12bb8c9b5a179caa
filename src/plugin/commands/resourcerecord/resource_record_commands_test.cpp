/*
 * Drives the create, update and list commands through a fake HTTP service and checks both the
 * error each refused command line produces and the exact request each accepted one sends.
 * CheckCases wraps the shared send-case checker for a fixed method and path; the update and paging
 * tests use the harness directly to check request order, the extra GET and the query strings.
 */
#include "plugin/commands/resourcerecord/resource_record_commands.h"

#include <gtest/gtest.h>

#include <fstream>

#include "plugin/testsupport/command_harness.h"
#include "plugin/testsupport/send_cases.h"

namespace plugin::commands::resourcerecord {
namespace {

using nlohmann::json;
using testsupport::CommandHarness;

// The record the fake service returns. Its TTL of 3600 is what an update without --ttl must carry
// forward.
constexpr const char* kRecord = R"({"id":"A:1","name":"www.example.com","type":"A","ttl":3600,
                                    "rdata":{"ip":"10.0.0.1"}})";

using Expect = testsupport::SendCase;

constexpr const char* kRecords = "/instances/inst-guid/dnszones/z1/resource_records";

// Refused lines send nothing; accepted ones send exactly the one request.
void CheckCases(CommandHarness::Factory factory, const std::vector<Expect>& cases, const std::string& method,
                const std::string& path) {
    // Each case gives a command line, the expected error (empty for success) and, when accepted,
    // the expected JSON body; a case may also give its own path, as the PTR update does.
    testsupport::CheckSends(factory, cases, {nullptr, kRecord, method, path});
}

// The cases follow the order of the checks. A lower-case "a" is refused here although update
// accepts "a:1". A missing name is reported before the data flags. For MX, whichever value is
// missing is named. For SRV, a missing service is reported before the bad port "x". A port of
// 99999999999 is out of range. Omitting --ttl yields 900 in the body.
TEST(RRCreate, FlagsAreCheckedPerTypeInOrderAndBecomeTheRequest) {
    const std::string z = "z1";
    CheckCases(NewRRCreateCommand,
               {
                   {{z, "--type", "A", "--name", "www", "--ipv4", "10.0.0.1"},
                    "",
                    {{"name", "www"}, {"type", "A"}, {"ttl", 900}, {"rdata", {{"ip", "10.0.0.1"}}}}},
                   {{z, "--type", "A", "--name", "www", "--ipv4", "10.0.0.1", "--ttl", "100"},
                    "Incorrect Usage. The value \"100\" is not valid for \"ttl\". "},
                   {{z, "--type", "a", "--name", "www", "--ipv4", "10.0.0.1"},
                    "Incorrect Usage. The value \"a\" is not valid for \"type\". Valid values for \"type\" are "
                    "\"A\", \"AAAA\", \"CNAME\", \"PTR\", \"TXT\", \"MX\", \"SRV\"."},
                   {{z, "--type", "TXT", "--text", "hi"}, "Resource record name can not be empty."},
                   {{z, "--type", "MX", "--name", "m", "--exchange", "mail"},
                    "Incorrect Usage. 'preference' is required."},
                   {{z, "--type", "MX", "--name", "m", "--preference", "10"},
                    "Incorrect Usage. 'exchange' is required."},
                   {{z, "--type", "MX", "--name", "m", "--exchange", "mail", "--preference", "-1"},
                    "Incorrect Usage. The value \"-1\" is not valid for \"preference\". "},
                   {{z, "--type", "MX", "--name", "m", "--exchange", "mail", "--preference", "ten"},
                    "Incorrect Usage. The value \"ten\" is not valid for \"preference\". "},
                   {{z, "--type", "MX", "--name", "m", "--exchange", "mail", "--preference", "10", "--ttl", "60"},
                    "",
                    {{"name", "m"}, {"type", "MX"}, {"ttl", 60},
                     {"rdata", {{"exchange", "mail"}, {"preference", 10}}}}},
                   {{z, "--type", "SRV", "--name", "s", "--protocol", "udp", "--target", "t", "--port", "x",
                     "--weight", "1", "--priority", "1"},
                    "Incorrect Usage. 'service' is required."},
                   {{z, "--type", "SRV", "--name", "s", "--service", "_sip", "--protocol", "udp", "--target", "t",
                     "--port", "99999999999", "--weight", "1", "--priority", "1"},
                    "Incorrect Usage. The value \"99999999999\" is not valid for \"port\". "},
                   {{z, "--type", "SRV", "--name", "s", "--service", "_sip", "--protocol", "udp", "--target", "t",
                     "--port", "5060", "--priority", "1"},
                    "Incorrect Usage. 'weight' is required."},
                   {{z, "--type", "SRV", "--name", "s", "--service", "_sip", "--protocol", "udp", "--target", "t",
                     "--port", "5060", "--weight", "5", "--priority", "10"},
                    "",
                    {{"name", "s"}, {"type", "SRV"}, {"ttl", 900}, {"service", "_sip"}, {"protocol", "udp"},
                     {"rdata", {{"port", 5060}, {"priority", 10}, {"target", "t"}, {"weight", 5}}}}},
               },
               "POST", kRecords);
}

// The JSON text replaces the flag values it names: name "flag" becomes "www" while --ttl 60
// survives, because the JSON has no ttl. The file case shows a capitalised "Preference" key still
// landing as preference 5.
TEST(RRCreate, JSONKeysWinOverFlagsAndRdataComesFromJSONAlone) {
    const std::string dir = ::testing::TempDir();
    const std::string file = dir + "/qm-record.json";
    std::ofstream(file) << "{\n  \"name\": \"mail\",\n  \"type\": \"MX\",\n  \"rdata\": {\"exchange\": \"mx1\", "
                           "\"Preference\": 5}\n}\n";
    CheckCases(NewRRCreateCommand,
               {
                   {{"z1", "--ipv4", "10.9.9.9", "--name", "flag", "--ttl", "60", "-r",
                     R"({"type":"A","name":"www","rdata":{"ip":"10.0.0.1"}})"},
                    "",
                    {{"name", "www"}, {"type", "A"}, {"ttl", 60}, {"rdata", {{"ip", "10.0.0.1"}}}}},
                   {{"z1", "-r", "@" + file},
                    "",
                    {{"name", "mail"}, {"type", "MX"}, {"ttl", 900},
                     {"rdata", {{"exchange", "mx1"}, {"preference", 5}}}}},
                   {{"z1", "--ipv4", "10.0.0.1", "-r", R"({"type":"A","name":"www"})"},
                    "unexpected end of JSON input"},
                   {{"z1", "-r", R"({"type":"A","name":"www","ttl":"900","rdata":{"ip":"1.2.3.4"}})"},
                    "json: cannot read string into field \"ttl\" of type int64"},
                   {{"z1", "-r", R"({"type":"MX","name":"m","rdata":{"exchange":"x","preference":"5"}})"},
                    "json: cannot read string into field \"preference\" of type int64"},
                   {{"z1", "-r", "{not json"}, "Unable to parse JSON"},
                   {{"z1", "-r", "@" + dir + "/qm-no-such-file.json"},
                    "open " + dir + "/qm-no-such-file.json: No such file or directory"},
               },
               "POST", kRecords);
}

// An update without --ttl first GETs the record, then PUTs with its TTL of 3600. The body has no
// type, because the type comes from the id "a:1".
TEST(RRUpdate, WithoutTTLKeepsTheCurrentOne) {
    CommandHarness h;
    h.http.PushJson(h.OnInstance("GET", "/dnszones/z1/resource_records/a:1"), 200, kRecord);
    h.http.PushJson(h.OnInstance("PUT", "/dnszones/z1/resource_records/a:1"), 200, kRecord);
    auto run = h.Run(NewRRUpdateCommand, {"z1", "a:1", "--name", "www", "--ipv4", "10.0.0.2"});
    ASSERT_FALSE(run.status) << run.status->message;
    ASSERT_EQ(h.http.requests.size(), 2u);
    EXPECT_EQ(h.http.requests[0].method, "GET");
    EXPECT_EQ(h.Path(0), "/instances/inst-guid/dnszones/z1/resource_records/a:1");
    EXPECT_EQ(h.http.requests[1].method, "PUT");
    EXPECT_EQ(h.Body(1), json({{"name", "www"}, {"ttl", 3600}, {"rdata", {{"ip", "10.0.0.2"}}}}));
    EXPECT_EQ(run.out.rfind("Updating resource record 'a:1' in zone 'z1' for service instance 'prod-dns' ...\nOK\n", 0),
              0u);
}

// Check order is visible here. With only --ipv4, the missing name is reported. With no flags at
// all, the missing ipv4 comes first, because the data flags are checked before the name. An SRV
// update sends empty service and protocol. A PTR update with only --ttl sends just the TTL, on its
// own path.
TEST(RRUpdate, ChecksAndThePTRRule) {
    CheckCases(NewRRUpdateCommand,
               {
                   {{"z1", "a:1", "--ipv4", "10.0.0.2"}, "Resource record name can not be empty."},
                   {{"z1", "a:1"}, "Incorrect Usage. 'ipv4' is required."},
                   {{"z1", "a:1", "--name", "www", "--ipv4", "10.0.0.2", "--ttl", "7"},
                    "Incorrect Usage. The value \"7\" is not valid for \"ttl\". "},
                   {{"z1", "ns:1", "--name", "www"}, "Incorrect Usage. Invalid parameter. Invalid Resource record ID."},
                   {{"z1", "SRV:1", "--name", "s", "--target", "t", "--port", "1", "--weight", "2", "--priority",
                     "3", "--ttl", "300"},
                    "",
                    {{"name", "s"}, {"ttl", 300}, {"service", ""}, {"protocol", ""},
                     {"rdata", {{"port", 1}, {"priority", 3}, {"target", "t"}, {"weight", 2}}}}},
                   {{"z1", "ptr:1", "--ttl", "300"}, "", {{"ttl", 300}}, std::string(kRecords) + "/ptr:1"},
               },
               "PUT", std::string(kRecords) + "/SRV:1");

    // A PTR record's name and value cannot change; nothing is sent.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"z1", "ptr:1", "--name", "x", "--ttl", "300"},
          std::vector<std::string>{"z1", "ptr:1", "--ttl", "300", "-r", R"({"rdata":{"ptrdname":"h.example.com"}})"}}) {
        // A fresh harness for each line, so an empty request list proves that neither the GET nor
        // the PUT went out.
        CommandHarness h;
        auto run = h.Run(NewRRUpdateCommand, args);
        ASSERT_TRUE(run.status);
        EXPECT_EQ(run.status->message, "PTR record's name and value can't be updated.");
        EXPECT_TRUE(h.http.requests.empty());
    }
}

// The record id check runs in CheckFirst, before the instance is resolved, so this message appears
// even without a usable instance.
TEST(RRUpdate, RecordIDWithoutColonFailsBeforeTheInstanceIsResolved) {
    CommandHarness h;
    h.use_context_instance = false;  // resolving would fail with another message
    auto run = h.Run(NewRRUpdateCommand, {"z1", "record1", "--name", "x"});
    ASSERT_TRUE(run.status);
    EXPECT_EQ(run.status->message, "Incorrect Usage. Invalid parameter. Invalid Resource record ID.");
}

// Page 3 with 50 per page gives offset (3-1)*50 = 100. In the JSON run the page numbers come from
// the reply: offset 100 and limit 50 give page 100/50+1 = 3.
TEST(RRs, PagingRulesAndOffsetArithmetic) {
    const char* page = R"({"resource_records":[],"offset":100,"limit":50,"total_count":0})";
    CommandHarness h;
    h.http.PushJson(h.OnInstance("GET", "/dnszones/z1/resource_records"), 200, page);
    auto run = h.Run(NewRRsCommand, {"z1", "--page", "3", "--per-page", "50"});
    ASSERT_FALSE(run.status) << run.status->message;
    EXPECT_NE(h.http.requests[0].url.find("/dnszones/z1/resource_records?limit=50&offset=100"), std::string::npos)
        << h.http.requests[0].url;
    EXPECT_EQ(run.out,
              "Listing resource records in zone 'z1' for service instance 'prod-dns' ...\nOK\n"
              "No resource record was created in the zone.\n");

    h.http.PushJson(h.OnInstance("GET", "/dnszones/z1/resource_records"), 200, page);
    auto as_json = h.Run(NewRRsCommand, {"z1", "--output", "json"});
    ASSERT_FALSE(as_json.status) << as_json.status->message;
    // Without --page the JSON output requests from offset 0 with a limit of 200.
    EXPECT_NE(h.http.requests[1].url.find("?limit=200&offset=0"), std::string::npos) << h.http.requests[1].url;
    EXPECT_EQ(json::parse(as_json.out),
              json({{"page", 3}, {"per_page", 50}, {"totalCount", 0}, {"resource_records", json::array()}}));

    // The bounds of --per-page are 50 to 1000, and --page must be at least 1.
    for (const auto& [args, error] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"z1", "--per-page", "20"},
              "Incorrect Usage. Invalid parameter. 'per_page': Number of resource records per page. Min: 50. Max: 1000."},
             {{"z1", "--per-page", "1001"},
              "Incorrect Usage. Invalid parameter. 'per_page': Number of resource records per page. Min: 50. Max: 1000."},
             {{"z1", "--page", "-1"},
              "Incorrect Usage. Invalid parameter. 'page': Page number of paginated results. Min value is 1."}}) {
        auto refused = h.Run(NewRRsCommand, args);
        ASSERT_TRUE(refused.status) << args[1];
        EXPECT_EQ(refused.status->message, error);
    }
    // Still two requests, so none of the refused lines sent anything.
    EXPECT_EQ(h.http.requests.size(), 2u);
}

}  // namespace
}  // namespace plugin::commands::resourcerecord
