// The tables the models print.
#include <gtest/gtest.h>

#include "core/json_record.h"

#include <sstream>

#include "hostsdk/terminal/terminal_ui.h"
#include "plugin/models/instance.h"
#include "plugin/models/resource_record.h"
#include "plugin/models/zone.h"
#include "plugin/models/testsupport/screen.h"

namespace {

using nlohmann::json;
using namespace plugin::models;

using plugin::models::testsupport::Lines;
using plugin::models::testsupport::Screen;

// A record as the service client hands it over: read from the answer.
common::Result<RR> RecordFrom(const json& answer) {
    RR rr;
    // Read reports a failure by returning a status, which becomes the Result's error; on success
    // the filled record is returned, so callers check ok() before dereferencing.
    if (auto st = core::json::Read(answer, rr, core::json::Dialect::kApi)) return *st;
    return rr;
}

// Without PlanName the table has eight rows under its header, and setting PlanName adds exactly
// one, so 1 + 9 lines. The expected Service Name value zuz-avaz appears in no field that is set
// except the CRN.
TEST(ShowInstance, PlanNameRowOnlyWhenSet) {
    Instance in;
    in.Name = "prod-dns";
    in.Guid = "g1";
    in.Crn = "crn:v1:bluemix:public:zuz-avaz:global:a/acc:g1::";
    Screen a;
    ASSERT_FALSE(in.Show(*a.ui));
    EXPECT_EQ(Lines(a.out.str()), 1 + 8);  // header line and eight rows
    EXPECT_NE(a.out.str().find("Service Name        zuz-avaz"), std::string::npos) << a.out.str();
    in.PlanName = "standard-dns";
    Screen b;
    ASSERT_FALSE(in.Show(*b.ui));
    EXPECT_EQ(Lines(b.out.str()), 1 + 9);
}

// Only the second item's CRN is malformed, yet nothing reaches the output, not even the first
// item's row, so the whole list is checked before the table prints.
TEST(ShowInstance, MalformedCrnPrintsNothing) {
    Instances list;
    list.Items.resize(2);
    list.Items[0].Crn = "crn:v1:bluemix:public:zuz-avaz:global:a/acc:g1::";
    list.Items[1].Crn = "not-a-crn";
    Screen s;
    auto err = list.Show(*s.ui);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->message, "malformed CRN");
    EXPECT_EQ(s.out.str(), "");
}

// State matching is exact and case-sensitive: the upper-case known state is shown as its
// translation, and the lower-case spelling of the same state shows as empty. Cells are padded with
// trailing spaces.
TEST(ShowZones, UnknownStatesShowEmpty) {
    Zones zones;
    zones.Items.resize(2);
    zones.Items[0].ID = "z1";
    zones.Items[0].State = "PENDING_NETWORK_ADD";
    zones.Items[1].ID = "z2";
    zones.Items[1].State = "pending_network_add";
    Screen s;
    ASSERT_FALSE(zones.Show(*s.ui));
    EXPECT_EQ(s.out.str(),
              "ID   Name   Status   \n"
              "z1          PENDING_NETWORK_ADD   \n"
              "z2             \n");
}

// Content is built per record type from rdata: SRV as priority, weight, port and target (10 5 5060
// T), MX as preference then exchange (10 E). The summary's Count row shows TotalCount.
TEST(ShowRecords, SummaryThenRecordsWithContentPerType) {
    RRs page;
    page.Page = 1;
    page.PerPage = 200;
    page.TotalCount = 2;
    auto srv = RecordFrom(json::parse(R"({"id":"SRV:1","name":"_sip._udp","type":"SRV","ttl":900,
        "rdata":{"priority":10,"weight":5,"port":5060,"target":"T"}})"));
    auto mx = RecordFrom(json::parse(R"({"id":"MX:1","name":"m","type":"MX","ttl":60,
        "rdata":{"preference":10,"exchange":"E"}})"));
    ASSERT_TRUE(srv.ok() && mx.ok());
    page.RecordList = {*srv, *mx};
    Screen s;
    ASSERT_FALSE(page.Show(*s.ui));
    const std::string out = s.out.str();
    EXPECT_NE(out.find("Count        2   \n"), std::string::npos) << out;
    EXPECT_NE(out.find("10 5 5060 T"), std::string::npos);
    EXPECT_NE(out.find("10 E"), std::string::npos);
}

TEST(ShowRecords, EmptyPageAndUndecodableData) {
    RRs empty;
    Screen s;
    // An empty page still prints the records table's header line.
    ASSERT_FALSE(empty.Show(*s.ui));
    EXPECT_NE(s.out.str().find("ID   Name   Type   TTL   Content   \n"), std::string::npos) << s.out.str();

    RRs bad;
    // Reading keeps rdata as given, so a string preference passes RecordFrom and fails only when
    // Show decodes it. The error names the member, and by then the page summary has already been
    // printed.
    auto mx = RecordFrom(json::parse(R"({"type":"MX","rdata":{"preference":"ten"}})"));
    ASSERT_TRUE(mx.ok());
    bad.RecordList = {*mx};
    Screen t;
    auto err = bad.Show(*t.ui);
    ASSERT_TRUE(err);
    EXPECT_NE(err->message.find("preference"), std::string::npos);
    EXPECT_NE(t.out.str().find("Per_Page"), std::string::npos);   // the summary came first
    EXPECT_EQ(t.out.str().find("Content"), std::string::npos);    // the records table did not
}

TEST(ShowRecords, DetailRowsForRdataMembers) {
    auto rr = RecordFrom(json::parse(R"({"id":"A:1","name":"www","type":"A","ttl":900,"rdata":{"ip":"10.0.0.1"}})"));
    ASSERT_TRUE(rr.ok());
    Screen s;
    // Each rdata member gets its own indented detail row beneath the record's fields.
    ASSERT_FALSE(rr->Show(*s.ui));
    EXPECT_NE(s.out.str().find("    ip        10.0.0.1"), std::string::npos) << s.out.str();
    EXPECT_NE(s.out.str().find("TTL           900"), std::string::npos) << s.out.str();
}

}  // namespace
