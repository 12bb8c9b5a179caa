/*
 * Holds the one table of record types and the list of rdata flags, along with the conversions that
 * read them. RecordTypes builds the table on first use, and FindRecordType and RecordTypeNames
 * look names up in it. TypedRdataFromJson and TypedRdataFromFlags both walk a type's members to
 * fill a TypedRdata, which holds a pointer into that static table plus a JSON object of members.
 * ContentText joins the members named in the type's content list, and AppendContentText produces
 * the same text straight from JSON, restoring the buffer on failure.
 */
#include "plugin/models/record_types.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "core/json_record.h"
#include "plugin/errors/errors.h"

namespace plugin::models {

const std::vector<RecordType>& RecordTypes() {
    using Z = ZoneFileField;
    // A function-local static, built once, so its entries keep their addresses for the life of the
    // program and TypedRdata can point at one. Each entry gives the name, the members (key, flag,
    // number or text, zone-file part), the Content order, needsServiceAndProtocol and
    // fixedOnUpdate. For MX, exchange is checked before preference, but preference comes first in
    // the Content column.
    static const std::vector<RecordType> types{
        {"A", {{"ip", "ipv4", false, Z::kAddress}}, {"ip"}, false, false},
        {"AAAA", {{"ip", "ipv6", false, Z::kAddress}}, {"ip"}, false, false},
        {"CNAME", {{"cname", "cname", false, Z::kTarget}}, {"cname"}, false, false},
        {"PTR", {{"ptrdname", "ptrdname", false, Z::kTarget}}, {"ptrdname"}, false, true},
        {"TXT", {{"text", "text", false, Z::kText}}, {"text"}, false, false},
        {"MX",
         {{"exchange", "exchange", false, Z::kTarget}, {"preference", "preference", true, Z::kPreference}},
         {"preference", "exchange"},
         false,
         false},
        {"SRV",
         {{"target", "target", false, Z::kTarget},
          {"port", "port", true, Z::kPort},
          {"weight", "weight", true, Z::kWeight},
          {"priority", "priority", true, Z::kPriority}},
         {"priority", "weight", "port", "target"},
         true,
         false},
    };
    return types;
}

const RecordType* FindRecordType(const std::string& name) {
    for (const auto& t : RecordTypes()) {
        // An exact, case-sensitive match: "a" gives nullptr.
        if (name == t.name) return &t;
    }
    return nullptr;
}

const std::vector<std::string>& RecordTypeNames() {
    // Built once from RecordTypes, in table order.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& t : RecordTypes()) n.emplace_back(t.name);
        return n;
    }();
    return names;
}

const std::vector<RdataFlag>& RdataFlags() {
    // Each entry is a flag name, its usage text and createOnly; in this list only ptrdname is
    // create-only.
    static const std::vector<RdataFlag> flags{
        {"ipv4", "IPv4 address.", false},
        {"ipv6", "IPv6 address.", false},
        {"cname", "Canonical name.", false},
        {"ptrdname", "Hostname of the relevant A or AAAA record.", true},
        {"text", "Human readable text.", false},
        {"exchange", "Hostname of Exchange server.", false},
        {"preference", "Preference of the MX record", false},
        {"service", "The symbolic name of the desired service, start with an underscore (_).", false},
        {"protocol", "The symbolic name of the desired protocol.", false},
        {"port", "Port number of the target server.", false},
        {"weight", "Weight of distributing queries among multiple target servers.", false},
        {"priority", "Priority of the SRV record.", false},
        {"target", "Hostname of the target server.", false},
    };
    return flags;
}

common::Result<TypedRdata> TypedRdataFromJson(const std::string& name, const nlohmann::json& value) {
    const RecordType* type = FindRecordType(name);
    if (type == nullptr) return common::Error("json: no record data form for type \"" + name + "\"");
    if (!value.is_object()) {
        // The error names the JSON kind of the value; booleans are named "bool" here rather than
        // by type_name.
        return common::Error("json: cannot read " + std::string(value.is_boolean() ? "bool" : value.type_name()) +
                             " into record data of type " + name);
    }
    const core::json::Reader reader(core::json::Dialect::kDocument);
    // Members starts as an empty object, so each key set below lands in an object even when the
    // data is empty.
    TypedRdata out{type, nlohmann::json::object()};
    for (const auto& m : type->members) {
        // Per the tests, a key differing only in case, such as "IP" or "WEIGHT", is still found.
        const auto* found = core::json::Find(value, m.key);
        if (m.number) {
            int64_t n = 0;
            if (found) {
                if (auto st = reader.Value(*found, m.key, n)) return *st;
            }
            // A missing number is stored as 0; a present one must convert, so "ten" or 10.5 fails
            // while 10.0 gives 10, as the tests expect.
            out.members[m.key] = n;
        } else {
            std::string text;
            if (found) {
                if (auto st = reader.Value(*found, m.key, text)) return *st;
            }
            // A missing text member is stored as "", so every member of the type is present in the
            // result.
            out.members[m.key] = text;
        }
    }
    return out;
}

