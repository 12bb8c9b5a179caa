/*
 * Small helpers shared by the handlers: URL decoding and encoding, random identifiers from the
 * OpenSSL random source, SHA-256 and HMAC-SHA-256 through OpenSSL, URL-safe Base64 for token
 * parts, UTC time text and case folding. The random helpers throw when the random source fails
 * rather than return weaker values.
 */
#include "sandbox/text_util.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace sandbox {
namespace {

// Returns the value of one hex digit in either case, or -1 so callers can keep a bad escape as
// plain text.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string RandomBytes(size_t n) {
    std::string out(n, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(n)) != 1) {
        throw std::runtime_error("the system's random source failed");
    }
    return out;
}

// Lowercase hex, high nibble first: byte 0xAB gives "ab".
std::string Hex(const unsigned char* data, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

}  // namespace

std::string PercentDecode(const std::string& text, bool plus_is_space) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A '%' needs two more characters to form an escape; "%41" gives "A", while "%zz" or a
        // trailing "%4" is copied as is.
        if (c == '%' && i + 2 < text.size()) {
            int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        // Only a literal '+' becomes a blank; "%2B" decodes above to '+' and stays one.
        out += (plus_is_space && c == '+') ? ' ' : c;
    }
    return out;
}

std::string PercentEncode(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        // Keeps letters, digits and "-_.~"; every other byte, non-ASCII included, becomes %XX with
        // uppercase hex, so "a b" gives "a%20b".
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> ParseFormText(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    // The <= bound lets the part after the last '&' be read. Empty parts are skipped, and a part
    // without '=' gets an empty value, so "a=1&&b" gives (a,1) and (b,"").
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(start, end - start);
        if (!part.empty()) {
            size_t eq = part.find('=');
            std::string name = part.substr(0, eq);
            std::string value = eq == std::string::npos ? std::string() : part.substr(eq + 1);
            out.emplace_back(PercentDecode(name, true), PercentDecode(value, true));
        }
        start = end + 1;
    }
    return out;
}

std::vector<std::string> SplitPath(const std::string& raw_path) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= raw_path.size()) {
        size_t end = raw_path.find('/', start);
        if (end == std::string::npos) end = raw_path.size();
        // Decoding after the split keeps an encoded "%2F" inside its segment; "/a//b/" gives ["a",
        // "b"].
        if (end > start) out.push_back(PercentDecode(raw_path.substr(start, end - start), false));
        start = end + 1;
    }
    return out;
}

std::string NewUuid() {
    std::string b = RandomBytes(16);
    // Sets the version nibble to 4 and the variant bits to 10, then lays out the 32 hex digits as
    // 8-4-4-4-12.
    b[6] = static_cast<char>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<char>((b[8] & 0x3f) | 0x80);
    std::string h = Hex(reinterpret_cast<const unsigned char*>(b.data()), b.size());
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20);
}

std::string RandomHex(size_t bytes) {
    std::string b = RandomBytes(bytes);
    return Hex(reinterpret_cast<const unsigned char*>(b.data()), b.size());
}

std::string Sha256Hex(const std::string& text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(text.data(), text.size(), md, &len, EVP_sha256(), nullptr);
    return Hex(md, len);
}

std::string HmacSha256(const std::string& key, const std::string& data) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // Returns the raw 32-byte MAC, not hex, ready for Base64UrlEncode.
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
         data.size(), md, &len);
    return std::string(reinterpret_cast<const char*>(md), len);
}

std::string Base64UrlEncode(const std::string& data) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    size_t i = 0;
    // Each whole three-byte group becomes four characters; no '=' padding is ever written.
    while (i + 2 < data.size()) {
        unsigned v = (static_cast<unsigned char>(data[i]) << 16) | (static_cast<unsigned char>(data[i + 1]) << 8) |
                     static_cast<unsigned char>(data[i + 2]);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
        i += 3;
    }
    // One leftover byte gives two characters and two give three, so "ab" encodes to "YWI".
    if (i + 1 == data.size()) {
        unsigned v = static_cast<unsigned char>(data[i]) << 16;
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
    } else if (i + 2 == data.size()) {
        unsigned v = (static_cast<unsigned char>(data[i]) << 16) | (static_cast<unsigned char>(data[i + 1]) << 8);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
    }
    return out;
}

std::string Base64Decode(const std::string& data, bool& ok) {
    ok = false;
    std::string in;
    // Accepts both the URL-safe and the standard alphabet, drops padding and whitespace, then pads
    // again to a multiple of four.
    for (char c : data) {
        if (c == '-') c = '+';
        if (c == '_') c = '/';
        if (c != '=' && !std::isspace(static_cast<unsigned char>(c))) in += c;
    }
    while (in.size() % 4) in += '=';
    std::string out(in.size() / 4 * 3 + 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size()));
    if (n < 0) return {};
    size_t pad = 0;
    // EVP_DecodeBlock counts padded positions as output bytes, so one byte is cut per '='; "YWI"
    // becomes "YWI=", decodes to three bytes and is cut to "ab".
    for (size_t i = in.size(); i > 0 && in[i - 1] == '='; --i) ++pad;
    out.resize(static_cast<size_t>(n) - std::min<size_t>(pad, static_cast<size_t>(n)));
    ok = true;
    return out;
}

std::string Rfc3339(std::int64_t unix_seconds) {
    std::time_t t = static_cast<std::time_t>(unix_seconds);
    std::tm tm{};
    // gmtime_r gives UTC, which matches the Z suffix.
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string ToLower(std::string text) {
    // The unsigned char cast keeps bytes above 127 from turning into negative values, which
    // tolower does not accept.
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string ToUpper(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool ConstantTimeEquals(const std::string& a, const std::string& b) {
    // Only the length check returns early; equal-length inputs are compared in time that does not
    // depend on where they differ.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace sandbox
