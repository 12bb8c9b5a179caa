/*
 * Turns the flags of a record-set command into the records the set should hold, and rejects each
 * misuse with a usage error before any request is made. DesiredRecords checks the type, the flags,
 * the TTL and the choice between data and --delete. It then pairs the data values by position,
 * builds each record through the typed-rdata model and converts it to the zone-file record form,
 * dropping repeats. SettleTtl only acts on the 0 TTL that DesiredRecords leaves when --ttl is
 * absent, so it works on DesiredRecords' output. CnameClash and OwnerKey compare a set with what
 * is already at a name.
 */
#include "plugin/commands/recordset/desired_set.h"

#include <algorithm>
#include <tuple>

#include "plugin/commands/recordset/type_argument.h"
#include "plugin/commands/resourcerecord/record_checks.h"
#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"
#include "plugin/models/record_types.h"

namespace plugin::commands::recordset {

namespace zf = ::zonefile;

namespace {

// Every usage error goes through InvalidUsageError, which gives the message the "Incorrect Usage.
// " prefix the tests expect.
common::Error Usage(const std::string& message) { return errors::InvalidUsageError(message); }

// service and protocol are not members of any type; they are accepted only on types that need them
// and become owner labels, not record data.
bool IsLabelFlag(const std::string& flag) { return flag == "service" || flag == "protocol"; }

// A set of CNAME or PTR records at one name holds one record.
bool Repeatable(const models::RecordType& type) {
    // Copied into a std::string so that the comparisons with the literals below compare text.
    const std::string name = type.name;
    return name != "CNAME" && name != "PTR";
}

// The typed record data of one position as the zone-file form holds it.
zf::Record FromTyped(const std::string& type, const models::TypedRdata& rdata) {
    zf::Record r;
    r.type = type;
    // Left at 0 here; DesiredRecords sets it from --ttl afterwards.
    r.ttl = 0;
    // Each member key goes to the zone-file field that holds it; cname, ptrdname, exchange and
    // target all land in target. Keys not listed are dropped. For example, MX members {exchange
    // "mx1.example.com", preference 10} give target "mx1.example.com" and preference 10.
    for (const auto& [key, value] : rdata.members.items()) {
        if (key == "ip") r.address = value.get<std::string>();
        if (key == "cname" || key == "ptrdname" || key == "exchange" || key == "target") {
            r.target = value.get<std::string>();
        }
        if (key == "text") r.text = value.get<std::string>();
        if (key == "preference") r.preference = value.get<int64_t>();
        if (key == "priority") r.priority = value.get<int64_t>();
        if (key == "weight") r.weight = value.get<int64_t>();
        if (key == "port") r.port = value.get<int64_t>();
    }
    return r;
}

// Only the data fields count, compared in the normalized form; type, name, TTL and owner labels
// are left out, and they are shared by all records of one DesiredSet anyway.
bool SameData(const zf::Record& a, const zf::Record& b) {
    const zf::Record na = zf::Normalized(a), nb = zf::Normalized(b);
    return std::tie(na.address, na.target, na.text, na.preference, na.priority, na.weight, na.port) ==
           std::tie(nb.address, nb.target, nb.text, nb.preference, nb.priority, nb.weight, nb.port);
}

}  // namespace

// True when the flag is a member of at least one type whose sets may hold several records. A flag
// shared with CNAME or PTR still counts if a repeatable type has it. service and protocol are not
// members, so they are never repeatable.
bool RepeatableFlag(const std::string& flag) {
    for (const auto& type : models::RecordTypes()) {
        if (!Repeatable(type)) continue;
        for (const auto& m : type.members) {
            if (flag == m.flag) return true;
        }
    }
    return false;
}

common::Result<DesiredSet> DesiredRecords(const SetFlags& flags) {
    // TypeArgument gives the upper-case name ("a" becomes "A") or rejects the type; the pointer
    // below is used without a null check on that basis.
    auto canonical = TypeArgument(flags.type);
    if (!canonical.ok()) return canonical.error();
    const std::string typeName = *canonical;
    const models::RecordType* type = models::FindRecordType(typeName);

    std::vector<std::string> members;
    for (const auto& m : type->members) members.emplace_back(m.flag);
    // Every given flag must be a member of the type, or service/protocol on a type that needs
    // them. The first flag that fits neither ends the check; for example, --ipv6 on A fails here.
    for (const auto& [flag, values] : flags.data) {
        const bool fits = std::find(members.begin(), members.end(), flag) != members.end() ||
                          (IsLabelFlag(flag) && type->needsServiceAndProtocol);
        if (!fits) {
            return Usage(T("'--{{.Flag}}' does not apply to records of type {{.Type}}.",
                           {{"Flag", flag}, {"Type", typeName}}));
        }
    }
    // Checked before the --delete rule, so an invalid TTL given with --delete is reported as a TTL
    // error.
    if (flags.ttl && !resourcerecord::IsValidTTL(*flags.ttl)) return resourcerecord::InvalidTTL(*flags.ttl);

    // A flag that was not given reads as an empty list; the static kNone lets the lambda return a
    // reference in both cases.
    auto values = [&flags](const std::string& flag) -> const std::vector<std::string>& {
        static const std::vector<std::string> kNone;
        auto it = flags.data.find(flag);
        return it == flags.data.end() ? kNone : it->second;
    };
    // Only member flags count as data, so SRV with --delete and just its labels still has no data.
    const bool hasData = std::any_of(members.begin(), members.end(),
                                     [&values](const std::string& flag) { return !values(flag).empty(); });
    if (flags.remove && (hasData || flags.ttl)) {
        return Usage(T("--delete takes no record data and no --ttl: it makes the set empty."));
    }
    if (!flags.remove && !hasData) {
        return Usage(T("Give the record data of the set, or --delete to make it empty."));
    }
    // The SRV set's owner is under its _service._protocol labels.
    std::string service, protocol;
    // The labels are required even with --delete, because they name the owner of the set being
    // emptied.
    if (type->needsServiceAndProtocol) {
        for (const char* label : {"service", "protocol"}) {
            const auto& given = values(label);
            // A value that is given but empty counts as missing.
            if (given.empty() || given.front().empty()) return errors::InputMissing(label);
            if (given.size() > 1) return Usage(T("'--{{.Flag}}' can be given once.", {{"Flag", std::string(label)}}));
        }
        service = values("service").front();
        protocol = values("protocol").front();
    }
    DesiredSet set{typeName, service, protocol, {}};
    if (flags.remove) return set;

    // Values pair by position: the first --exchange with the first --preference.
    const std::string& first = members.front();
    const size_t count = values(first).size();
    for (const auto& flag : members) {
        const size_t n = values(flag).size();
        // A member given zero times is reported as missing, not as a count mismatch.
        if (n == 0) return errors::InputMissing(flag);
        if (n != count) {
            return Usage(T("'--{{.Flag}}' is given {{.Count}} times and '--{{.Other}}' {{.OtherCount}} times; their "
                           "values pair by position.",
                           {{"Flag", flag},
                            {"Count", std::to_string(n)},
                            {"Other", first},
                            {"OtherCount", std::to_string(count)}}));
        }
    }
    // Comes after the pairing check, so unequal counts are reported first; CNAME or PTR with count
    // 2 fails here.
    if (count > 1 && !Repeatable(*type)) {
        return Usage(T("A {{.Type}} set holds one record: '--{{.Flag}}' can be given once.",
                       {{"Type", typeName}, {"Flag", first}}));
    }
    // Position i builds one record from the i-th value of every member, each checked by
    // TypedRdataFromFlags.
    for (size_t i = 0; i < count; ++i) {
        models::RdataFlagValues position;
        for (const auto& flag : members) position[flag] = values(flag)[i];
        auto typed = models::TypedRdataFromFlags(*type, position, false);
        if (!typed.ok()) return typed.error();
        zf::Record record = FromTyped(typeName, *typed);
        // 0 when --ttl is absent, which is the signal SettleTtl reads.
        record.ttl = flags.ttl.value_or(0);
        record.service = service;
        record.protocol = protocol;
        // A later position with the same data as an earlier record is dropped, so the first
        // occurrence keeps its place in the order.
        const bool repeated = std::any_of(set.records.begin(), set.records.end(),
                                          [&record](const zf::Record& r) { return SameData(r, record); });
        if (!repeated) set.records.push_back(std::move(record));
    }
    return set;
}

void SettleTtl(std::vector<zf::Record>& desired, const std::vector<zf::Record>& current) {
    // Only the first TTL is read, since DesiredRecords gives every record the same one; a given
    // TTL is kept, and an empty set (--delete) is left alone.
    if (desired.empty() || desired.front().ttl != 0) return;
    // A new set, with no current records, takes the default.
    int64_t ttl = resourcerecord::kDefaultTTL;
    if (!current.empty()) {
        // Otherwise the lowest current TTL applies to every desired record: current 3600 and 600
        // give 600.
        ttl = std::min_element(current.begin(), current.end(), [](const zf::Record& a, const zf::Record& b) {
                  return a.ttl < b.ttl;
              })->ttl;
    }
    for (auto& r : desired) r.ttl = ttl;
}

std::optional<std::string> CnameClash(const std::string& type, bool holdsRecords, const std::set<std::string>& others) {
    // Emptying a set, or a name that holds no other type, never clashes.
    if (!holdsRecords || others.empty()) return std::nullopt;
    // std::set is ordered, so the first type in that order is reported: others {"A","TXT"} gives
    // "A".
    if (type == "CNAME") return *others.begin();
    // Any other type clashes only with a CNAME that is already there.
    if (others.count("CNAME")) return std::string("CNAME");
    return std::nullopt;
}

std::string OwnerKey(const zf::Record& normalized) {
    // The service value keeps its own underscore and "._" is added before the protocol: service
    // "_sip", protocol "udp" and name "n.example.com" give "_sip._udp.n.example.com".
    if (normalized.type == "SRV") return normalized.service + "._" + normalized.protocol + "." + normalized.name;
    return normalized.name;
}

}  // namespace plugin::commands::recordset
