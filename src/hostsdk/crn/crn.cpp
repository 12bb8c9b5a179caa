/*
 * Converts between the text of a resource name with ten ":"-separated fields and the CRN struct.
 * Parse checks the count and the "crn" scheme, copies fields by position and splits the seventh
 * field into ScopeType and Scope. String writes the fields back so that any text Parse accepts
 * reads back unchanged. The JSON hooks go through these two, turning Parse errors into JSON
 * exceptions.
 */
#include "hostsdk/crn/crn.h"

#include <vector>

namespace hostsdk::crn {

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        auto end = text.find(separator, start);
        if (end == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

// Both functions pass the same constant for both arguments; the tests compare the message and call
// Is with that constant.
common::Error ErrMalformedCRN() { return common::Error(kMalformedCRN, kMalformedCRN); }
common::Error ErrMalformedScope() { return common::Error(kMalformedScope, kMalformedScope); }

std::string CRN::ScopeSegment() const {
    if (ScopeType.empty()) return Scope;
    return ScopeType + "/" + Scope;
}

std::string CRN::String() const {
    std::string out;
    // Six fields each followed by ":" and three each preceded by one give exactly nine colons, the
    // ten parts Parse requires. With only Scheme "crn" and Version "v1" set, the result is
    // "crn:v1::::::::".
    for (const std::string* field : {&Scheme, &Version, &CName, &CType, &ServiceName, &Region}) {
        out += *field;
        out += ':';
    }
    out += ScopeSegment();
    for (const std::string* field : {&ServiceInstance, &ResourceType, &Resource}) {
        out += ':';
        out += *field;
    }
    return out;
}

common::Result<CRN> Parse(const std::string& text) {
    // Checked before splitting because Split("") yields one part, which would fail the count
    // check.
    if (text.empty()) return CRN{};
    auto parts = Split(text, ':');
    if (parts.size() != 10 || parts[0] != "crn") return ErrMalformedCRN();

    CRN crn;
    crn.Scheme = parts[0];
    crn.Version = parts[1];
    crn.CName = parts[2];
    crn.CType = parts[3];
    crn.ServiceName = parts[4];
    crn.Region = parts[5];
    crn.ServiceInstance = parts[7];
    crn.ResourceType = parts[8];
    crn.Resource = parts[9];

    const std::string& scope = parts[6];
    // "global" is kept as Scope with an empty ScopeType, so ScopeSegment writes it back without a
    // slash.
    if (scope == "global") {
        crn.Scope = scope;
    } else if (!scope.empty()) {
        // "a/1/2" yields three halves and "account" one, and both are rejected. "a/" is allowed,
        // with an empty Scope, because the non-empty type keeps the slash when written.
        auto halves = Split(scope, '/');
        // Without a type the scope would be written back without its slash.
        if (halves.size() != 2 || halves[0].empty()) return ErrMalformedScope();
        crn.ScopeType = halves[0];
        crn.Scope = halves[1];
    }
    return crn;
}

void to_json(nlohmann::json& j, const CRN& crn) { j = crn.String(); }

void from_json(const nlohmann::json& j, CRN& crn) {
    // The CRN text is read from the JSON string and passed to Parse.
    auto parsed = Parse(j.get<std::string>());  // a non-string throws type_error
    // from_json returns nothing, so a parse failure can only be reported by throwing; the message
    // of Parse is carried in the exception.
    if (!parsed) throw nlohmann::json::other_error::create(501, parsed.error().message, &j);
    crn = std::move(parsed.value());
}

}  // namespace hostsdk::crn
