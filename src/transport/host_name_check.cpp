/*
 * Decides whether a certificate's subject alternative names cover a host. ReadSubjectAltNames
 * walks the DER GeneralNames element by element, keeping name and address entries.
 * CertificateServesHost compares an address-literal host with address entries by their bytes, and
 * compares any other host with each name pattern, either exactly or as a wildcard whose star has
 * passed UsableStar.
 */
#include "transport/host_name_check.h"

#include <cstring>

#include "transport/ascii.h"
#include "transport/ip_literal.h"

namespace transport {

namespace {

// Tests ASCII ranges directly, so the result does not depend on the locale.
bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool StartsWithIdnaPrefix(std::string_view text) { return text.size() >= 4 && EqualsIgnoringCase(text.substr(0, 4), "xn--"); }

// Where the one usable "*" of `pattern` stands, or npos when the pattern is
// no wildcard pattern (and so can only match itself).
size_t UsableStar(std::string_view pattern) {
    // One pass tracks label state. A star is usable only when it is the sole star and sits at the
    // start or end of the first label, that label is not an xn-- one, and every label is non-empty
    // with inner hyphens only. At least two dots are also needed, so "*.com" gives npos.
    size_t star = std::string_view::npos;
    bool label_start = true, hyphen = false, idna = false;
    int dots = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '*') {
            const bool at_end = i + 1 == pattern.size() || pattern[i + 1] == '.';
            if (star != std::string_view::npos || idna || dots > 0) return std::string_view::npos;
            if (!label_start && !at_end) return std::string_view::npos;  // no "f*o"
            star = i;
            label_start = false;
        } else if (IsAlnum(c)) {
            if (label_start && StartsWithIdnaPrefix(pattern.substr(i))) idna = true;
            label_start = hyphen = false;
        } else if (c == '.') {
            if (label_start || hyphen) return std::string_view::npos;
            label_start = true;
            ++dots;
        } else if (c == '-') {
            if (label_start) return std::string_view::npos;
            hyphen = true;
        } else {
            return std::string_view::npos;
        }
    }
    if (label_start || hyphen || dots < 2) return std::string_view::npos;
    return star;
}

bool WildcardMatches(std::string_view pattern, size_t star, std::string_view host) {
    // Example: "api*.example.com" against "api2.example.com" gives prefix "api", suffix
    // ".example.com" and matched "2".
    const std::string_view prefix = pattern.substr(0, star), suffix = pattern.substr(star + 1);
    if (host.size() < prefix.size() + suffix.size()) return false;
    if (!EqualsIgnoringCase(prefix, host.substr(0, prefix.size()))) return false;
    if (!EqualsIgnoringCase(suffix, host.substr(host.size() - suffix.size()))) return false;
    const std::string_view matched = host.substr(prefix.size(), host.size() - prefix.size() - suffix.size());
    // A star that is the whole label must cover at least one character; a partial star never
    // matches an xn-- host.
    const bool whole_label = prefix.empty() && !suffix.empty() && suffix.front() == '.';
    if (whole_label && matched.empty()) return false;
    if (!whole_label && StartsWithIdnaPrefix(host)) return false;
    if (matched == "*") return true;
    // A dot in matched means more than one label, and that fails.
    for (char c : matched) {
        if (!IsAlnum(c) && c != '-') return false;
    }
    return true;
}

bool NameMatches(std::string_view pattern, std::string_view host) {
    // A pattern holding a NUL never matches, even when its text before the NUL equals the host.
    if (pattern.find('\0') != std::string_view::npos) return false;
    if (EqualsIgnoringCase(pattern, host)) return true;
    const size_t star = UsableStar(pattern);
    return star != std::string_view::npos && WildcardMatches(pattern, star, host);
}

// One DER element at `at`: its tag and contents; false when cut short.
bool NextElement(std::string_view der, size_t& at, unsigned char& tag, std::string_view& contents) {
    if (der.size() - at < 2) return false;
    tag = static_cast<unsigned char>(der[at++]);
    size_t length = static_cast<unsigned char>(der[at++]);
    // Long form: the low seven bits count the length bytes that follow, one to four; 0x81 0x80
    // gives 128.
    if (length & 0x80) {
        const size_t bytes = length & 0x7f;
        if (bytes == 0 || bytes > 4 || der.size() - at < bytes) return false;
        length = 0;
        for (size_t i = 0; i < bytes; ++i) length = length << 8 | static_cast<unsigned char>(der[at++]);
    }
    if (der.size() - at < length) return false;
    contents = der.substr(at, length);
    at += length;
    return true;
}

}  // namespace

bool ReadSubjectAltNames(std::string_view der, SubjectAltNames& out) {
    constexpr unsigned char kSequence = 0x30, kDnsName = 0x82, kIpAddress = 0x87;
    size_t at = 0;
    unsigned char tag = 0;
    std::string_view names;
    // The outer SEQUENCE must span the whole input, so trailing bytes fail the read.
    if (!NextElement(der, at, tag, names) || tag != kSequence || at != der.size()) return false;
    SubjectAltNames read;
    for (size_t i = 0; i < names.size();) {
        std::string_view value;
        // Entries of other tags are skipped whole, with their contents unparsed.
        if (!NextElement(names, i, tag, value)) return false;
        if (tag == kDnsName) read.dns.emplace_back(value);
        if (tag == kIpAddress) read.ip.emplace_back(value);
    }
    // out is written only after everything has parsed, so a failed read leaves it unchanged.
    out = std::move(read);
    return true;
}

bool CertificateServesHost(const SubjectAltNames& names, std::string_view host) {
    if (host.empty()) return false;
    // An address literal is checked only against address entries, by size and bytes, so 4 bytes
    // never match a 16-byte entry.
    if (IpLiteral ip; ParseIpLiteral(host, ip)) {
        for (const std::string& entry : names.ip) {
            if (entry.size() == ip.size && std::memcmp(entry.data(), ip.bytes, ip.size) == 0) return true;
        }
        return false;
    }
    for (const std::string& pattern : names.dns) {
        if (NameMatches(pattern, host)) return true;
    }
    return false;
}

}  // namespace transport
