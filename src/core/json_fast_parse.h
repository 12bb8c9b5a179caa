#pragma once
// A quick reader of well-formed JSON into the JSON library's value, for the
// large answers of list operations. It gives exactly the value the
// library's own parser gives, or nothing: for anything it does not take
// (an error of any kind, a byte order mark, numbers out of range, very
// deep nesting) the caller asks the library, which words the error.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace core {

std::optional<nlohmann::json> ParseJsonQuickly(std::string_view text);

}  // namespace core
