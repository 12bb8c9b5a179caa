#pragma once
// Terminal column widths of UTF-8 text, for aligning table columns.
#include <cstddef>
#include <string_view>

namespace hostsdk::terminal {

// Decodes the code point at `text[pos]`. Returns the number of bytes it
// takes; `code_point` is set to -1 for a byte that starts no valid sequence
// (then the length is 1), so malformed input never stops the caller.
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, long& code_point);

// Columns taken by one code point: 2 for East Asian Wide and Fullwidth
// characters, 0 for combining marks, zero-width and control characters,
// 1 otherwise.
int CodePointWidth(long code_point);

// Columns taken by a text; each invalid byte counts 1.
std::size_t DisplayWidth(std::string_view text);

}  // namespace hostsdk::terminal
