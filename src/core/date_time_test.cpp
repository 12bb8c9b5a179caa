/*
 * Table-driven checks of DateTime::Parse together with String: every accepted input form must come
 * out as UTC with three fraction digits, and every malformed text must fail with a message that
 * quotes it.
 */
#include "core/date_time.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// Offsets are removed to reach UTC, and the result may cross a day or a year: 01:00+03 gives
// 2020-04-30T22:00Z, and 23:30-01:00 on December 31 gives the next year.
TEST(DateTimeTest, ReadsEveryAcceptedFormAndWritesUtcWithMilliseconds) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"2020-05-01T10:00:00Z", "2020-05-01T10:00:00.000Z"},
        {"2020-05-01T10:00:00.123456789Z", "2020-05-01T10:00:00.123Z"},
        {"2020-05-01T12:00:00+02:00", "2020-05-01T10:00:00.000Z"},
        {"2020-05-01T10:00:00.5-01:30", "2020-05-01T11:30:00.500Z"},
        {"2020-05-01T10:00:00.250+02", "2020-05-01T08:00:00.250Z"},
        {"2020-05-01T10:00:00+0200", "2020-05-01T08:00:00.000Z"},
        {"2020-05-01T10:00:00-05", "2020-05-01T15:00:00.000Z"},
        {"2020-05-01T10:00Z", "2020-05-01T10:00:00.000Z"},
        {"2020-05-01T10:00+01:00", "2020-05-01T09:00:00.000Z"},
        {"2020-05-01T10:00+0100", "2020-05-01T09:00:00.000Z"},
        {"2020-05-01T01:00+03", "2020-04-30T22:00:00.000Z"},
        {"2020-05-01 10:00:00", "2020-05-01T10:00:00.000Z"},
        {"2020-12-31T23:30:00-01:00", "2021-01-01T00:30:00.000Z"},
        {"2024-02-29T00:00:00Z", "2024-02-29T00:00:00.000Z"},
        {"1969-12-31T23:59:59.999Z", "1969-12-31T23:59:59.999Z"},
    };
    for (const auto& c : cases) {
        auto t = DateTime::Parse(c.in);
        // ASSERT ends the test at the first parse failure, because t-> below would otherwise read
        // a missing value.
        ASSERT_TRUE(t) << c.in << ": " << t.error().message;
        EXPECT_EQ(t->String(), c.out) << c.in;
    }
}

TEST(DateTimeTest, RejectsMalformedText) {
    for (const char* bad : {"", "2020-05-01", "2020-05-01T10:00:00", "2020-13-01T10:00:00Z", "2023-02-29T10:00:00Z",
                            "2020-05-01T25:00:00Z", "2020-05-01 10:00", "2020-05-01 10:00:00Z", "2020-05-01T10:00:00.Z",
                            "2020-05-01T10:00:00+2", "2020-05-01T10:00:00Zjunk", "yesterday"}) {
        auto t = DateTime::Parse(bad);
        EXPECT_FALSE(t) << bad;
        if (!t) {
            // For the empty input, find("") matches at 0, so only the other texts really test that
            // the message quotes them.
            EXPECT_NE(t.error().message.find(bad), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace core
