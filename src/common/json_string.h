#pragma once
// JSON string literals written straight into a text, byte for byte as the
// JSON library writes them (non-ASCII kept as it is, control characters
// escaped, ill-formed UTF-8 replaced by U+FFFD), without building a value
// first: the metadata and the JSON output are written this way.
#include <string>
#include <string_view>

namespace common {

// Appends `text` in double quotes, escaped.
void AppendJsonString(std::string& out, std::string_view text);

// Whether `text` goes into a JSON string as it is: printable ASCII but for
// '"' and '\\'.
bool IsPlainJsonText(const char* text, size_t length);

}  // namespace common
