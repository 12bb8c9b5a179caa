#pragma once
// Small text helpers: percent-decoding, form and query parsing, identifiers,
// dates, hashing and Base64.
#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace sandbox {

// Percent-decodes; with `plus_is_space`, '+' becomes a blank (form bodies and queries).
std::string PercentDecode(const std::string& text, bool plus_is_space);
std::string PercentEncode(const std::string& text);

// Parses "a=1&b=2" into decoded pairs, in order.
std::vector<std::pair<std::string, std::string>> ParseFormText(const std::string& text);

// Splits a path into decoded segments; empty segments are dropped.
std::vector<std::string> SplitPath(const std::string& raw_path);

std::string NewUuid();
std::string RandomHex(size_t bytes);
std::string Sha256Hex(const std::string& text);
std::string Base64UrlEncode(const std::string& data);
std::string Base64Decode(const std::string& data, bool& ok);
std::string HmacSha256(const std::string& key, const std::string& data);

// Seconds since 1970 in UTC, written as RFC 3339 ("2024-01-02T03:04:05Z").
std::string Rfc3339(std::int64_t unix_seconds);
std::int64_t NowSeconds();

std::string ToLower(std::string text);
std::string ToUpper(std::string text);
bool ConstantTimeEquals(const std::string& a, const std::string& b);

}  // namespace sandbox
