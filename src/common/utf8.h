#pragma once
// Well-formed UTF-8 as the JSON texts of this program need it checked: one
// rule for every place that reads or writes them, so that they agree on
// which bytes are text and which must be replaced.
#include <cstddef>

namespace common {

// The length of the well-formed UTF-8 sequence of two to four bytes that
// starts at s[i] (of the n bytes at s), or 0 when the bytes there form none
// (an ASCII byte included); `bad`, when given, is then set to how many bytes
// the ill-formed sequence spans (at least 1).
inline size_t Utf8SequenceLength(const unsigned char* s, size_t n, size_t i, size_t* bad = nullptr) {
    const unsigned char c = s[i];
    size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    }
    if (len == 0) {
        if (bad != nullptr) *bad = 1;
        return 0;
    }
    for (size_t j = 1; j < len; ++j) {
        const bool fits = i + j < n;
        if (!fits || s[i + j] < (j == 1 ? lo : 0x80) || s[i + j] > (j == 1 ? hi : 0xBF)) {
            if (bad != nullptr) *bad = j;
            return 0;
        }
    }
    return len;
}

}  // namespace common
