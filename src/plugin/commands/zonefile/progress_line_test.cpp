/*
 * Checks ProgressLine against a hand-moved clock: which updates are drawn, the exact escape
 * sequences, nothing at all when disabled, and how the time left is spelled in minutes and hours.
 */
#include "plugin/commands/zonefile/progress_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace plugin::commands::zonefile {
namespace {

using std::chrono::milliseconds;

TEST(ProgressLine, RedrawsAFewTimesASecondAndOnlyOnATerminal) {
    std::chrono::steady_clock::time_point now{};
    auto clock = [&now] { return now; };
    std::ostringstream err;
    ProgressLine line(err, true, clock);
    line.Update(0, 100);
    now += milliseconds(100);
    line.Update(10, 100);  // too soon: not drawn
    now += milliseconds(900);
    // At 1000 ms, 50 done gives 50/s, and the 50 left take 1s.
    line.Update(50, 100);
    now += milliseconds(10);
    // At 1010 ms, only 10 ms after the last draw, and still drawn. 100/1.01 s is about 99.0,
    // rounded to 99/s.
    line.Update(100, 100);  // the last one is always drawn
    line.Clear();
    EXPECT_EQ(err.str(),
              "\r0/100 changes, 0/s, ? left\x1b[K"
              "\r50/100 changes, 50/s, 1s left\x1b[K"
              "\r100/100 changes, 99/s, 0s left\x1b[K"
              "\r\x1b[K");

    std::ostringstream quiet;
    ProgressLine off(quiet, false, clock);
    off.Update(1, 2);
    off.Clear();
    EXPECT_EQ(quiet.str(), "");
}

TEST(ProgressLine, TimeLeftInMinutesAndHours) {
    // 10 done in 10 s is 1/s, and the 990 left take 990 s, shown as 16m30s.
    EXPECT_EQ(ProgressLine::Text(10, 1000, 10), "10/1000 changes, 1/s, 16m30s left");
    EXPECT_EQ(ProgressLine::Text(1, 10000, 1), "1/10000 changes, 1/s, 2h46m left");
}

}  // namespace
}  // namespace plugin::commands::zonefile
