/*
 * Parses date-time texts into seconds since 1970-01-01 UTC plus nanoseconds, and prints them back
 * in UTC with milliseconds. Parse reads the text in one pass with a Scanner: the date, a T, t or
 * space separator, hours and minutes, optional seconds and fraction, then a zone. The zone is
 * required after T or t and forbidden after a space. Range checks run once the whole text is read.
 * The calendar conversions count days in 400-year eras, so negative years work too.
 */
#include "core/date_time.h"

#include <cctype>
#include <cstdio>

namespace core {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March so the leap day falls at a year's end. E.g. 1970-01-01: y=1969,
    // era 4, yoe 369, doy 306, doe 135080, and 4*146097+135080-719468 = 0.
    y -= m <= 2;
    // Gives floor division for negative years, since C++ division truncates toward zero.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil: it finds the era, then the year within it, then the day of year,
// month and day.
void CivilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = yoe + era * 400 + (m <= 2);
}

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Expects m in 1..12; Parse checks the month range before calling.
int DaysInMonth(int64_t y, int64_t m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Holds a reference, so the text must outlive the Scanner. A failed Char or CharIn leaves the
// position unchanged, but Digits may already have consumed some digits.
class Scanner {
public:
    explicit Scanner(const std::string& s) : s_(s) {}
    bool Digits(int count, int64_t& out) {
        out = 0;
        for (int i = 0; i < count; ++i) {
            if (pos_ >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[pos_]))) return false;
            out = out * 10 + (s_[pos_++] - '0');
        }
        return true;
    }
    bool Char(char c) {
        if (pos_ < s_.size() && s_[pos_] == c) { ++pos_; return true; }
        return false;
    }
    bool CharIn(const char* set, char& got) {
        if (pos_ < s_.size()) {
            for (const char* p = set; *p; ++p) {
                if (s_[pos_] == *p) { got = s_[pos_++]; return true; }
            }
        }
        return false;
    }
    bool AtDigit() const { return pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])); }
    bool AtEnd() const { return pos_ == s_.size(); }

private:
    const std::string& s_;
    size_t pos_ = 0;
};

common::Error Bad(const std::string& text) {
    return common::Error("parsing time \"" + text + "\": not a date-time in a known form");
}

}  // namespace

common::Result<DateTime> DateTime::Parse(const std::string& text) {
    Scanner sc(text);
    // second starts at 0, so "10:00" counts as 10:00:00.
    int64_t year, month, day, hour, minute, second = 0;
    if (!sc.Digits(4, year) || !sc.Char('-') || !sc.Digits(2, month) || !sc.Char('-') || !sc.Digits(2, day)) {
        return Bad(text);
    }
    char sep = 0;
    if (!sc.CharIn("Tt ", sep)) return Bad(text);
    if (!sc.Digits(2, hour) || !sc.Char(':') || !sc.Digits(2, minute)) return Bad(text);
    bool hasSeconds = false;
    int64_t nanos = 0;
    if (sc.Char(':')) {
        if (!sc.Digits(2, second)) return Bad(text);
        hasSeconds = true;
        if (sc.Char('.')) {
            if (!sc.AtDigit()) return Bad(text);
            int digits = 0;
            int64_t d;
            // Digits past the ninth are read but dropped, so the fraction is truncated; fewer
            // digits are scaled up, so ".5" becomes 500000000.
            while (sc.AtDigit()) {
                sc.Digits(1, d);
                if (digits < 9) nanos = nanos * 10 + d;
                ++digits;
            }
            for (int i = digits; i < 9; ++i) nanos *= 10;
        }
    }
    int64_t offset = 0;  // seconds east of UTC
    if (sep == ' ') {
        // "2020-05-01 10:00:00": seconds, no zone, UTC.
        if (!hasSeconds || !sc.AtEnd()) return Bad(text);
    } else {
        char sign = 0;
        if (sc.CharIn("Zz", sign)) {
        } else if (sc.CharIn("+-", sign)) {
            // om stays 0 when absent, so "+05" is five hours, and "+0530" and "+05:30" read the
            // same.
            int64_t oh, om = 0;
            if (!sc.Digits(2, oh)) return Bad(text);
            if (sc.Char(':')) {
                if (!sc.Digits(2, om)) return Bad(text);
            } else if (sc.AtDigit()) {
                if (!sc.Digits(2, om)) return Bad(text);
            }
            if (oh > 23 || om > 59) return Bad(text);
            offset = (oh * 3600 + om * 60) * (sign == '-' ? -1 : 1);
        } else {
            return Bad(text);
        }
        if (!sc.AtEnd()) return Bad(text);
    }
    // Checked after parsing so the last day depends on the year: 2021-02-29 fails, 2020-02-29
    // passes. A second of 60 is accepted and rolls into the next minute.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 60) {
        return Bad(text);
    }
    // The offset is subtracted: 10:00+02:00 becomes 08:00 UTC.
    int64_t secs = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offset;
    return DateTime(secs, static_cast<int32_t>(nanos));
}

std::string DateTime::String() const {
    // Floor split for times before 1970: -1 s gives days -1 and rem 86399, i.e.
    // 1969-12-31T23:59:59.
    int64_t days = seconds_ / 86400, rem = seconds_ % 86400;
    if (rem < 0) { rem += 86400; --days; }
    int64_t y, m, d;
    CivilFromDays(days, y, m, d);
    char buf[64];
    // Milliseconds are truncated from nanoseconds, and the output always ends in Z.
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%03dZ", static_cast<long long>(y),
                  static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(rem / 3600),
                  static_cast<long long>(rem / 60 % 60), static_cast<long long>(rem % 60), nanos_ / 1000000);
    return buf;
}

}  // namespace core
