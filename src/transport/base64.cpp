/*
 * Encodes and decodes standard-alphabet base64 with "=" padding. Encoding packs each group of
 * three bytes into a 24-bit value and emits four 6-bit indexes into kAlphabet. Decoding collects
 * sextets in an accumulator, flushes three bytes after every four sextets, and checks that any
 * leftover sextets match the padding that follows.
 */
#include "transport/base64.h"

namespace transport {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the position of c in kAlphabet, or -1 for anything outside it, including "=".
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    // Reserves four characters for each started group of three bytes: 4 bytes reserve 4*2 = 8.
    out.reserve(4 * ((bytes.size() + 2) / 3));
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // Handles a tail of one or two bytes. For "f" (0x66), v is 0x660000, and its sextets 25 and 32
    // give "Zg"; padding then brings the group to four characters.
    if (const size_t rest = bytes.size() - i; rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    unsigned bits = 0;
    int held = 0;    // sextets in `bits`
    int padding = 0;
    for (char c : text) {
        // White space is skipped wherever it appears, including between padding characters.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int value = Sextet(c);
        // Any alphabet character that comes after "=" fails, so "Zg==Zg==" and "=Zg=" are both
        // refused.
        if (value < 0 || padding > 0) return std::nullopt;
        bits = bits << 6 | static_cast<unsigned>(value);
        // Four sextets make 24 bits, which split into three bytes; the accumulator is then
        // cleared.
        if (++held == 4) {
            out += static_cast<char>(bits >> 16);
            out += static_cast<char>((bits >> 8) & 0xff);
            out += static_cast<char>(bits & 0xff);
            bits = 0;
            held = 0;
        }
    }
    // What is left over must be exactly what the padding says is missing.
    if (held == 1 || (held == 0 && padding > 0) || (held > 0 && held + padding != 4)) return std::nullopt;
    // Two leftover sextets hold 12 bits, and the top 8 form one byte, hence ">> 4". Three leftover
    // sextets hold 18 bits, which give two bytes once the low 2 bits are dropped.
    if (held == 2) out += static_cast<char>(bits >> 4);
    if (held == 3) {
        out += static_cast<char>(bits >> 10);
        out += static_cast<char>((bits >> 2) & 0xff);
    }
    return out;
}

}  // namespace transport
