#pragma once
// Recognising a UUID in any of its four textual forms: 36 characters with
// hyphens after the 8th, 12th, 16th and 20th digit; the same in braces; the
// same after "urn:uuid:"; or 32 digits without hyphens. Digits are
// hexadecimal of either case.
#include <string>

namespace plugin::commands::permittednetwork::vpc {

bool IsUUID(const std::string& text);

}  // namespace plugin::commands::permittednetwork::vpc
