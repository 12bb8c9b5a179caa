#pragma once
// Eight bytes of JSON string text checked at once: long texts (help, usage,
// catalogues, answers) are mostly plain ASCII, which the writer copies and
// the reader takes as they are.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace common {

// Whether any of the eight bytes at `s` needs care inside a JSON string:
// below 0x20, '"', '\\' or not ASCII.
inline bool HasJsonSpecialByte(const void* s) {
    uint64_t word;
    std::memcpy(&word, s, sizeof word);
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kHighs = 0x8080808080808080ULL;
    auto hasZero = [](uint64_t v) { return (v - kOnes) & ~v; };
    // A byte below 0x20 borrows into its high bit; one of 0x80 or more has
    // it set. Either way a byte that needs care comes first, so the test is
    // exact even where borrows run on into the bytes above it.
    const uint64_t outside = (word - kOnes * 0x20) | word;
    return ((outside | hasZero(word ^ (kOnes * '"')) | hasZero(word ^ (kOnes * '\\'))) & kHighs) != 0;
}

// The number of bytes from `s` (of `n`) that come before the first group of
// eight holding one that needs care: all plain, skipped without a look at
// each.
inline size_t PlainWordsPrefix(const unsigned char* s, size_t n) {
    size_t i = 0;
    while (i + 8 <= n && !HasJsonSpecialByte(s + i)) i += 8;
    return i;
}

}  // namespace common
