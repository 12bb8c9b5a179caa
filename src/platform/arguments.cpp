/*
 * Turns the process's argc/argv into the list of arguments after the program name. On Windows, the
 * wide overload converts each UTF-16 argument into UTF-8 text.
 */
#include "platform/arguments.h"

#include "platform/windows_text.h"

namespace platform {

std::vector<std::string> ArgumentsAfterProgram(int argc, char** argv) {
    // With argc 0 the range runs from argv to argv, so the result is empty rather than starting
    // past the end.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

#ifdef _WIN32
std::vector<std::string> ArgumentsAfterProgram(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.push_back(windows::Narrow(argv[i]));
    }
    return args;
}
#endif

}  // namespace platform
