#pragma once
// Base64 in the two alphabets the host needs: standard (Basic authorization)
// and URL-safe without padding (token payloads).
#include <optional>
#include <string>

namespace hostsdk::configuration {

std::string EncodeBase64Std(const std::string& data);
// Nothing when the text is not valid unpadded URL-safe Base64.
std::optional<std::string> DecodeBase64RawURL(const std::string& text);

}  // namespace hostsdk::configuration
