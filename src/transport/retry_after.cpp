#include "transport/retry_after.h"

#include <array>
#include <cstring>

namespace transport {

namespace {

// A cursor over the text that each form's reader walks.
class Scan {
public:
    explicit Scan(const std::string& text) : text_(text) {}

    bool Literal(const char* expected) {
        const size_t n = std::strlen(expected);
        if (text_.compare(pos_, n, expected) != 0) return false;
        pos_ += n;
        return true;
    }
    // Exactly `digits` decimal digits; a leading blank stands for a zero
    // where `blank_ok` (asctime's day of the month).
    bool Number(int digits, int& out, bool blank_ok = false) {
        out = 0;
        for (int i = 0; i < digits; ++i) {
            if (pos_ >= text_.size()) return false;
            const char c = text_[pos_++];
            if (c == ' ' && blank_ok && i == 0) continue;
            if (c < '0' || c > '9') return false;
            out = out * 10 + (c - '0');
        }
        return true;
    }
    // A run of letters (a day name); at least `min` of them.
    bool Letters(size_t min) {
        const size_t start = pos_;
        while (pos_ < text_.size() && IsAsciiLetter(text_[pos_])) ++pos_;
        return pos_ - start >= min;
    }
    bool Month(int& out) {
        static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        for (size_t i = 0; i < kMonths.size(); ++i) {
            if (Literal(kMonths[i])) {
                out = static_cast<int>(i) + 1;
                return true;
            }
        }
        return false;
    }
    bool Time(int& hour, int& minute, int& second) {
        return Number(2, hour) && Literal(":") && Number(2, minute) && Literal(":") && Number(2, second);
    }
    bool AtEnd() const { return pos_ == text_.size(); }

private:
    static bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
    const std::string& text_;
    size_t pos_ = 0;
};

struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// "Sun, 06 Nov 1994 08:49:37 GMT"
bool ReadImfFixdate(const std::string& text, Fields& f) {
    Scan s(text);
    return s.Letters(3) && s.Literal(", ") && s.Number(2, f.day) && s.Literal(" ") && s.Month(f.month) &&
           s.Literal(" ") && s.Number(4, f.year) && s.Literal(" ") && s.Time(f.hour, f.minute, f.second) &&
           s.Literal(" GMT") && s.AtEnd();
}

// "Sunday, 06-Nov-94 08:49:37 GMT"; a two-digit year below 70 is this century's.
bool ReadRfc850(const std::string& text, Fields& f) {
    Scan s(text);
    if (!(s.Letters(6) && s.Literal(", ") && s.Number(2, f.day) && s.Literal("-") && s.Month(f.month) &&
          s.Literal("-") && s.Number(2, f.year) && s.Literal(" ") && s.Time(f.hour, f.minute, f.second) &&
          s.Literal(" GMT") && s.AtEnd())) {
        return false;
    }
    f.year += f.year < 70 ? 2000 : 1900;
    return true;
}

// "Sun Nov  6 08:49:37 1994"
bool ReadAsctime(const std::string& text, Fields& f) {
    Scan s(text);
    return s.Letters(3) && s.Literal(" ") && s.Month(f.month) && s.Literal(" ") && s.Number(2, f.day, true) &&
           s.Literal(" ") && s.Time(f.hour, f.minute, f.second) && s.Literal(" ") && s.Number(4, f.year) && s.AtEnd();
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
long long DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153LL * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::string TrimBlanks(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    return text.substr(b, e - b);
}

}  // namespace

std::optional<long long> ParseHttpDate(const std::string& text) {
    Fields f;
    if (!ReadImfFixdate(text, f) && !ReadRfc850(text, f) && !ReadAsctime(text, f)) return std::nullopt;
    // 60 seconds: a leap second, which the count of seconds folds into the next.
    if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > DaysInMonth(f.year, f.month) || f.hour > 23 ||
        f.minute > 59 || f.second > 60) {
        return std::nullopt;
    }
    return DaysFromCivil(f.year, f.month, f.day) * 86400 + f.hour * 3600LL + f.minute * 60LL + f.second;
}

std::optional<std::chrono::milliseconds> RetryAfterWait(const std::string& value,
                                                        std::chrono::system_clock::time_point now,
                                                        std::chrono::milliseconds cap) {
    const std::string text = TrimBlanks(value);
    if (text.empty()) return std::nullopt;
    bool digits = true;
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    if (digits) {
        // More than nine digits is beyond any cap; stop before it overflows.
        if (text.size() > 9) return cap;
        const std::chrono::milliseconds asked = std::chrono::seconds(std::stoll(text));
        return asked < cap ? asked : cap;
    }
    const std::optional<long long> at = ParseHttpDate(text);
    if (!at) return std::nullopt;
    const auto now_ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const long long left = *at * 1000 - now_ms;
    if (left <= 0) return std::nullopt;
    return left < cap.count() ? std::chrono::milliseconds(left) : cap;
}

}  // namespace transport
