#pragma once
// Masks credentials in trace text before it is written anywhere.
#include <string>

namespace hostsdk::trace {

inline constexpr const char* kPrivateDataPlaceholder = "[PRIVATE DATA HIDDEN]";

// Replaces, in this order: the value of Authorization and X-Auth* header
// lines; password, token, apikey and passcode values in query strings and
// form bodies; JSON members whose names hold password, token or apikey; any
// remaining "Bearer <token>" wherever it appears; and the value of a header
// a JSON body describes as {"name": ..., "value": ...} when its name is
// Authorization, Proxy-Authorization or X-Auth*. Every message printed
// (after FAILED too) passes through it, not only the trace.
std::string Sanitize(const std::string& text);

}  // namespace hostsdk::trace
