#pragma once
// Cloud resource names: ten colon-separated fields such as
// crn:v1:bluemix:public:dns-svcs:global:a/1234:5678-guid::
#include <string>

#include <nlohmann/json.hpp>

#include "common/error.h"

namespace hostsdk::crn {

inline constexpr const char* kMalformedCRN = "malformed CRN";
inline constexpr const char* kMalformedScope = "malformed scope in CRN";

// The error values Parse returns; callers recognise them by kind.
common::Error ErrMalformedCRN();
common::Error ErrMalformedScope();

struct CRN {
    std::string Scheme;
    std::string Version;
    std::string CName;
    std::string CType;
    std::string ServiceName;
    std::string Region;
    std::string ScopeType;
    std::string Scope;
    std::string ServiceInstance;
    std::string ResourceType;
    std::string Resource;

    // "ScopeType/Scope", or Scope alone when there is no scope type.
    std::string ScopeSegment() const;
    // The ten fields joined by ":".
    std::string String() const;

    bool operator==(const CRN&) const = default;
};

// Empty text gives an empty CRN and no error.
common::Result<CRN> Parse(const std::string& text);

// Written as its text form; read from a JSON string. A string that is not a
// well-formed CRN throws nlohmann::json::other_error with the parse message,
// so callers handle it like any other JSON reading error.
void to_json(nlohmann::json& j, const CRN& crn);
void from_json(const nlohmann::json& j, CRN& crn);

}  // namespace hostsdk::crn
