/*
 * Checks DNS record input before it is stored: host names, IP addresses, record types, the rdata
 * object of each supported type, and record names qualified within a zone. ValidateRdata builds a
 * normalized rdata that holds only its type's members. It reports the first failed check in error.
 * The relaxed name check, used for record names and rdata host names, also allows a leading "*"
 * label and underscores.
 */
#include "sandbox/validation.h"

#include <arpa/inet.h>

#include <cctype>

#include "sandbox/text_util.h"

namespace sandbox {

using nlohmann::json;

bool IsValidDomainName(const std::string& input, bool relaxed) {
    std::string name = input;
    // One trailing dot is allowed and ignored, so "example.com." counts as "example.com".
    if (!name.empty() && name.back() == '.') name.pop_back();
    if (name.empty() || name.size() > 253) return false;
    size_t start = 0;
    bool first = true;
    // Each label must hold 1 to 63 characters; "a..b" fails on its empty label, and after the last
    // label start moves past the end and the loop stops.
    while (start <= name.size()) {
        size_t end = name.find('.', start);
        if (end == std::string::npos) end = name.size();
        const std::string label = name.substr(start, end - start);
        if (label.empty() || label.size() > 63) return false;
        // With relaxed, only a first label of exactly "*" skips the character checks;
        // "*.example.com" passes, while "a.*.com" and "*x.com" do not.
        if (!(relaxed && first && label == "*")) {
            if (label.front() == '-' || label.back() == '-') return false;
            for (char c : label) {
                const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || (relaxed && c == '_');
                if (!ok) return false;
            }
        }
        first = false;
        start = end + 1;
    }
    return true;
}

bool IsValidIpv4(const std::string& text) {
    in_addr addr{};
    // inet_pton returns 1 only for a complete address, so "1.2.3" or text with blanks is refused.
    return inet_pton(AF_INET, text.c_str(), &addr) == 1;
}

bool IsValidIpv6(const std::string& text) {
    in6_addr addr{};
    return inet_pton(AF_INET6, text.c_str(), &addr) == 1;
}

bool IsSupportedRecordType(const std::string& type) {
    for (const char* t : {"A", "AAAA", "CNAME", "MX", "SRV", "TXT", "PTR"}) {
        if (type == t) return true;
    }
    return false;
}

namespace {

bool Text(const json& rdata, const char* key, std::string& out, std::string& error) {
    auto it = rdata.find(key);
    // A null member counts as missing, so the message says it is required.
    if (it == rdata.end() || it->is_null()) {
        error = std::string("rdata.") + key + " is required.";
        return false;
    }
    if (!it->is_string()) {
        error = std::string("rdata.") + key + " must be a string.";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool Number(const json& rdata, const char* key, std::int64_t min, std::int64_t max, std::int64_t& out,
            std::string& error) {
    auto it = rdata.find(key);
    if (it == rdata.end() || it->is_null()) {
        error = std::string("rdata.") + key + " is required.";
        return false;
    }
    // is_number_integer refuses 10.0 and "10", so clients must send whole JSON numbers.
    if (!it->is_number_integer()) {
        error = std::string("rdata.") + key + " must be an integer.";
        return false;
    }
    out = it->get<std::int64_t>();
    if (out < min || out > max) {
        error = std::string("rdata.") + key + " must be from " + std::to_string(min) + " to " + std::to_string(max) + ".";
        return false;
    }
    return true;
}

bool HostMember(const json& rdata, const char* key, std::string& out, std::string& error) {
    if (!Text(rdata, key, out, error)) return false;
    if (!IsValidDomainName(out, true)) {
        error = std::string("rdata.") + key + " '" + out + "' is not a valid host name.";
        return false;
    }
    return true;
}

}  // namespace

bool ValidateRdata(const std::string& type, const json& rdata, json& normalized, std::string& error) {
    if (!rdata.is_object()) {
        error = "rdata must be an object.";
        return false;
    }
    std::string s;
    std::int64_t a = 0, b = 0, c = 0;
    // Only the members of the type are copied into normalized, so any extra rdata members are
    // dropped.
    if (type == "A" || type == "AAAA") {
        if (!Text(rdata, "ip", s, error)) return false;
        const bool ok = type == "A" ? IsValidIpv4(s) : IsValidIpv6(s);
        if (!ok) {
            error = "rdata.ip '" + s + "' is not a valid " + std::string(type == "A" ? "IPv4" : "IPv6") + " address.";
            return false;
        }
        normalized = {{"ip", s}};
    } else if (type == "CNAME") {
        if (!HostMember(rdata, "cname", s, error)) return false;
        normalized = {{"cname", s}};
    } else if (type == "PTR") {
        if (!HostMember(rdata, "ptrdname", s, error)) return false;
        normalized = {{"ptrdname", s}};
    } else if (type == "TXT") {
        if (!Text(rdata, "text", s, error)) return false;
        if (s.empty() || s.size() > 1024) {
            error = "rdata.text must hold 1 to 1024 characters.";
            return false;
        }
        normalized = {{"text", s}};
    } else if (type == "MX") {
        if (!HostMember(rdata, "exchange", s, error) || !Number(rdata, "preference", 0, 65535, a, error)) return false;
        normalized = {{"exchange", s}, {"preference", a}};
    } else if (type == "SRV") {
        // The checks run in this order, so an SRV rdata missing both port and target reports the
        // port.
        if (!Number(rdata, "port", 0, 65535, a, error) || !Number(rdata, "priority", 0, 65535, b, error) ||
            !Number(rdata, "weight", 0, 65535, c, error) || !HostMember(rdata, "target", s, error)) {
            return false;
        }
        normalized = {{"port", a}, {"priority", b}, {"weight", c}, {"target", s}};
    } else {
        error = "Unsupported record type '" + type + "'.";
        return false;
    }
    return true;
}

bool QualifyName(const std::string& input, const std::string& zone, std::string& fqdn, std::string& error) {
    std::string name = ToLower(input);
    const std::string z = ToLower(zone);
    // After lowercasing and removing a trailing dot, "@" or the zone itself maps to the zone apex.
    if (!name.empty() && name.back() == '.') name.pop_back();
    if (name.empty()) {
        error = "The record name is required.";
        return false;
    }
    if (name == "@" || name == z) {
        fqdn = z;
        return true;
    }
    const bool absolute = name.size() > z.size() && name.compare(name.size() - z.size() - 1, std::string::npos,
                                                                 "." + z) == 0;
    fqdn = absolute ? name : name + "." + z;
    // The error quotes the input as given, not the lowered or qualified form.
    if (!IsValidDomainName(fqdn, true)) {
        error = "The record name '" + input + "' is not a valid domain name.";
        return false;
    }
    return true;
}

}  // namespace sandbox
