#pragma once
// An instant read from the forms the services write and written back in one
// form: UTC, three fraction digits, "Z" (2020-05-01T10:00:00.000Z).
#include <cstdint>
#include <string>

#include "common/error.h"

namespace core {

class DateTime {
public:
    DateTime() = default;
    DateTime(int64_t unixSeconds, int32_t nanos) : seconds_(unixSeconds), nanos_(nanos) {}

    // Accepts RFC 3339 (any fraction, Z or ±hh:mm) and also: a zone written
    // ±hhmm or ±hh; no seconds ("2020-05-01T10:00Z"); and "date time" with a
    // blank, seconds and no zone, read as UTC.
    static common::Result<DateTime> Parse(const std::string& text);

    std::string String() const;

    int64_t UnixSeconds() const { return seconds_; }
    int32_t Nanos() const { return nanos_; }
    bool operator==(const DateTime&) const = default;

private:
    int64_t seconds_ = 0;
    int32_t nanos_ = 0;
};

}  // namespace core
