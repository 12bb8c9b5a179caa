#pragma once
// A zone with every type and the names and texts that need care, as the
// service holds them; testdata/sample.db holds the same records by hand.
#include <string>
#include <vector>

#include "zonefile/zone_file.h"

namespace zonefile::testsupport {

inline std::vector<Record> SampleRecords() {
    std::vector<Record> rs;
    auto add = [&](std::string name, std::string type, int64_t ttl) -> Record& {
        Record r;
        r.name = std::move(name);
        r.type = std::move(type);
        r.ttl = ttl;
        rs.push_back(std::move(r));
        return rs.back();
    };
    add("www.example.com", "A", 300).address = "192.0.2.1";
    add("example.com", "AAAA", 600).address = "2001:db8::1";
    add("alias.example.com", "CNAME", 900).target = "www.example.com";
    add("*.wild.example.com", "CNAME", 900).target = "example.com.";
    add("1.2.0.192.example.com", "PTR", 900).target = "host.example.org";
    auto& mx = add("example.com", "MX", 3600);
    mx.preference = 10;
    mx.target = "mx.example.net";
    // The service may hold an SRV name with or without its labels.
    auto& s1 = add("example.com", "SRV", 60);
    s1.service = "_sip";
    s1.protocol = "udp";
    s1.priority = 1, s1.weight = 2, s1.port = 5060, s1.target = "sip.example.com";
    auto& s2 = add("_xmpp._tcp.chat.example.com", "SRV", 60);
    s2.service = "_xmpp";
    s2.protocol = "tcp";
    s2.priority = 0, s2.weight = 5, s2.port = 5222, s2.target = "chat.example.com";
    add("txt.example.com", "TXT", 900).text = std::string(300, 'x') + "\"q\"\\;\x01\xff";
    add("my host.example.com", "TXT", 900).text = "name with a space";
    add("a\\.b.example.com", "A", 900).address = "192.0.2.9";
    return rs;
}

}  // namespace zonefile::testsupport
