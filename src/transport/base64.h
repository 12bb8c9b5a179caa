#pragma once
// Base64 (RFC 4648, with padding): proxy credentials are sent in it and PEM
// certificates are read from it, on every platform without the TLS library.
#include <optional>
#include <string>
#include <string_view>

namespace transport {

std::string Base64Encode(std::string_view bytes);

// The bytes of `text`; white space is skipped, anything else that is not
// base64 (or padding in the wrong place) gives nothing.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace transport
