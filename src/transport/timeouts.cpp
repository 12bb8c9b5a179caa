/*
 * Turns the timeout variable's text into the connect and idle limits, refusing anything but whole
 * seconds in range, and words a duration for messages.
 */
#include "transport/timeouts.h"

namespace transport {

std::optional<Timeouts> TimeoutsFromEnvironment(const platform::Environment& env) {
    const std::string value = env.Get(kHttpTimeoutVariable);
    if (value.empty()) return Timeouts{};
    // Digits only (no sign, no blanks, no unit); the length check keeps the sum small.
    if (value.size() > 5) return std::nullopt;
    long long seconds = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        seconds = seconds * 10 + (c - '0');
    }
    // Five digits allow up to 99999, so "86401" gets this far and is refused here, while "007"
    // passes as 7 seconds.
    if (seconds < 1 || seconds > kLongestHttpTimeout.count()) return std::nullopt;
    const std::chrono::milliseconds limit = std::chrono::seconds(seconds);
    return Timeouts{limit, limit};
}

std::string DurationText(std::chrono::milliseconds duration) {
    const long long ms = duration.count();
    if (ms % 1000 != 0) return std::to_string(ms) + " ms";
    return std::to_string(ms / 1000) + (ms == 1000 ? " second" : " seconds");
}

}  // namespace transport
