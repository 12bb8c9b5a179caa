#include "platform/local_time.h"

namespace platform {

long LocalTime(std::time_t moment, std::tm& local) {
#ifdef _WIN32
    local = {};
    ::localtime_s(&local, &moment);
    // The local fields read as UTC, less the moment itself, are the offset.
    std::tm as_utc = local;
    return static_cast<long>(::_mkgmtime(&as_utc) - moment);
#else
    local = {};
    ::localtime_r(&moment, &local);
    return local.tm_gmtoff;
#endif
}

}  // namespace platform
