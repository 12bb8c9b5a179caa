#pragma once
#include <string>

namespace hostsdk::plugin {

// Compares dotted version texts part by part; a missing or non-numeric part
// counts as 0. Returns -1, 0 or 1.
int CompareVersions(const std::string& a, const std::string& b);

}  // namespace hostsdk::plugin
