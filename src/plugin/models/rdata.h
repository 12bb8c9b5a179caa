#pragma once
// Record data of the seven record types: the flat holder of the record
// commands' flags, and one typed record per type.
#include <cstdint>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "common/error.h"

namespace plugin::models {

// Every rdata flag of the record commands, as typed and as parsed.
struct Rdata {
    std::string IPv4, IPv6, Cname, PTRDname, Text, Exchange;
    std::string StrPreference, StrPort, StrWeight, StrPriority;
    int64_t Preference = 0, Port = 0, Weight = 0, Priority = 0;
    std::string Target;
};

struct ARdata { std::string IP; };
struct AAAARdata { std::string IP; };
struct CnameRdata { std::string Cname; };
struct PTRRdata { std::string PTRDname; };
struct TXTRdata { std::string TextData; };
struct MXRdata { int64_t Preference = 0; std::string Exchange; };
struct SRVRdata { int64_t Priority = 0, Weight = 0, Port = 0; std::string Target; };

// No typed record (an unknown type, or a PTR update).
using TypedRdata = std::variant<std::monostate, ARdata, AAAARdata, CnameRdata, MXRdata, PTRRdata, SRVRdata, TXTRdata>;

// Reads record data of the given type (matched exactly) from a JSON value:
// exact member names first, else ignoring case; unknown members ignored;
// a member of the wrong type is an error. Unknown type: an error.
common::Result<TypedRdata> TypedRdataFromJson(const std::string& type, const nlohmann::json& value);

// The "Content" column text of a record: "10 mail.example.com" for MX, ...
std::string ContentText(const TypedRdata& rdata);

// The rdata object as the service expects it (members by their JSON names).
nlohmann::json TypedRdataToJson(const TypedRdata& rdata);

}  // namespace plugin::models
