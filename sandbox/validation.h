#pragma once
// Checks a real DNS service makes: host names, addresses, TTLs and the
// record data of each record type.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace sandbox {

inline constexpr std::int64_t kMinTtl = 60;
inline constexpr std::int64_t kMaxTtl = 86400;

// A domain name of dot-separated labels (letters, digits, hyphens; no
// leading or trailing hyphen; 1-63 characters each; 253 in all). A trailing
// dot is allowed. With `relaxed`, labels may also hold '_' and the first may be '*'.
bool IsValidDomainName(const std::string& name, bool relaxed);
bool IsValidIpv4(const std::string& text);
bool IsValidIpv6(const std::string& text);

bool IsSupportedRecordType(const std::string& type);

// Checks `rdata` for `type` and writes the members the service keeps into
// `normalized`. False with a message when a member is missing, of the wrong
// type or out of range.
bool ValidateRdata(const std::string& type, const nlohmann::json& rdata, nlohmann::json& normalized,
                   std::string& error);

// The owner name of a record in `zone`: "@" and the zone itself give the
// zone, a relative name gets the zone appended, an absolute one inside the
// zone is kept. False with a message for a name outside the zone or malformed.
bool QualifyName(const std::string& name, const std::string& zone, std::string& fqdn, std::string& error);

}  // namespace sandbox
