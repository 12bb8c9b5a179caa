#include "platform/arguments.h"

#include <cwchar>

#include "platform/utf16.h"

namespace platform {

std::vector<std::string> ArgumentsAfterProgram(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

#ifdef _WIN32
std::vector<std::string> ArgumentsAfterProgram(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::u16string_view wide(reinterpret_cast<const char16_t*>(argv[i]), std::wcslen(argv[i]));
        args.push_back(Utf16ToUtf8(wide));
    }
    return args;
}
#endif

}  // namespace platform
