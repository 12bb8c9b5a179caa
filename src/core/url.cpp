/*
 * Minimal URL parsing and percent-encoding for the request builder. ParseUrl splits an absolute
 * URL into scheme, host, path, query and fragment, and checks each part without decoding the path
 * or query. Escaping follows two rule sets: one for a single path segment and form encoding for
 * queries. ParseQuery decodes a query into a map ordered by name and EncodeQuery writes it back,
 * so a round trip normalizes both order and escaping.
 */
#include "core/url.h"

#include <cctype>

#include "transport/ascii.h"

namespace core {
namespace {

using transport::HexDigitValue;

// Uppercase digits, so escapes come out as "%2F", not "%2f".
const char kHex[] = "0123456789ABCDEF";

bool Unreserved(unsigned char c) {
    // std::isalnum gets an unsigned char; in the default C locale, bytes from 0x80 up are not
    // alphanumeric and get escaped.
    return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~';
}

void AppendEscaped(std::string& out, unsigned char c) {
    out += '%';
    // High nibble, then low: '/' (0x2F) becomes "%2F".
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

// Checks that every '%' starts a valid escape and no control byte or blank
// is present.
common::Status CheckEscapes(const std::string& text, const char* what) {
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return common::Fail(std::string("invalid control character in ") + what);
        if (c == ' ') return common::Fail(std::string("invalid blank in ") + what);
        if (c == '%') {
            // The bound rejects a '%' with fewer than two bytes after it: in "a%2" the '%' is at
            // index 1, and 1 + 2 is not below the size of 3.
            if (i + 2 >= text.size() || HexDigitValue(text[i + 1]) < 0 || HexDigitValue(text[i + 2]) < 0) {
                return common::Fail(std::string("invalid escape in ") + what);
            }
        }
    }
    return common::Ok();
}

common::Result<std::string> Unescape(const std::string& text, bool plus_is_blank) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size()) return common::Error("invalid URL escape \"" + text.substr(i) + "\"");
            int h = HexDigitValue(text[i + 1]), l = HexDigitValue(text[i + 2]);
            if (h < 0 || l < 0) return common::Error("invalid URL escape \"" + text.substr(i, 3) + "\"");
            // "%2B" gives h = 2 and l = 11, so 43, a '+'; an escaped plus therefore survives while
            // a raw '+' becomes a blank when plus_is_blank is set.
            out += static_cast<char>(h * 16 + l);
            i += 2;
        } else if (c == '+' && plus_is_blank) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string Url::String() const {
    std::string out = scheme + "://" + host + path;
    if (!query.empty()) out += "?" + query;
    return out;
}

common::Result<Url> ParseUrl(const std::string& text) {
    Url url;
    auto sep = text.find("://");
    // sep == 0 means an empty scheme, as in "://h".
    if (sep == std::string::npos || sep == 0) return common::Error("missing scheme in \"" + text + "\"");
    url.scheme = text.substr(0, sep);
    if (!std::isalpha(static_cast<unsigned char>(url.scheme[0]))) return common::Error("invalid scheme in \"" + text + "\"");
    for (char c : url.scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
            return common::Error("invalid scheme in \"" + text + "\"");
        }
    }
    std::string rest = text.substr(sep + 3);
    // The fragment is cut first and then the query, so a '?' after '#' is not a query and a '/'
    // inside the query is not path.
    auto hash = rest.find('#');
    if (hash != std::string::npos) { url.fragment = rest.substr(hash + 1); rest.resize(hash); }
    auto qmark = rest.find('?');
    if (qmark != std::string::npos) { url.query = rest.substr(qmark + 1); rest.resize(qmark); }
    auto slash = rest.find('/');
    url.host = rest.substr(0, slash);
    if (slash != std::string::npos) url.path = rest.substr(slash);
    if (url.host.empty()) return common::Error("missing host in \"" + text + "\"");
    for (char c : url.host) {
        unsigned char u = static_cast<unsigned char>(c);
        // Bytes up to 0x20 cover controls and the blank; '@' is rejected, so text with user
        // information fails as an invalid host.
        if (u <= 0x20 || u == 0x7F || c == '\\' || c == '%' || c == '@') {
            return common::Error("invalid host in \"" + text + "\"");
        }
    }
    auto colon = url.host.rfind(':');
    // A ']' after the last colon means that colon sits inside a bracketed literal: "[::1]:8080"
    // checks port "8080", while "[::1]" checks none. A colon with nothing after it passes.
    if (colon != std::string::npos && url.host.find(']', colon) == std::string::npos) {
        std::string port = url.host.substr(colon + 1);
        for (char c : port) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return common::Error("invalid port \":" + port + "\" after host");
        }
    }
    // Path and query are only checked; they are kept in escaped form, exactly as written.
    if (auto st = CheckEscapes(url.path, "URL path")) return *st;
    if (auto st = CheckEscapes(url.query, "URL query")) return *st;
    return url;
}

