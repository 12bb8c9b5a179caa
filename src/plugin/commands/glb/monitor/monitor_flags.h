#pragma once
// The options glb-monitor-create and glb-monitor-update share, defined once:
// on create --interval, --retries and --timeout are integers with defaults,
// on update every option is text with an empty default.
#include <cstdint>
#include <string>
#include <vector>

#include "cli/command.h"

namespace plugin::commands::glb::monitor {

std::string TypeUsage();
std::string MethodUsage();
std::string PathUsage();
std::string AllowInsecureUsage();
std::string ExpectedCodesUsage();
std::string ExpectedBodyUsage();
std::string PortUsage();
std::string HeadersCreateUsage();
std::string HeadersUpdateUsage();

struct MonitorFlags {
    std::string name, type, description, port, method, path, allowInsecure, expectedCodes, expectedBody;
    std::vector<std::string> headers;
    int64_t interval = 60, retries = 2, timeout = 5;  // create
    std::string intervalText, retriesText, timeoutText;  // update
};

// In listing order.
void AddMonitorFlags(cli::Command& cmd, MonitorFlags& flags, bool forUpdate);

}  // namespace plugin::commands::glb::monitor
