#pragma once
// What resource-record-set makes a record set into, from its flags: the
// records of one name and type, checked before any request. Pure functions,
// so every flag rule is testable without a service.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/error.h"
#include "zonefile/zone_file.h"

namespace plugin::commands::recordset {

struct SetFlags {
    std::string type;                                   // as typed; any case
    std::optional<int64_t> ttl;                         // when --ttl was given
    bool remove = false;                                // --delete
    std::map<std::string, std::vector<std::string>> data;  // the data flags given, by name, values in order
};

// Whether a data flag may be given several times: the flags of the types
// whose sets hold several records (A, AAAA, TXT, and MX and SRV by
// position), but not SRV's service and protocol.
bool RepeatableFlag(const std::string& flag);

// One name's set of one type, the owner's name not yet filled in.
struct DesiredSet {
    std::string type;               // upper case
    std::string service, protocol;  // SRV: the labels its owner is under
    // Without owner; the TTL given, or 0 when there is none (SettleTtl()
    // decides it). Empty for --delete.
    std::vector<::zonefile::Record> records;
};

// Each flag rule checked in this order: a known type (any case), flags that
// fit it, --ttl accepted by the service, data given or --delete (never
// both), SRV's service and protocol once each, values paired by position
// and each checked as resource-record-create checks it. Values repeated are
// one record.
common::Result<DesiredSet> DesiredRecords(const SetFlags& flags);

// Without --ttl, a set keeps its TTL: the lowest of its current records (the
// one resolvers use when they differ), or the default for a new set.
void SettleTtl(std::vector<::zonefile::Record>& desired, const std::vector<::zonefile::Record>& current);

// A CNAME stands alone at its name: the type the set would stand beside, a
// non-empty CNAME set at a name holding `others`, or a non-empty set of
// another type at a name holding a CNAME; nothing when it may stand.
std::optional<std::string> CnameClash(const std::string& type, bool holdsRecords, const std::set<std::string>& others);

// The owner a record is compared at: SRV's labels before its name, names in
// normal form.
std::string OwnerKey(const ::zonefile::Record& normalized);

}  // namespace plugin::commands::recordset
