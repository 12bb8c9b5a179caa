#pragma once
// The process's arguments after the program's name, as UTF-8 texts. On
// Windows the entry point takes the command line in UTF-16 (wmain), so any
// character reaches the commands intact whatever the system's code page.
#include <string>
#include <vector>

namespace platform {

std::vector<std::string> ArgumentsAfterProgram(int argc, char** argv);
#ifdef _WIN32
std::vector<std::string> ArgumentsAfterProgram(int argc, wchar_t** argv);
#endif

}  // namespace platform
