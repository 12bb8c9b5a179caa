#pragma once
// The check of a zone: what would break it, or its users' lookups, found
// before it goes live. A pure function over records, so a zone file, the
// zone the service holds, the zone as an import would leave it and a zone
// with one record changed are all judged by the same rules.
//
//   zonefile::CheckOptions options;
//   options.origin = "example.com";
//   options.service_ttl = [](int64_t ttl) { return accepted(ttl); };  // optional
//   for (const zonefile::Finding& f : zonefile::Check(records, options)) { ... }
//
// Rules, by rule id. Errors:
//   cname-at-apex         a CNAME at the zone's apex (the apex always holds SOA and NS)
//   cname-and-other-data  a CNAME and another record at one name; reported at the later one
//   multiple-cnames       a second CNAME (other data) at one name
//   cname-loop            a CNAME chain inside the zone that comes back to itself; once a
//                         loop, at the first of its records
//   target-is-address     an MX or SRV target written as an address: the whole name an
//                         IPv4 or IPv6 address, its first label an IPv6 address, or its
//                         first four labels an IPv4 address over the zone (a literal
//                         written without its final dot)
//   target-is-cname       an MX or SRV target that is a CNAME inside the zone (RFC 2181, 10.3)
//   outside-zone          an owner neither the zone's apex nor under it; no other rule
//                         looks at such a record
//   label-too-long        a label of the owner or a target over 63 octets
//   name-too-long         the owner or a target over 255 octets as a name on the wire
//   srv-owner-labels      an SRV record without its service or protocol label
//   duplicate-record      the same owner, type and data as an earlier record (any TTL)
// Warnings:
//   dangling-target       a CNAME, MX, SRV or PTR target inside the zone at which no record
//                         is (the apex counts as held; so does a name a wildcard covers)
//   multiple-spf          a second TXT record starting "v=spf1" at one name (RFC 7208, 3.2)
//   ttl-not-accepted      a TTL the service does not take; `service_ttl` says which it uses
//
// Names compare in normal form (zone_file.h): case and the trailing dot do not
// count. A finding's `name` is its record's owner in that form, an SRV's with
// its _service._protocol labels. Findings come in the records' order: by
// line, records without a line (from the service) after those with one, in
// the order given; a record's own findings in the order of the rules above.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "zonefile/zone_file.h"

namespace zonefile {

enum class Severity { kError, kWarning };

// "error" or "warning".
const char* SeverityText(Severity severity);

struct Finding {
    Severity severity = Severity::kError;
    std::string rule;     // the rule id above
    std::string name;     // the owner, normal form
    std::string type;     // the record's type
    size_t line = 0;      // the record's line; 0 when it has none
    std::string message;  // English, one sentence without the owner
    size_t record = 0;    // the record's index in the records checked
};

struct CheckOptions {
    std::string origin;  // the zone
    // The TTL the service would use for `ttl`; unset when every TTL is taken.
    std::function<int64_t(int64_t)> service_ttl;
};

std::vector<Finding> Check(std::span<const Record> records, const CheckOptions& options);

struct FindingCounts {
    size_t errors = 0;
    size_t warnings = 0;
};
FindingCounts Count(std::span<const Finding> findings);

}  // namespace zonefile
