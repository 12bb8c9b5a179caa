/*
 * Reads and writes A and AAAA addresses in plain code. ParseV4 and ParseV6 fill network-order
 * bytes, with ParseV6 handing any dotted tail to ParseV4. Format writes the bytes back, and both
 * directions share AppendV4 for dotted quads. Parse first cuts the text at any NUL byte, so it
 * sees only what a C string would hold. IPv6 fills the whole 16-byte array, while IPv4 uses only
 * its first four bytes.
 */
#include "zonefile/addresses.h"

#include <algorithm>

namespace zonefile::addresses {

namespace {

bool ParseV4(std::string_view text, unsigned char* out) {
    int parts = 0;
    std::size_t pos = 0;
    while (parts < 4) {
        if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') return false;
        unsigned value = 0;
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // The check comes before the digit is added, so "01" and "00" are refused while a lone
            // "0" passes.
            if (pos > start && value == 0) return false;  // a leading zero
            value = value * 10 + static_cast<unsigned>(text[pos] - '0');
            if (value > 255) return false;
            ++pos;
        }
        out[parts++] = static_cast<unsigned char>(value);
        if (parts < 4) {
            if (pos >= text.size() || text[pos] != '.') return false;
            ++pos;
        }
    }
    return pos == text.size();
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseV6(std::string_view text, unsigned char* out) {
    unsigned char bytes[16] = {};
    std::size_t filled = 0;  // bytes written
    int gap = -1;            // where "::" stands
    std::size_t pos = 0;
    // A leading colon is only allowed as part of "::", so ":1::2" fails here.
    if (text.substr(0, 1) == ":") {
        if (text.substr(0, 2) != "::") return false;
        pos = 1;  // the second ':' is read as a separator below
    }
    std::size_t group_start = pos;
    bool saw_digit = false;
    unsigned value = 0;
    int digits = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (const int hex = HexValue(c); hex >= 0) {
            if (++digits > 4) return false;
            value = (value << 4) | static_cast<unsigned>(hex);
            saw_digit = true;
            ++pos;
            continue;
        }
        if (c == ':') {
            ++pos;
            if (!saw_digit) {
                if (gap >= 0) return false;
                // `gap` is the byte offset where the zero groups will be inserted, for example 2
                // in "1::2".
                gap = static_cast<int>(filled);
                group_start = pos;
                continue;
            }
            if (pos >= text.size()) return false;  // a trailing single ':'
            if (filled + 2 > 16) return false;
            bytes[filled++] = static_cast<unsigned char>(value >> 8);
            bytes[filled++] = static_cast<unsigned char>(value & 0xff);
            saw_digit = false;
            value = 0;
            digits = 0;
            group_start = pos;
            continue;
        }
        if (c == '.' && filled + 4 <= 16) {
            if (!ParseV4(text.substr(group_start), bytes + filled)) return false;
            filled += 4;
            saw_digit = false;
            pos = text.size();
            break;
        }
        return false;
    }
    if (saw_digit) {
        if (filled + 2 > 16) return false;
        bytes[filled++] = static_cast<unsigned char>(value >> 8);
        bytes[filled++] = static_cast<unsigned char>(value & 0xff);
    }
    if (gap >= 0) {
        if (filled == 16) return false;  // "::" must stand for at least one group
        // `tail` counts the bytes read after "::", and they move to the end of the array. Working
        // from the last byte back reads each source before anything lands on it, because every
        // source lies below its destination; "1::2" moves bytes 2 and 3 to 14 and 15 and zeroes
        // them.
        const std::size_t tail = filled - static_cast<std::size_t>(gap);
        for (std::size_t i = 1; i <= tail; ++i) {
            bytes[16 - i] = bytes[static_cast<std::size_t>(gap) + tail - i];
            bytes[static_cast<std::size_t>(gap) + tail - i] = 0;
        }
        filled = 16;
    }
    if (filled != 16) return false;
    std::copy(bytes, bytes + 16, out);
    return true;
}

void AppendV4(const unsigned char* bytes, std::string& out) {
    for (int i = 0; i < 4; ++i) {
        if (i > 0) out.push_back('.');
        out += std::to_string(bytes[i]);
    }
}

}  // namespace

bool Parse(bool v4, std::string_view text, std::array<unsigned char, 16>& bytes) {
    text = text.substr(0, text.find('\0'));  // the C library reads a C string
    return v4 ? ParseV4(text, bytes.data()) : ParseV6(text, bytes.data());
}

std::string Format(bool v4, const std::array<unsigned char, 16>& bytes) {
    std::string out;
    if (v4) {
        AppendV4(bytes.data(), out);
        return out;
    }
    unsigned words[8];
    for (int i = 0; i < 8; ++i) words[i] = (bytes[2 * i] << 8) | bytes[2 * i + 1];
    // The first longest run of zero groups, if two or more long.
    int best = -1, best_length = 0;
    for (int i = 0; i < 8;) {
        if (words[i] != 0) {
            ++i;
            continue;
        }
        int end = i;
        while (end < 8 && words[end] == 0) ++end;
        // Strict '>' keeps the first of two equally long runs.
        if (end - i > best_length) best = i, best_length = end - i;
        i = end;
    }
    if (best_length < 2) best = -1;
    static const char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 8; ++i) {
        if (best >= 0 && i >= best && i < best + best_length) {
            if (i == best) out.push_back(':');
            continue;
        }
        if (i != 0) out.push_back(':');
        if (i == 6 && best == 0 && (best_length == 6 || (best_length == 5 && words[5] == 0xffff))) {
            AppendV4(bytes.data() + 12, out);
            return out;
        }
        bool started = false;
        for (int shift = 12; shift >= 0; shift -= 4) {
            const unsigned digit = (words[i] >> shift) & 0xf;
            // Leading zero digits are skipped, but the last digit always prints, so a zero group
            // outside the run reads "0".
            if (digit != 0 || started || shift == 0) {
                out.push_back(kHex[digit]);
                started = true;
            }
        }
    }
    // A run that reaches the last group needs a second colon, which gives "1::" and, for all
    // zeros, "::".
    if (best >= 0 && best + best_length == 8) out.push_back(':');
    return out;
}

}  // namespace zonefile::addresses
