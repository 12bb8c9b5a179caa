#pragma once
// Master files ("zone files"): reading them into records and writing records
// out as one, for moving a zone in and out of the service.
//
//   zonefile::ReadOptions opts;
//   opts.file_name = "example.db";   // shown in messages ("-" for stdin: the caller's choice)
//   opts.origin = "example.com";     // the zone; $ORIGIN in the file may change it for what follows
//   zonefile::ReadResult got = zonefile::Read(text, opts);
//   if (!got.ok()) return got.Error();   // every problem, one "file:line:column: message" per line
//   for (const zonefile::Record& r : got.records) { ... }   // r.line: where it was read
//   for (const zonefile::Skipped& s : got.skipped) { ... }  // SOA/NS, and other types when asked to skip
//
//   zonefile::Written out = zonefile::Write({"example.com", "zone-id"}, records);
//   // out.text: the whole file; out.records written, out.comments written as comments
//   // (zonefile::Writer does the same record by record, holding only the lines)
//
// Contracts:
// - A Record holds what the service holds: `name` is the owner fully
//   qualified without the trailing dot (one is tolerated), in master-file
//   text (`\.` and `\DDD` escapes); for SRV, `name` is the name under the
//   `_service._protocol` labels, `service` keeps its underscore ("_sip") and
//   `protocol` has none ("tcp"), as resource-record-create sends them.
//   Data fields by type (the API's rdata member in brackets):
//     A, AAAA: address (ip)            CNAME: target (cname)
//     PTR: target (ptrdname)           TXT: text (text), the strings joined
//     MX: preference, target (exchange)
//     SRV: priority, weight, port, target; service, protocol beside the rdata.
//   Names in data are fully qualified; the trailing dot is optional; the
//   root (an MX or SRV target meaning "none") is ".".
// - `type` is the upper-case type name. Write() writes any type other than
//   the seven as a comment showing `text` (the caller's rendering of its data).
// - Read() keeps names' case, turns escapes into one canonical spelling and
//   leaves addresses as written; Normalized() is the form to compare records
//   in (names lower-case without trailing dot, SRV labels taken out of the
//   name, addresses canonical).
// - Read() takes $ORIGIN, $TTL, TTL units, optional class IN in either order
//   with the TTL, @, blank owners, parentheses, comments, quoted strings and
//   CRLF. $INCLUDE and $GENERATE are errors. A record without a TTL takes
//   $TTL, else the last TTL given on a line before it (RFC 1035); with
//   neither, the SOA's minimum (as other servers do; `soa_ttl` says so, and
//   records before the SOA take it too), and only in a file without an SOA
//   `default_ttl` (900).
// - Read() reads SOA and NS lines (a malformed one is an error at its line;
//   an SOA must be at the apex) and reports them as skipped; another
//   unsupported type is an error (all such lines are reported) unless
//   `skip_unsupported` is set, then it is skipped with `unsupported` set.
//   Other errors stop the reading.
// - Read() checks owners lie at or under the zone (the option's origin, else
//   the file's first $ORIGIN): one outside is an error, skipped with
//   `outside` set under `skip_unsupported`, kept under `keep_outside_zone`
//   (for the check, which reports it). It checks addresses, number ranges
//   (MX/SRV 0-65535, TTL 0-2147483647) and that an SRV owner begins with
//   _service._protocol (and does not repeat them: the service's name may or
//   may not hold them, so that would not come back). Which records may
//   stand beside each other (a CNAME and other data) is the check's to say
//   (zone_check.h).
// - Write() is deterministic: the same records in any order give the same
//   bytes: a header comment (zone name and id, counts; no clock time),
//   $ORIGIN, then lines sorted by owner as DNS orders names, type and data,
//   in aligned columns. Records it cannot write (an unknown type, a bad
//   address or name, a number out of range) become comments, counted in
//   `comments`. Bytes that could break a line are escaped everywhere.
// - Write() output read back with the zone as origin gives the records again
//   (equal under Normalized()), and writing those gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"

namespace zonefile {

constexpr int64_t kDefaultTtl = 900;
constexpr int64_t kMaxTtl = 2147483647;

struct Record {
    std::string name;
    std::string type;
    int64_t ttl = kDefaultTtl;
    std::string address;
    std::string target;
    std::string text;
    int64_t preference = 0;
    int64_t priority = 0;
    int64_t weight = 0;
    int64_t port = 0;
    std::string service;
    std::string protocol;
    // Where Read() found it (1-based); 0 for records from elsewhere. Not part
    // of the record: operator== ignores it.
    size_t line = 0;
};

bool operator==(const Record& a, const Record& b);

// Whether the type is one of the seven the service holds.
bool IsServiceType(std::string_view type);

// The record in the form to compare in (see above). Two records mean the same
// when their normalized forms are equal.
Record Normalized(const Record& record);

// A name lower-cased, fully qualified without the trailing dot ("." for the
// root), escapes in their canonical spelling; the text unchanged when it is
// not a valid name.
std::string NormalName(std::string_view name);

struct ReadOptions {
    std::string file_name = "-";
    std::string origin;  // the zone; may be empty when the file sets $ORIGIN first
    bool skip_unsupported = false;
    bool keep_outside_zone = false;
    int64_t default_ttl = kDefaultTtl;
};

struct Skipped {
    size_t line = 0;
    std::string type;          // upper-case
    bool unsupported = false;  // false for SOA and NS, which the service manages
    bool outside = false;      // its owner is outside the zone
    std::string name;          // the owner, when outside
};

struct Diagnostic {
    std::string file;
    size_t line = 0;
    size_t column = 0;
    std::string message;
    std::string Text() const;  // "file:line:column: message"
};

struct ReadResult {
    std::vector<Record> records;  // in file order
    std::vector<Skipped> skipped;
    std::vector<Diagnostic> errors;  // empty when the file was read
    // Set when records without a TTL took the SOA's minimum: the SOA's line,
    // the minimum and how many records took it.
    struct SoaTtl {
        size_t line = 0;
        int64_t ttl = 0;
        size_t records = 0;
    };
    std::optional<SoaTtl> soa_ttl;

    bool ok() const { return errors.empty(); }
    // Every error's Text(), one a line.
    common::Error Error() const;
};

ReadResult Read(std::string_view text, const ReadOptions& options);

struct ZoneInfo {
    std::string name;  // the origin
    std::string id;
};

struct Written {
    std::string text;
    size_t records = 0;   // written as records
    size_t comments = 0;  // written as comments
};

Written Write(const ZoneInfo& zone, std::span<const Record> records);

// Write() record by record, for callers that should not hold every record:
// each is turned into its line at once and only the line is kept.
//   zonefile::Writer w({"example.com", "zone-id"});
//   for (each record of each page) w.Add(record);
//   zonefile::Written out = w.Finish();   // the same bytes as Write()
class Writer {
public:
    explicit Writer(const ZoneInfo& zone);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Add(const Record& record);
    // The file of every record added; the writer starts over empty.
    Written Finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// One record as a master-file line, owner relative to `origin` ("@" at the
// apex), no line end: "www 300 IN A 192.0.2.1". For plans and messages.
std::string RecordLine(const Record& record, std::string_view origin);

}  // namespace zonefile
