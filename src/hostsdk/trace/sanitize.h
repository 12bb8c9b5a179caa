#pragma once
// Masks credentials in trace text before it is written anywhere.
#include <string>

namespace hostsdk::trace {

inline constexpr const char* kPrivateDataPlaceholder = "[PRIVATE DATA HIDDEN]";

// Replaces, in this order: the value of Authorization and X-Auth* header
// lines; password, token, apikey and passcode values in query strings and
// form bodies; JSON members whose names hold password, token or apikey; and
// any remaining "Bearer <token>" wherever it appears.
std::string Sanitize(const std::string& text);

}  // namespace hostsdk::trace
