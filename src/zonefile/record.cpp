/*
 * Puts records into one canonical form so that two records with the same data compare equal. Types
 * are upper-cased. Names and labels are lower-cased by way of their parsed wire form. Addresses
 * are rewritten from their parsed bytes. A normalized copy keeps only the fields its known type
 * uses, so equality ignores the rest. Text that fails to parse is kept as given rather than
 * rejected. The file also formats diagnostics and joins them into one error.
 */
#include <array>

#include "zonefile/addresses.h"
#include "zonefile/names.h"
#include "zonefile/zone_file.h"

namespace zonefile {

namespace {

// IsServiceType compares against these case-sensitively, so callers upper-case the type first.
constexpr std::array<std::string_view, 7> kServiceTypes{"A", "AAAA", "CNAME", "MX", "PTR", "SRV", "TXT"};

// Parsing to bytes and formatting back gives one text per address, so "2001:0db8::0001" and
// "2001:db8::1" come out the same. Unparsable text is returned unchanged, so this never fails.
std::string CanonicalAddress(const std::string& text, bool v4) {
    std::array<unsigned char, 16> bytes{};
    if (!addresses::Parse(v4, text, bytes)) return text;
    return addresses::Format(v4, bytes);
}

// Same idea for one label: it is parsed, lower-cased and written back with the escapes that
// AppendLabelText produces.
std::string NormalLabel(std::string_view text) {
    std::string bytes;
    if (!names::ParseLabel(text, bytes)) return std::string(text);
    names::ToLower(bytes);
    std::string out;
    names::AppendLabelText(bytes, out);
    return out;
}

}  // namespace

// Compares every data field but not line, so equal records read from different lines stay equal.
bool operator==(const Record& a, const Record& b) {
    return a.name == b.name && a.type == b.type && a.ttl == b.ttl && a.address == b.address && a.target == b.target &&
           a.text == b.text && a.preference == b.preference && a.priority == b.priority && a.weight == b.weight &&
           a.port == b.port && a.service == b.service && a.protocol == b.protocol;
}

bool IsServiceType(std::string_view type) {
    for (auto t : kServiceTypes) {
        if (t == type) return true;
    }
    return false;
}

std::string NormalName(std::string_view name) {
    std::string wire;
    if (!names::ParseText(name, wire).ok) return std::string(name);
    // An empty wire form is the root name, written as ".".
    if (wire.empty()) return ".";
    names::ToLower(wire);
    std::string out;
    names::AppendText(wire, out);
    return out;
}

Record Normalized(const Record& r) {
    Record n;
    n.type = r.type;
    // ASCII-only upper-casing with no locale, so "mx" becomes "MX".
    for (char& c : n.type) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    n.ttl = r.ttl;
    n.name = NormalName(r.name);
    n.line = r.line;
    if (n.type == "A" || n.type == "AAAA") {
        n.address = CanonicalAddress(r.address, n.type == "A");
    } else if (n.type == "CNAME" || n.type == "PTR") {
        n.target = NormalName(r.target);
    } else if (n.type == "MX") {
        n.preference = r.preference;
        n.target = NormalName(r.target);
    } else if (n.type == "SRV") {
        n.priority = r.priority;
        n.weight = r.weight;
        n.port = r.port;
        n.target = NormalName(r.target);
        n.service = NormalLabel(r.service);
        // The service always starts with '_', so "sip" becomes "_sip" and an empty service becomes
        // "_".
        if (n.service.empty() || n.service[0] != '_') n.service.insert(n.service.begin(), '_');
        std::string_view protocol = r.protocol;
        // The protocol is kept without its underscore, so "_udp" and "udp" both give "udp". The
        // "._" below adds the underscore back.
        if (!protocol.empty() && protocol[0] == '_') protocol.remove_prefix(1);
        n.protocol = NormalLabel(protocol);
        // The service may hold the name with its _service._protocol labels
        // or without them; the normal form is without.
        const std::string labels = n.service + "._" + n.protocol + ".";
        // For example, service "_xmpp", protocol "tcp" and name "_xmpp._tcp.chat.example.com"
        // leave "chat.example.com". The strict ">" keeps a name that is only the labels.
        if (n.name.size() > labels.size() && n.name.compare(0, labels.size(), labels) == 0) {
            n.name.erase(0, labels.size());
        }
    } else {
        // Types this module does not know keep what the caller put in them.
        n.address = r.address;
        n.target = r.target;
        n.text = r.text;
        n.preference = r.preference;
        n.priority = r.priority;
        n.weight = r.weight;
        n.port = r.port;
        n.service = r.service;
        n.protocol = r.protocol;
    }
    if (n.type == "TXT") n.text = r.text;
    return n;
}

std::string Diagnostic::Text() const {
    if (line == 0) return file + ": " + message;
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

// Joins the diagnostics with newlines and adds no trailing newline. An empty list gives an Error
// with empty text.
common::Error ReadResult::Error() const {
    std::string text;
    for (const auto& d : errors) {
        if (!text.empty()) text += '\n';
        text += d.Text();
    }
    return common::Error(text);
}

}  // namespace zonefile
