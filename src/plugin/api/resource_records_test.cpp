/*
 * Tests for the resource-record calls of PelnarClient. They build record data from flags and from
 * JSON, and they check the request bodies CreateRR and UpdateRR send. They also cover the fixed
 * PTR name and value, the page numbers ListRR derives, and how listed records are converted.
 * ApiTest provides a fake HTTP transport: PushJson queues an answer for a route, http.requests
 * keeps every request sent, and Body(i) gives request i's body as JSON.
 */
#include "plugin/api/api_test_fixture.h"

namespace plugin::api {
namespace {

using nlohmann::json;
using testing::ApiTest;

constexpr const char* kRecords = "https://api.dns-svcs.cloud.zazuz.net/v1/instances/inst/dnszones/z1/resource_records";
constexpr const char* kRecordJson = R"({"id":"r1","name":"www","type":"A","ttl":900,"rdata":{"ip":"10.0.0.1"}})";

// Service and Protocol are left at their defaults, so a test sets them only where it needs them.
models::RRData Data(const std::string& type, const std::string& name, int64_t ttl, models::TypedRdata rdata) {
    models::RRData d;
    d.Type = type;
    d.Name = name;
    d.TTL = ttl;
    d.Rdata = std::move(rdata);
    return d;
}

// For a name FindRecordType does not know, the descriptor is null. Such a TypedRdata then matches
// no known type in FillRdata.
models::TypedRdata Typed(const std::string& type, json members) {
    return models::TypedRdata{models::FindRecordType(type), std::move(members)};
}

TEST(RdataFromFlags, OneTypedRecordPerExactType) {
    // One shared set of flag values. Each type must pick only its own flags from it, and the
    // numeric ones ("10", "443") come out as JSON numbers in the wire form.
    const models::RdataFlagValues flags{{"ipv4", "10.0.0.1"}, {"ipv6", "::1"},      {"cname", "c.example.com"},
                                        {"ptrdname", "p.example.com"}, {"text", "hello"}, {"exchange", "mail"},
                                        {"preference", "10"}, {"port", "443"}, {"weight", "2"},
                                        {"priority", "1"}, {"target", "t"}};
    const struct { const char* type; json wire; } cases[] = {
        {"A", {{"ip", "10.0.0.1"}}},
        {"AAAA", {{"ip", "::1"}}},
        {"CNAME", {{"cname", "c.example.com"}}},
        {"MX", {{"exchange", "mail"}, {"preference", 10}}},
        {"PTR", {{"ptrdname", "p.example.com"}}},
        {"SRV", {{"port", 443}, {"priority", 1}, {"target", "t"}, {"weight", 2}}},
        {"TXT", {{"text", "hello"}}},
    };
    for (const auto& c : cases) {
        // With false as the last argument, every type builds its data. The call with true below
        // yields no typed data for PTR.
        auto typed = models::TypedRdataFromFlags(*models::FindRecordType(c.type), flags, false);
        ASSERT_TRUE(typed.ok()) << c.type;
        EXPECT_EQ(typed->members, c.wire) << c.type;
        EXPECT_EQ(typed->type, models::FindRecordType(c.type));
    }
    // The lookup is exact: lowercase names, a type outside the seven, and the empty string are all
    // unknown.
    for (const char* other : {"mx", "a", "NS", ""}) EXPECT_EQ(models::FindRecordType(other), nullptr) << other;
    // A PTR record's data is fixed on update: none is built.
    EXPECT_EQ(models::TypedRdataFromFlags(*models::FindRecordType("PTR"), flags, true)->type, nullptr);
}

TEST(LoadRdata, ReadsMembersAndReportsReaderErrors) {
    auto srv = PelnarClient::LoadRdata("SRV", R"({"priority":1,"weight":2,"port":443,"target":"t"})");
    ASSERT_TRUE(srv.ok());
    EXPECT_EQ(srv->members, (json{{"port", 443}, {"priority", 1}, {"target", "t"}, {"weight", 2}}));

    // Member names match regardless of case ("IP" gives "ip"), and members the type does not have
    // are dropped.
    auto upper = PelnarClient::LoadRdata("A", R"({"IP":"10.1.1.1","other":1})");
    ASSERT_TRUE(upper.ok());
    EXPECT_EQ(upper->members, (json{{"ip", "10.1.1.1"}}));

    // A member missing from the JSON takes the zero value: MX without "preference" gets preference
    // 0.
    auto partial = PelnarClient::LoadRdata("MX", R"({"exchange":"m"})");
    ASSERT_TRUE(partial.ok());
    EXPECT_EQ(partial->members, (json{{"exchange", "m"}, {"preference", 0}}));

    // Each of these fails. A quoted number where SRV or MX needs a number, empty input, truncated
    // JSON, and a lowercase type name all give an error.
    for (const auto& [type, raw] : std::vector<std::pair<std::string, std::string>>{
             {"SRV", R"({"priority":1,"weight":2,"port":"443","target":"t"})"},
             {"MX", R"({"preference":"10"})"},
             {"A", ""},
             {"A", "{\"ip\":"},
             {"mx", R"({"preference":10})"},
         }) {
        auto r = PelnarClient::LoadRdata(type, raw);
        EXPECT_FALSE(r.ok()) << type << " " << raw;
        if (!r.ok()) {
            EXPECT_FALSE(r.error().message.empty());
        }
    }
    // Blank input is caught by LoadRdata's own check before the JSON parser runs, so the message
    // is always this fixed text.
    EXPECT_EQ(PelnarClient::LoadRdata("A", "").error().message, "unexpected end of JSON input");
}

TEST_F(ApiTest, CreateRRSendsTheTypedRecordDataInWireOrder) {
    http.PushJson(OnInst("POST", "/dnszones/z1/resource_records"), 200, R"({"id":"MX:1","type":"MX","rdata":{"exchange":"mail","preference":10}})");
    // The members are given with preference first, and the request must still carry them in the
    // order checked below.
    auto rr = Client().CreateRR("inst", "z1", Data("MX", "m", 60, Typed("MX", {{"preference", 10}, {"exchange", "mail"}})));
    ASSERT_TRUE(rr.ok()) << rr.error().message;
    EXPECT_EQ(http.requests[0].url, kRecords);
    EXPECT_EQ(http.requests[0].method, "POST");
    // The body's text is searched for exchange before preference, so the member order on the wire
    // is part of what is checked.
    EXPECT_NE(http.requests[0].body.find(R"("rdata":{"exchange":"mail","preference":10})"), std::string::npos)
        << http.requests[0].body;
    EXPECT_EQ(rr->Rdata, (json{{"exchange", "mail"}, {"preference", 10}}));
}

TEST_F(ApiTest, CreateRRSendsServiceAndProtocolForSrvOnly) {
    models::RRData a = Data("A", "", 0, Typed("A", {{"ip", "10.0.0.1"}}));
    a.Service = "_sip";
    a.Protocol = "udp";
    http.PushJson(OnInst("POST", "/dnszones/z1/resource_records"), 200, kRecordJson);
    ASSERT_TRUE(Client().CreateRR("inst", "z1", a).ok());
    // Service and protocol are dropped for a non-SRV type even though they were set. An empty name
    // and a TTL of 0 are still sent.
    EXPECT_EQ(Body(0), (json{{"name", ""}, {"rdata", {{"ip", "10.0.0.1"}}}, {"ttl", 0}, {"type", "A"}}));

    models::RRData srv = Data("SRV", "s", 300, Typed("SRV", {{"port", 443}, {"priority", 1}, {"target", "t"}, {"weight", 2}}));
    http.PushJson(OnInst("POST", "/dnszones/z1/resource_records"), 200, kRecordJson);
    ASSERT_TRUE(Client().CreateRR("inst", "z1", srv).ok());
    const json body = Body(1);
    // For SRV, service and protocol are sent even when empty. Data leaves both as empty strings.
    EXPECT_EQ(body.at("service"), "");
    EXPECT_EQ(body.at("protocol"), "");
    EXPECT_EQ(body.at("rdata"), (json{{"port", 443}, {"priority", 1}, {"target", "t"}, {"weight", 2}}));
}

TEST_F(ApiTest, CreateRRWithoutItsRecordDataSendsNothing) {
    // The type is A but the data is MX-typed, so FillRdata fails before any request is built and
    // http.requests stays empty.
    auto rr = Client().CreateRR("inst", "z1", Data("A", "www", 60, Typed("MX", {{"exchange", "m"}, {"preference", 1}})));
    EXPECT_FALSE(rr.ok());
    EXPECT_TRUE(http.requests.empty());
}

TEST_F(ApiTest, UpdateRRKeepsPtrNameAndValue) {
    http.PushJson(OnInst("PUT", "/dnszones/z1/resource_records/PTR:1"), 200, kRecordJson);
    ASSERT_TRUE(Client().UpdateRR("inst", "z1", "PTR:1", Data("PTR", "", 120, {})).ok());
    // For PTR only the TTL goes out, because UpdateRR copies neither the name nor the record data.
    EXPECT_EQ(Body(0), (json{{"ttl", 120}}));
    EXPECT_EQ(http.requests[0].method, "PUT");
    EXPECT_EQ(http.requests[0].url, std::string(kRecords) + "/PTR:1");

    // A non-empty name or any typed data each gives the PTR error, and neither sends a request:
    // the count stays at the one from the first update.
    for (const auto& data : {Data("PTR", "new-name", 120, {}), Data("PTR", "", 120, Typed("PTR", {{"ptrdname", "p"}}))}) {
        auto r = Client().UpdateRR("inst", "z1", "PTR:1", data);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().message, "PTR record's name and value can't be updated.");
    }
    EXPECT_EQ(http.requests.size(), 1u);
}

TEST_F(ApiTest, UpdateRRAlwaysSendsNameAndTtlButNeverType) {
    http.PushJson(OnInst("PUT", "/dnszones/z1/resource_records/CNAME:1"), 200, kRecordJson);
    ASSERT_TRUE(Client().UpdateRR("inst", "z1", "CNAME:1", Data("CNAME", "", 0, Typed("CNAME", {{"cname", "c"}}))).ok());
    // An empty name and a TTL of 0 are still sent on update. The options for an update have no
    // type, so the body never holds one.
    EXPECT_EQ(Body(0), (json{{"name", ""}, {"rdata", {{"cname", "c"}}}, {"ttl", 0}}));

    models::RRData srv = Data("SRV", "s", 60, Typed("SRV", {{"port", 3}, {"priority", 1}, {"target", "t"}, {"weight", 2}}));
    srv.Service = "_sip";
    srv.Protocol = "tcp";
    http.PushJson(OnInst("PUT", "/dnszones/z1/resource_records/SRV:1"), 200, kRecordJson);
    ASSERT_TRUE(Client().UpdateRR("inst", "z1", "SRV:1", srv).ok());
    EXPECT_EQ(Body(1).at("service"), "_sip");
    EXPECT_EQ(Body(1).at("protocol"), "tcp");
    EXPECT_FALSE(Body(1).contains("type"));
}

TEST_F(ApiTest, ListRRPageArithmetic) {
    const struct {
        const char* name;
        int64_t offset, limit;
        const char* response;
        int64_t page, perPage, total;
    } cases[] = {
        {"offset 200 limit 100", 200, 100,
         R"({"resource_records":[],"offset":200,"limit":100,"total_count":250})", 3, 100, 250},
        {"limit 0 everywhere", 0, 0, R"({"resource_records":[],"offset":0,"limit":0,"total_count":0})", 1, 0, 0},
        {"no limit in the response", 100, 50, R"({"resource_records":[],"total_count":120})", 3, 50, 120},
        {"limit 0 in the response", 40, 20, R"({"resource_records":[],"offset":40,"limit":0,"total_count":41})", 3,
         20, 41},
    };
    // Traces of Page = offset / limit + 1. Offset 200 and limit 100 give page 3. A limit of 0
    // everywhere gives page 1 with PerPage 0. With no offset or limit in the answer, the request's
    // 100 and 50 give 3. With a response limit of 0, the request's 20 and offset 40 give 3.
    for (const auto& c : cases) {
        http.requests.clear();
        http.PushJson(OnInst("GET", "/dnszones/z1/resource_records"), 200, c.response);
        auto page = Client().ListRR("inst", "z1", c.offset, c.limit);
        ASSERT_TRUE(page.ok()) << c.name;
        EXPECT_EQ(page->Page, c.page) << c.name;
        EXPECT_EQ(page->PerPage, c.perPage) << c.name;
        EXPECT_EQ(page->TotalCount, c.total) << c.name;
        // The query always carries limit before offset, each with the request's own values.
        EXPECT_EQ(http.requests.at(0).url, std::string(kRecords) + "?limit=" + std::to_string(c.limit) +
                                               "&offset=" + std::to_string(c.offset))
            << c.name;
    }
}

TEST_F(ApiTest, ListRRConvertsRecordsInOrder) {
    // The queued route includes the query string, so the answer is only served for limit 20 and
    // offset 0.
    http.PushJson(OnInst("GET", "/dnszones/z1/resource_records?limit=20&offset=0"), 200, R"({"resource_records":[)" + std::string(kRecordJson) +
                           R"(,{"id":"r2","type":"SRV","service":"_sip","protocol":"udp","rdata":{"port":5060}}],
                              "offset":0,"limit":20,"total_count":2})");
    auto page = Client().ListRR("inst", "z1", 0, 20);
    ASSERT_TRUE(page.ok());
    ASSERT_EQ(page->RecordList.size(), 2u);
    EXPECT_EQ(page->RecordList[0].Name, "www");
    EXPECT_EQ(page->RecordList[0].TTL, 900);
    EXPECT_EQ(page->RecordList[1].Service, "_sip");
    EXPECT_EQ(page->RecordList[1].Rdata, (json{{"port", 5060}}));
    // The listed records say nothing of a linked PTR, so the converted SRV record has none.
    EXPECT_FALSE(page->RecordList[1].LinkedPTR.has_value());
}

}  // namespace
}  // namespace plugin::api
