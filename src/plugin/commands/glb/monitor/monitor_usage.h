#pragma once
// Option texts shared by glb-monitor-create and glb-monitor-update.
#include <string>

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

}  // namespace plugin::commands::glb::monitor
