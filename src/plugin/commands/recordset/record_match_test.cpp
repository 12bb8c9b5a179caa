/*
 * Builds records from service-style JSON and runs Matches over a table of name, type and data
 * filters, all under origin example.com. Each case states whether the record must pass. Together
 * the cases cover each filter alone and in combination. They also cover the content text as the
 * table formats it, an SRV found with and without its labels, and a record whose rdata cannot be
 * formatted.
 */
#include "plugin/commands/recordset/record_match.h"

#include <gtest/gtest.h>

namespace plugin::commands::recordset {
namespace {

// Reads the record in the API dialect. A falsy status means the read succeeded, and the record is
// returned even after a failed read, so the table still runs.
models::RR Record(const char* json) {
    models::RR rr;
    auto st = core::json::Read(nlohmann::json::parse(json), rr, core::json::Dialect::kApi);
    EXPECT_FALSE(st) << json;
    return rr;
}

TEST(RecordMatch, EveryFilterGivenMustMatch) {
    const models::RR a = Record(R"({"id":"A:1","name":"vm-7.example.com","type":"A","ttl":300,
                                    "rdata":{"ip":"10.1.2.3"}})");
    const models::RR mx = Record(R"({"id":"MX:1","name":"example.com","type":"MX","ttl":300,
                                     "rdata":{"exchange":"Mail.Example.com","preference":10}})");
    const models::RR txt = Record(R"({"id":"TXT:1","name":"_acme-challenge.www.example.com","type":"TXT",
                                      "ttl":60,"rdata":{"text":"Token-ABC"}})");
    const models::RR srv = Record(R"({"id":"SRV:1","name":"sip.example.com","type":"SRV","ttl":300,
                                      "service":"_sip","protocol":"udp",
                                      "rdata":{"priority":10,"weight":20,"port":5060,"target":"pbx.example.com"}})");
    // A preference of "ten" makes the content formatting fail, so no data filter can match this
    // record, while its name and type still can.
    const models::RR broken = Record(R"({"id":"MX:2","name":"x.example.com","type":"MX","ttl":300,
                                         "rdata":{"exchange":"m","preference":"ten"}})");
    struct Case {
        const char* name;
        const char* type;
        const char* data;  // lower case, as the command passes it
        const models::RR* record;
        bool matches;
    };
    // "*" misses the TXT because it covers one label and that name has two before the zone.
    // "mail.example.com 10" misses because the table puts the preference first.
    const Case cases[] = {
        {"vm-*", "", "", &a, true},
        {"vm-*", "AAAA", "", &a, false},
        {"vm-*", "A", "10.1.", &a, true},
        {"vm-*", "A", "10.9.", &a, false},
        {"", "", "2.3", &a, true},
        {"", "MX", "", &a, false},
        {"@", "MX", "", &mx, true},
        // The content as the table shows it: "10 Mail.Example.com".
        {"", "", "10 mail.example", &mx, true},
        {"", "", "mail.example.com 10", &mx, false},
        {"_acme-challenge.*", "TXT", "token-abc", &txt, true},
        {"*", "TXT", "", &txt, false},
        // An SRV is found by its name, or by its name under its labels.
        {"sip", "", "", &srv, true},
        {"_sip._udp.sip", "SRV", "", &srv, true},
        {"_sip._tcp.sip", "", "", &srv, false},
        {"", "", "5060 pbx", &srv, true},
        // Record data the table cannot show has nothing to find.
        {"", "", "m", &broken, false},
        {"x", "MX", "", &broken, true},
    };
    for (const auto& c : cases) {
        RecordFilter filter;
        // An empty name leaves filter.name unset; Parse is dereferenced without a check, so every
        // name in the table must parse.
        if (*c.name) filter.name = *zonefile::NamePattern::Parse(c.name);
        filter.origin = "example.com";
        filter.type = c.type;
        filter.data = c.data;
        EXPECT_EQ(Matches(filter, *c.record), c.matches)
            << "name " << c.name << ", type " << c.type << ", data " << c.data << " ~ " << models::Text(c.record->ID);
    }
}

}  // namespace
}  // namespace plugin::commands::recordset
