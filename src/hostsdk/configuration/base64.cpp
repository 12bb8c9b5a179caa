/*
 * Encodes bytes as standard padded base64 and decodes the unpadded URL-safe alphabet, where '-'
 * and '_' take the place of '+' and '/'. The two directions use different alphabets and padding
 * rules.
 */
#include "hostsdk/configuration/base64.h"

#include <cstdint>

namespace hostsdk::configuration {

namespace {
const char STD_ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int URLValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}
}  // namespace

std::string EncodeBase64Std(const std::string& data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    // Each full group of three bytes gives four 6-bit indices: "Man" is n = 0x4D616E, indices 19,
    // 22, 5, 46, output "TWFu".
    for (; i + 2 < data.size(); i += 3) {
        uint32_t n = (uint32_t(uint8_t(data[i])) << 16) | (uint32_t(uint8_t(data[i + 1])) << 8) | uint8_t(data[i + 2]);
        out += STD_ALPHABET[(n >> 18) & 63];
        out += STD_ALPHABET[(n >> 12) & 63];
        out += STD_ALPHABET[(n >> 6) & 63];
        out += STD_ALPHABET[n & 63];
    }
    const size_t rest = data.size() - i;
    // One leftover byte gives two characters plus "==", two give three plus "=", so the output
    // length is always a multiple of four.
    if (rest == 1) {
        uint32_t n = uint32_t(uint8_t(data[i])) << 16;
        out += STD_ALPHABET[(n >> 18) & 63];
        out += STD_ALPHABET[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t n = (uint32_t(uint8_t(data[i])) << 16) | (uint32_t(uint8_t(data[i + 1])) << 8);
        out += STD_ALPHABET[(n >> 18) & 63];
        out += STD_ALPHABET[(n >> 12) & 63];
        out += STD_ALPHABET[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> DecodeBase64RawURL(const std::string& text) {
    // A length of 1 modulo 4 cannot come from any input.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        int v = URLValue(c);
        // Padding '=' and the standard '+' and '/' are not in this alphabet and fail decoding.
        if (v < 0) return std::nullopt;
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        // Each time eight bits are gathered, one byte comes out; bits left over at the end are
        // dropped, so "TWE" (18 bits) decodes to the two bytes "Ma".
        if (bits >= 8) {
            bits -= 8;
            out += char((acc >> bits) & 0xFF);
        }
    }
    return out;
}

}  // namespace hostsdk::configuration
