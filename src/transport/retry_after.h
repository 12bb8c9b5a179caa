#pragma once
// Reading a Retry-After header: a number of seconds or an HTTP date.
#include <chrono>
#include <optional>
#include <string>

namespace transport {

// The wait a Retry-After value asks for, at most `cap`; nothing when the
// value is neither a whole number of seconds nor an HTTP date (IMF-fixdate,
// RFC 850 or asctime form), or names a date that is not after `now`.
std::optional<std::chrono::milliseconds> RetryAfterWait(const std::string& value,
                                                        std::chrono::system_clock::time_point now,
                                                        std::chrono::milliseconds cap);

// Seconds since 1970 of an HTTP date, or nothing when the text is not one.
std::optional<long long> ParseHttpDate(const std::string& text);

}  // namespace transport
