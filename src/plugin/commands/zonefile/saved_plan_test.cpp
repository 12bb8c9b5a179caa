/*
 * Checks that a saved plan reads back and writes again as the same JSON. The plan holds every
 * record type that ReadSavedPlan branches on, an SRV owner that carries its labels, and ids on
 * each update's starting record and on each deletion. The test then edits one deletion as a person
 * might and checks that its name and address come back in normal form.
 */
#include "plugin/commands/zonefile/saved_plan.h"

#include <gtest/gtest.h>

namespace plugin::commands::zonefile {
namespace saved_plan_test {
namespace {

using nlohmann::json;

// Every type, SRV labels in the owner, ids on what is updated and deleted.
constexpr const char* kPlan = R"({"format":1,"zone":{"id":"z1","name":"example.com"},"dry_run":true,
 "create":[{"name":"_sip._udp.example.com","type":"SRV","ttl":120,"rdata":{"port":5060,"priority":1,"target":"sip.example.com","weight":2}},
           {"name":"t.example.com","type":"TXT","ttl":300,"rdata":{"text":"a \"quoted\" text"}}],
 "update":[{"from":{"id":"A:1","name":"www.example.com","type":"A","ttl":300,"rdata":{"ip":"10.0.0.1"}},
            "to":{"name":"www.example.com","type":"A","ttl":600,"rdata":{"ip":"10.0.0.1"}}},
           {"from":{"id":"MX:2","name":"example.com","type":"MX","ttl":300,"rdata":{"exchange":"mail.example.com","preference":10}},
            "to":{"name":"example.com","type":"MX","ttl":300,"rdata":{"exchange":"mx.example.net","preference":20}}}],
 "delete":[{"id":"PTR:3","name":"p.example.com","type":"PTR","ttl":300,"rdata":{"ptrdname":"a.example.com"}},
           {"id":"AAAA:4","name":"v6.example.com","type":"AAAA","ttl":60,"rdata":{"ip":"2001:db8::1"}},
           {"id":"CNAME:5","name":"alias.example.com","type":"CNAME","ttl":60,"rdata":{"cname":"www.example.com"}}],
 "unchanged":3,"kept":1,"ignored":2,"skipped":[{"line":1,"type":"SOA"}],
 "notes":["TTL 100 is not accepted by the service; 120 is used instead (1 records, first on line 2)."],
 "applied":0,"failed":null})";

TEST(SavedPlan, APlanReadsBackAsItWasWritten) {
    auto saved = ReadSavedPlan(kPlan, "plan.json", "z1");
    ASSERT_TRUE(saved.ok()) << saved.error().message;
    // Parsing both sides compares values, not member order or spacing. Passing true writes the
    // plan again as a dry run, as kPlan was written.
    EXPECT_EQ(json::parse(SavedPlanDocument(saved->plan, saved->context, true).dump()), json::parse(kPlan));
    ASSERT_EQ(saved->plan.creates.size(), 2u);
    // The SRV owner is split: the service keeps its underscore, the protocol loses it, and what
    // remains is the name.
    EXPECT_EQ(saved->plan.creates[0].service, "_sip");
    EXPECT_EQ(saved->plan.creates[0].protocol, "udp");
    EXPECT_EQ(saved->plan.creates[0].name, "example.com");
    EXPECT_EQ(saved->plan.deletes[2].id, "CNAME:5");

    // Names and addresses as a person might edit them come back in normal form.
    json edited = json::parse(kPlan);
    // Upper case, a trailing dot and an uncompressed IPv6 address still make the same record once
    // read back.
    edited["delete"][1]["name"] = "V6.Example.COM.";
    edited["delete"][1]["rdata"]["ip"] = "2001:DB8:0::1";
    saved = ReadSavedPlan(edited.dump(), "plan.json", "z1");
    ASSERT_TRUE(saved.ok()) << saved.error().message;
    EXPECT_EQ(saved->plan.deletes[1].record.name, "v6.example.com");
    // The address comes back compressed and in lower case, which is the reader's normal form.
    EXPECT_EQ(saved->plan.deletes[1].record.address, "2001:db8::1");
}

}  // namespace
}  // namespace saved_plan_test
}  // namespace plugin::commands::zonefile
