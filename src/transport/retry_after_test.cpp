/*
 * Pins both readers of Retry-After against one fixed instant: ParseHttpDate must give one seconds
 * count for all three date forms and reject near misses, and RetryAfterWait must turn seconds or a
 * date into a wait clamped to kCap.
 */
#include "transport/retry_after.h"

#include <gtest/gtest.h>

namespace transport {
namespace {

using std::chrono::milliseconds;

// 2026-03-01 12:00:00 UTC, a Sunday.
const auto kNow = std::chrono::system_clock::time_point(std::chrono::seconds(1772366400));
// With a 20 s cap, "20" lands exactly on it and "21" lands one second past it.
constexpr milliseconds kCap{20000};

TEST(RetryAfter, ReadsTheThreeDateFormsAsTheSameInstant) {
    for (const char* text : {"Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT",
                             "Sun Nov  6 08:49:37 1994"}) {
        EXPECT_EQ(ParseHttpDate(text), std::optional<long long>(784111777)) << text;
    }
    EXPECT_EQ(ParseHttpDate("Thu, 29 Feb 2024 23:59:59 GMT"), std::optional<long long>(1709251199));
    // The near misses are an impossible day, hour 24, a zone other than GMT, a one-digit day,
    // trailing text, an ISO stamp and empty text.
    for (const char* text : {"Fri, 30 Feb 2024 00:00:00 GMT", "Sun, 06 Nov 1994 24:00:00 GMT",
                             "Sun, 06 Nov 1994 08:49:37 UTC", "Sun, 6 Nov 1994 08:49:37 GMT",
                             "Sun, 06 Nov 1994 08:49:37 GMT trailing", "2026-03-01T12:00:05Z", ""}) {
        EXPECT_EQ(ParseHttpDate(text), std::nullopt) << text;
    }
}

// Dates count from kNow: five seconds later gives 5000 ms, a day later is clamped to kCap, and
// kNow itself or earlier gives nothing. A number too long for any integer type is still clamped,
// not rejected.
TEST(RetryAfter, AsksForSecondsOrUntilADateAndNeverBeyondTheCap) {
    struct Case {
        const char* value;
        std::optional<milliseconds> wait;
    } cases[] = {
        {"0", milliseconds(0)},
        {"7", milliseconds(7000)},
        {" 3\t", milliseconds(3000)},
        {"20", kCap},
        {"21", kCap},
        {"99999999999999999999999", kCap},
        {"Sun, 01 Mar 2026 12:00:05 GMT", milliseconds(5000)},
        {"Sun Mar  1 12:00:02 2026", milliseconds(2000)},
        {"Mon, 02 Mar 2026 12:00:00 GMT", kCap},
        // Absent: the caller falls back to its own backoff.
        {"Sun, 01 Mar 2026 12:00:00 GMT", std::nullopt},  // now
        {"Sun, 01 Mar 2026 11:00:00 GMT", std::nullopt},  // past
        {"-5", std::nullopt},
        {"1.5", std::nullopt},
        {"+3", std::nullopt},
        {"soon", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RetryAfterWait(c.value, kNow, kCap), c.wait) << '"' << c.value << '"';
    }
}

}  // namespace
}  // namespace transport
