#include "common/json_string.h"

#include <cstring>
#include <nlohmann/json.hpp>

#include "common/json_plain_bytes.h"
#include "common/utf8.h"

namespace common {
namespace {

// "\u00XX" for a control character without a short escape.
void AppendControl(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
    out.append(escaped, sizeof escaped);
}

// Bytes copied as they are: printable ASCII but for '"' and '\\'.
constexpr struct PlainBytes {
    bool plain[256] = {};
    constexpr PlainBytes() {
        for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
    }
} kPlain;

// The length of the plain text `s` (of `n`) starts with.
size_t PlainPrefix(const unsigned char* s, size_t n) {
    size_t i = PlainWordsPrefix(s, n);
    while (i < n && kPlain.plain[s[i]]) ++i;
    return i;
}

}  // namespace

bool IsPlainJsonText(const char* text, size_t length) {
    return PlainPrefix(reinterpret_cast<const unsigned char*>(text), length) == length;
}

void AppendJsonString(std::string& out, std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    const size_t start = out.size();
    size_t i = PlainPrefix(s, n);
    if (i == n) {
        // Nothing to escape, as in most texts: written in one step, since a
        // large document is mostly short strings and keys.
        out.resize(start + n + 2);
        char* at = out.data() + start;
        at[0] = '"';
        std::memcpy(at + 1, text.data(), n);
        at[n + 1] = '"';
        return;
    }
    out.reserve(start + n + 2);
    out += '"';
    size_t run = 0;  // where the bytes not yet copied begin
    while (i < n) {
        i += PlainWordsPrefix(s + i, n - i);
        while (i < n && kPlain.plain[s[i]]) ++i;
        if (i == n) break;
        const unsigned char c = s[i];
        if (c >= 0x80) {
            const size_t len = Utf8SequenceLength(s, n, i);
            if (len == 0) {
                // Ill-formed: the library's replacement rules decide.
                out.resize(start);
                out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                return;
            }
            i += len;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        out.append(text.data() + run, i - run);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default: AppendControl(out, c);
        }
        run = ++i;
    }
    out.append(text.data() + run, n - run);
    out += '"';
}

}  // namespace common