std::string EscapePathSegment(const std::string& value) {
    std::string out;
    // '.' is unreserved, so "." and ".." would otherwise pass as dot segments; they become "%2E"
    // and "%2E%2E", while longer values such as "a..b" stay as they are.
    if (value == "." || value == "..") {
        for (char c : value) AppendEscaped(out, static_cast<unsigned char>(c));
        return out;
    }
    out.reserve(value.size() * 3);
    for (char ch : value) {
        unsigned char c = static_cast<unsigned char>(ch);
        // E.g. "a;b,c" becomes "a%3Bb%2Cc", while "$&+:=@" passes unchanged.
        if (Unreserved(c) || c == '$' || c == '&' || c == '+' || c == ':' || c == '=' || c == '@') out += ch;
        else AppendEscaped(out, c);
    }
    return out;
}

std::string QueryEscape(const std::string& value) {
    std::string out;
    out.reserve(value.size() * 3);
    for (char ch : value) {
        unsigned char c = static_cast<unsigned char>(ch);
        // A literal '+' is escaped to "%2B", so decoding with plus_is_blank gets it back instead
        // of a blank.
        if (Unreserved(c)) out += ch;
        else if (c == ' ') out += '+';
        else AppendEscaped(out, c);
    }
    return out;
}

common::Result<QueryValues> ParseQuery(const std::string& query) {
    QueryValues values;
    size_t start = 0;
    // The bound is inclusive so that the last part is read; empty parts from "&&" or a trailing
    // '&' are skipped, and an empty query yields no values.
    while (start <= query.size()) {
        auto amp = query.find('&', start);
        std::string part = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        if (!part.empty()) {
            // A part without '=' has an empty value: "flag" gives flag = [""].
            auto eq = part.find('=');
            auto name = Unescape(part.substr(0, eq), true);
            if (!name) return name.error();
            auto value = Unescape(eq == std::string::npos ? std::string() : part.substr(eq + 1), true);
            if (!value) return value.error();
            // Repeated names keep their values in order of appearance.
            values[*name].push_back(*value);
        }
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return values;
}

common::Result<QueryValues> QueryOfReference(const std::string& reference) {
    std::string text = reference.substr(0, reference.find('#'));
    // The whole reference is checked, including the path, so a blank anywhere fails.
    if (auto st = CheckEscapes(text, "URL")) return *st;
    auto q = text.find('?');
    if (q == std::string::npos) return QueryValues{};
    return ParseQuery(text.substr(q + 1));
}

std::string EncodeQuery(const QueryValues& values) {
    std::string out;
    for (const auto& [name, list] : values) {
        for (const auto& v : list) {
            // '&' goes only between pairs; a name whose list is empty writes nothing.
            if (!out.empty()) out += '&';
            out += QueryEscape(name) + "=" + QueryEscape(v);
        }
    }
    return out;
}

}  // namespace core
