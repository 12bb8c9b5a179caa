#pragma once
// Windows only: UTF-8 texts to and from the wide characters of the Windows
// API, and system errors worded as the Linux build words them, so a message
// reads the same on both.
#ifdef _WIN32
#include <string>
#include <string_view>

namespace platform::windows {

// False when `text` is not UTF-8.
bool Wide(std::string_view text, std::wstring& out);
std::string Narrow(std::wstring_view text);

// The text of a system error code (GetLastError): the C library's wording
// for the errors a file operation meets, else the system's own English text.
std::string ErrorText(unsigned long code);

// The text of a path that is not UTF-8.
inline constexpr const char* kNotUtf8 = "Invalid or incomplete multibyte or wide character";

}  // namespace platform::windows

#endif  // _WIN32
