#pragma once
// UTF-8 and UTF-16, the text of the Windows API's wide-character functions
// (paths, the command line, the environment, the console). Plain code, so
// both builds test it.
#include <string>
#include <string_view>

namespace platform {

// False when `text` is not well-formed UTF-8 (`out` is then unspecified).
bool Utf8ToUtf16(std::string_view text, std::u16string& out);

// Unpaired surrogates, which Windows allows in names and command lines,
// become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace platform