namespace {

// A linear search of one type's members by JSON key; nullptr when the key is not a member.
const RdataMember* FindMember(const RecordType& type, const char* key) {
    for (const auto& m : type.members) {
        if (std::string_view(m.key) == key) return &m;
    }
    return nullptr;
}

// A decimal number that fits in 32 bits, optionally signed, and not negative.
common::Status ParseNumber(const std::string& text, const char* flag, int64_t& out) {
    // Cleared first because strtoll sets errno only on overflow, so an earlier value would
    // otherwise read as a failure.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // The end must reach the last character, so "5x" fails, and any whitespace fails, so " 5"
    // fails even though strtoll would skip the leading space.
    bool digits_only =
        !text.empty() && end == text.c_str() + text.size() && text.find_first_of(" \t\n") == std::string::npos;
    bool fits =
        errno == 0 && value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
    // A value like -1 passes the range test but is refused here; all three failures give the same
    // error.
    if (!digits_only || !fits || value < 0) return errors::InvalidValue(text, flag, "");
    out = value;
    return common::Ok();
}

}  // namespace

common::Result<TypedRdata> TypedRdataFromFlags(const RecordType& type, const RdataFlagValues& flags, bool forUpdate) {
    // A type fixed on update (only PTR, in the table) returns empty record data without reading
    // any flag.
    if (forUpdate && type.fixedOnUpdate) return TypedRdata{};
    TypedRdata out{&type, nlohmann::json::object()};
    for (const auto& m : type.members) {
        auto it = flags.find(m.flag);
        // An absent flag and one given as empty text are treated the same.
        const std::string value = it == flags.end() ? std::string() : it->second;
        // Members are checked in table order, so the first missing one is reported: for SRV,
        // target comes before port.
        if (value.empty()) return errors::InputMissing(m.flag);
        if (!m.number) {
            // Text flags are stored exactly as typed, with no further checks.
            out.members[m.key] = value;
            continue;
        }
        int64_t n = 0;
        if (auto st = ParseNumber(value, m.flag, n)) return *st;
        out.members[m.key] = n;
    }
    return out;
}

std::string ContentText(const TypedRdata& rdata) {
    // No type, as after a PTR update, gives empty text.
    if (rdata.type == nullptr) return {};
    std::string text;
    for (const char* key : rdata.type->content) {
        // The separator depends on the text so far, so an empty member still adds its space once
        // earlier text exists: SRV with target "" gives "1 2 3 ".
        if (!text.empty()) text += " ";
        auto it = rdata.members.find(key);
        if (it == rdata.members.end()) continue;
        // Both builders store numbers as int64, so any member that is not a string is read as one.
        text += it->is_string() ? it->get<std::string>() : std::to_string(it->get<int64_t>());
    }
    return text;
}

bool AppendContentText(std::string& out, const std::string& name, const nlohmann::json& value) {
    const RecordType* type = FindRecordType(name);
    if (type == nullptr || !value.is_object()) return false;
    // Every member of a type is in its "Content" column, so reading them in
    // that order fails exactly where TypedRdataFromJson does.
    const core::json::Reader reader(core::json::Dialect::kDocument);
    // Start marks where this call's text begins: it drives the separator test and is the length
    // restored on failure.
    const size_t start = out.size();
    for (const char* key : type->content) {
        // The same rule as ContentText: a space only once this call has written something.
        if (out.size() != start) out += ' ';
        // Every Content key of every type in the table is one of its members, so FindMember finds
        // it here.
        const bool number = FindMember(*type, key)->number;
        const auto* found = core::json::Find(value, key);
        if (found == nullptr) {
            // Missing: "" or 0, as TypedRdataFromJson fills it in.
            if (number) out += '0';
            continue;
        }
        if (!number) {
            if (!found->is_string()) {
                // Rolls back to the length on entry, keeping the caller's earlier text and
                // dropping any members already appended.
                out.resize(start);
                return false;
            }
            out += found->get_ref<const std::string&>();
            continue;
        }
        int64_t n = 0;
        // Uses the same reader and dialect as TypedRdataFromJson, so the same numbers pass: 10.0
        // gives 10, while 10.5 or 18446744073709551615 fails.
        if (reader.Value(*found, key, n)) {
            out.resize(start);
            return false;
        }
        // 24 bytes hold any int64 in decimal, which needs at most 20 characters with the sign.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        out.append(digits, end);
    }
    return true;
}

}  // namespace plugin::models
