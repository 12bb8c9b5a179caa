/*
 * Converts records between the service's JSON form and the zone-file form. Both directions walk
 * the record-type table's members for the record's type. TextField and NumberField map a member's
 * zone-file part to a pointer into the record. They are templates, so one switch serves both a
 * record being filled and a const one being read. A type missing from the table keeps its raw JSON
 * in text on the way in, and sends an empty rdata object on the way out.
 */
#include "plugin/commands/zonefile/record_mapping.h"

#include <limits>

#include "plugin/models/record_types.h"

namespace plugin::commands::zonefile {

namespace zf = ::zonefile;
using models::ZoneFileField;

namespace {

// The record's field of a member, for a record to fill or a const one to read.
template <class R>
auto TextField(R& r, ZoneFileField field) -> decltype(&r.address) {
    // Returns null for a part that is not text. Callers dereference the result, so each table
    // member's number flag must agree with its zone-file part.
    switch (field) {
        case ZoneFileField::kAddress: return &r.address;
        case ZoneFileField::kTarget: return &r.target;
        case ZoneFileField::kText: return &r.text;
        default: return nullptr;
    }
}

// The number counterpart of TextField, with the same null for a part that is not a number.
template <class R>
auto NumberField(R& r, ZoneFileField field) -> decltype(&r.port) {
    switch (field) {
        case ZoneFileField::kPreference: return &r.preference;
        case ZoneFileField::kPriority: return &r.priority;
        case ZoneFileField::kWeight: return &r.weight;
        case ZoneFileField::kPort: return &r.port;
        default: return nullptr;
    }
}

// Null when rdata is absent, is not an object, or lacks the key.
const nlohmann::json* Member(const models::RR& record, const char* key) {
    if (!record.Rdata || !record.Rdata->is_object()) return nullptr;
    auto it = record.Rdata->find(key);
    return it == record.Rdata->end() ? nullptr : &*it;
}

int64_t NumberOf(const nlohmann::json* value) {
    // nlohmann's is_number_integer is also true for unsigned values, so those are left to the next
    // branch.
    if (value && value->is_number_integer() && !value->is_number_unsigned()) return value->get<int64_t>();
    if (value && value->is_number_unsigned()) {
        const uint64_t n = value->get<uint64_t>();
        // An unsigned value above the int64 maximum, such as 18446744073709551615, becomes -1.
        return n > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? -1 : static_cast<int64_t>(n);
    }
    // Absent, string, float and other values all give -1. A JSON 1.5, for example, is not an
    // integer.
    return -1;
}

nlohmann::json Rdata(const zf::Record& record) {
    nlohmann::json rdata = nlohmann::json::object();
    const models::RecordType* type = models::FindRecordType(record.type);
    // An unknown type sends an empty object.
    if (type == nullptr) return rdata;
    for (const auto& m : type->members) {
        if (m.number) {
            // Numbers are sent as they are, with no range check, so a port of 70000 goes out as
            // 70000.
            rdata[m.key] = *NumberField(record, m.zoneFile);
        } else {
            rdata[m.key] = *TextField(record, m.zoneFile);
        }
    }
    return rdata;
}

}  // namespace

zf::Record FromService(const models::RR& record) {
    zf::Record out;
    out.name = models::Text(record.Name);
    out.type = models::Text(record.Type);
    // A missing TTL becomes kDefaultTtl.
    out.ttl = record.TTL.value_or(zf::kDefaultTtl);
    const models::RecordType* type = models::FindRecordType(out.type);
    if (type == nullptr) {
        // Dumped compact, without escaping non-ASCII and with replacement for invalid UTF-8, so a
        // bad byte cannot make the dump throw.
        out.text = record.Rdata ? record.Rdata->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                                : std::string();
        return out;
    }
    for (const auto& m : type->members) {
        const nlohmann::json* value = Member(record, m.key);
        if (m.number) {
            *NumberField(out, m.zoneFile) = NumberOf(value);
        } else if (value && value->is_string()) {
            *TextField(out, m.zoneFile) = value->get<std::string>();
        }
    }
    if (type->needsServiceAndProtocol) {
        out.service = models::Text(record.Service);
        out.protocol = models::Text(record.Protocol);
    }
    return out;
}

models::RRData ToRequest(const zf::Record& record) {
    models::RRData data;
    data.Name = record.name;
    data.Type = record.type;
    data.TTL = record.ttl;
    const models::RecordType* type = models::FindRecordType(record.type);
    // The type pointer may be null here, and then the members are the empty object.
    data.Rdata = {type, Rdata(record)};
    if (type != nullptr && type->needsServiceAndProtocol) {
        data.Service = record.service;
        data.Protocol = record.protocol;
    }
    return data;
}

// Only the type and TTL are set, and every other field keeps its default.
models::RRData ToTtlOnlyRequest(const zf::Record& record) {
    models::RRData data;
    data.Type = record.type;
    data.TTL = record.ttl;
    return data;
}

nlohmann::ordered_json ToJson(const zf::Record& record) {
    std::string name = record.name;
    // The SRV labels go before the name, and only the protocol gets an underscore added: "_sip",
    // "tcp" and "example.com" give "_sip._tcp.example.com".
    if (record.type == "SRV") name = record.service + "._" + record.protocol + "." + name;
    nlohmann::ordered_json out;
    out["name"] = name;
    out["type"] = record.type;
    out["ttl"] = record.ttl;
    out["rdata"] = Rdata(record);
    return out;
}

}  // namespace plugin::commands::zonefile
