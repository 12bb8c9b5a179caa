#include "plugin/commands/resourcerecord/record_checks.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "plugin/errors/errors.h"
#include "plugin/utils/utils.h"

namespace plugin::commands::resourcerecord {

const std::vector<std::string>& SupportedRecordTypes() {
    static const std::vector<std::string> types{"A", "AAAA", "CNAME", "PTR", "TXT", "MX", "SRV"};
    return types;
}

bool IsSupportedRecordType(const std::string& type) {
    return utils::ContainsInStringSlices(SupportedRecordTypes(), type);
}

bool IsValidTTL(int64_t ttl) {
    static const int64_t valid[] = {60, 120, 300, 600, 900, 1800, 3600, 7200, 18000, 43200};
    return std::find(std::begin(valid), std::end(valid), ttl) != std::end(valid);
}

common::Error InvalidTTL(int64_t ttl) { return errors::InvalidValue(std::to_string(ttl), "ttl", ""); }

namespace {

common::Status Require(const std::string& value, const char* flag) {
    if (value.empty()) return errors::InputMissing(flag);
    return common::Ok();
}

// A decimal number that fits in 32 bits, optionally signed, and not negative.
common::Status ParseNumber(const std::string& text, const char* flag, int64_t& out) {
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    bool digits_only = !text.empty() && end == text.c_str() + text.size() && text.find_first_of(" \t\n") == std::string::npos;
    bool fits = errno == 0 && value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
    if (!digits_only || !fits || value < 0) return errors::InvalidValue(text, flag, "");
    out = value;
    return common::Ok();
}

}  // namespace

common::Status CheckRecordFlags(const std::string& type, models::Rdata& rdata, const models::RRData& record,
                                bool forUpdate) {
    if (type == "A") return Require(rdata.IPv4, "ipv4");
    if (type == "AAAA") return Require(rdata.IPv6, "ipv6");
    if (type == "CNAME") return Require(rdata.Cname, "cname");
    if (type == "PTR") return forUpdate ? common::Ok() : Require(rdata.PTRDname, "ptrdname");
    if (type == "TXT") return Require(rdata.Text, "text");
    if (type == "MX") {
        if (auto s = Require(rdata.Exchange, "exchange")) return s;
        if (auto s = Require(rdata.StrPreference, "preference")) return s;
        return ParseNumber(rdata.StrPreference, "preference", rdata.Preference);
    }
    if (type == "SRV") {
        if (!forUpdate) {
            if (auto s = Require(record.Service, "service")) return s;
            if (auto s = Require(record.Protocol, "protocol")) return s;
        }
        if (auto s = Require(rdata.Target, "target")) return s;
        if (auto s = Require(rdata.StrPort, "port")) return s;
        if (auto s = ParseNumber(rdata.StrPort, "port", rdata.Port)) return s;
        if (auto s = Require(rdata.StrWeight, "weight")) return s;
        if (auto s = ParseNumber(rdata.StrWeight, "weight", rdata.Weight)) return s;
        if (auto s = Require(rdata.StrPriority, "priority")) return s;
        return ParseNumber(rdata.StrPriority, "priority", rdata.Priority);
    }
    return common::Ok();
}

common::Status MergeRecordJSON(const std::string& json, models::RRData& record) {
    nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
    auto parsed = models::RRData::FromJson(value);
    if (!parsed.ok()) return parsed.error();
    if (parsed->HasTTL) record.TTL = parsed->TTL;
    if (parsed->HasName) record.Name = parsed->Name;
    if (parsed->HasType) record.Type = parsed->Type;
    if (parsed->HasService) record.Service = parsed->Service;
    if (parsed->HasProtocol) record.Protocol = parsed->Protocol;
    record.RawRdata = parsed->RawRdata;
    return common::Ok();
}

}  // namespace plugin::commands::resourcerecord
