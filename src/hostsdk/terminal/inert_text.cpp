/*
 * Makes outside text visible rather than active before it reaches a terminal. A fast scan returns
 * text with no suspicious byte unchanged. Otherwise each control byte, C1 code point or invalid
 * UTF-8 byte becomes a hex escape. With `keep_colors`, sequences that OwnColorSequenceAt
 * recognises are copied through whole. Valid multi-byte characters are decoded and copied as they
 * are.
 */
#include "hostsdk/terminal/inert_text.h"

#include "hostsdk/terminal/color.h"
#include "hostsdk/terminal/display_width.h"

namespace hostsdk::terminal {

namespace {

// Every byte of 0x80 and above needs a look, since lead bytes must be decoded to tell C1
// characters and invalid bytes from ordinary characters.
bool NeedsLook(unsigned char byte) { return (byte < 0x20 && byte != '\n' && byte != '\t') || byte >= 0x7F; }

void AppendEscape(std::string& out, const char* prefix, unsigned long value, int digits) {
    static const char kHex[] = "0123456789abcdef";
    out += prefix;
    // Writes `digits` hex digits, most significant first; 0x1B with 2 digits gives "1b", 0x9B with
    // 4 gives "009b".
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

}  // namespace

std::string EscapeControls(std::string_view text, bool keep_colors) {
    std::size_t pos = 0;
    while (pos < text.size() && !NeedsLook(static_cast<unsigned char>(text[pos]))) ++pos;
    if (pos == text.size()) return std::string(text);  // plain text, the usual case

    // The clean prefix found by the scan is copied in one go.
    std::string out(text.substr(0, pos));
    out.reserve(text.size() + 16);
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (!NeedsLook(byte)) {
            out += static_cast<char>(byte);
            ++pos;
            continue;
        }
        if (keep_colors) {
            if (std::size_t own = OwnColorSequenceAt(text, pos)) {
                out.append(text.substr(pos, own));
                pos += own;
                continue;
            }
        }
        if (byte < 0x80) {  // C0 or DEL
            AppendEscape(out, "\\x", byte, 2);
            ++pos;
            continue;
        }
        long code_point;
        const std::size_t length = DecodeUtf8(text, pos, code_point);
        // An invalid sequence consumes only its first byte (length 1), so each following byte is
        // judged again on its own.
        if (code_point < 0) {
            AppendEscape(out, "\\x", byte, 2);
        } else if (code_point < 0xA0) {
            AppendEscape(out, "\\u", static_cast<unsigned long>(code_point), 4);
        } else {
            out.append(text.substr(pos, length));
        }
        pos += length;
    }
    return out;
}

std::string Inert(std::string_view text) { return EscapeControls(text, ColorsOn()); }

}  // namespace hostsdk::terminal
