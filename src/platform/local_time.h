#pragma once
// The local time of a moment and the zone's offset from UTC then.
#include <ctime>

namespace platform {

// `local` gets the broken-down local time; returns the offset in seconds
// east of UTC (negative west of it).
long LocalTime(std::time_t moment, std::tm& local);

}  // namespace platform
