/*
 * Reads IPv4 dotted quads and IPv6 text into network-order bytes without calling the socket
 * library. ParseIpLiteral tries the IPv4 reader first, and the IPv6 reader only when the text
 * holds a colon. The IPv6 reader hands a dotted-quad tail back to the IPv4 reader. The caller's
 * IpLiteral is written only when a parse succeeds.
 */
#include "transport/ip_literal.h"

#include <cstring>

#include "transport/ascii.h"

namespace transport {

namespace {

// Needs exactly four decimal parts and nothing after them. The 255 check runs inside the digit
// loop, so a long run of digits fails before `value` can overflow. `out` may be partly written
// when this returns false.
bool ParseIpv4(std::string_view text, unsigned char* out) {
    int parts = 0;
    size_t i = 0;
    while (parts < 4) {
        size_t start = i;
        int value = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + (text[i] - '0');
            if (value > 255) return false;
            ++i;
        }
        const size_t digits = i - start;
        if (digits == 0 || (digits > 1 && text[start] == '0')) return false;
        out[parts++] = static_cast<unsigned char>(value);
        if (parts < 4) {
            if (i >= text.size() || text[i] != '.') return false;
            ++i;
        }
    }
    return i == text.size();
}

// Fills `bytes` from the left and notes in `gap` the byte offset where "::" stood. The groups
// written after the gap are moved to the end afterwards.
bool ParseIpv6(std::string_view text, unsigned char* out) {
    unsigned char bytes[16] = {};
    size_t filled = 0;
    int gap = -1;  // where "::" stands, in bytes
    size_t i = 0;
    if (text.substr(0, 2) == "::") {
        gap = 0;
        i = 2;
        if (i == text.size()) {
            std::memset(out, 0, 16);
            return true;
        }
    } else if (!text.empty() && text[0] == ':') {
        return false;
    }
    while (i < text.size()) {
        // Sixteen bytes are already filled and text remains, so there are too many groups.
        if (filled == 16) return false;
        size_t start = i;
        int value = 0;
        while (i < text.size() && i - start < 5 && HexDigitValue(text[i]) >= 0) value = value * 16 + HexDigitValue(text[i++]);
        // The digit loop stops after five hex digits. A group that is too long is caught here
        // without `value` growing without bound.
        const size_t digits = i - start;
        if (i < text.size() && text[i] == '.') {
            // The last 32 bits as a dotted quad.
            if (filled > 12 || !ParseIpv4(text.substr(start), bytes + filled)) return false;
            filled += 4;
            i = text.size();
            break;
        }
        // Refuses an empty group, such as the third colon of ":::", and five-digit groups like
        // "12345".
        if (digits == 0 || digits > 4) return false;
        bytes[filled++] = static_cast<unsigned char>(value >> 8);
        bytes[filled++] = static_cast<unsigned char>(value & 0xff);
        if (i == text.size()) break;
        if (text[i] != ':') return false;
        ++i;
        // A second colon makes "::". A second "::" ("1::2::3") is refused, and the gap is placed
        // at the current fill point.
        if (i < text.size() && text[i] == ':') {
            if (gap >= 0) return false;
            gap = static_cast<int>(filled);
            ++i;
            if (i == text.size()) break;
        } else if (i == text.size()) {
            return false;  // a lone ':' at the end
        }
    }
    // Example "fe80::1:2": filled is 6, gap is 2 and tail is 4. Bytes 2 to 5 move to 12 to 15, and
    // bytes 2 to 11 become zero.
    if (gap >= 0) {
        // "::" must stand for at least one zero group, so "1:2:3:4:5:6:7:8::" fails.
        if (filled == 16) return false;
        const size_t tail = filled - static_cast<size_t>(gap);
        std::memmove(bytes + 16 - tail, bytes + gap, tail);
        std::memset(bytes + gap, 0, 16 - tail - static_cast<size_t>(gap));
    } else if (filled != 16) {
        return false;
    }
    std::memcpy(out, bytes, 16);
    return true;
}

}  // namespace

// The colon test keeps non-IPv4 text without any colon, such as "localhost", away from the IPv6
// reader.
bool ParseIpLiteral(std::string_view text, IpLiteral& out) {
    IpLiteral parsed;
    if (ParseIpv4(text, parsed.bytes)) {
        parsed.size = 4;
    } else if (text.find(':') != std::string_view::npos && ParseIpv6(text, parsed.bytes)) {
        parsed.size = 16;
    } else {
        return false;
    }
    out = parsed;
    return true;
}

}  // namespace transport
