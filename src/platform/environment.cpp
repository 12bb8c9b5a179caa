/*
 * Implements the environment readers: FirstNonEmpty on top of any Get, the process environment
 * read at each call (the wide API on Windows, getenv elsewhere), and the map used by tests.
 * ProcessEnv hands out one shared instance.
 */
#include "platform/environment.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>

#include "platform/windows_text.h"
#endif

namespace platform {

// Unset and empty are treated alike: {A="", B="x"} gives "x", and names with no value give empty
// text.
std::string Environment::FirstNonEmpty(std::initializer_list<const char*> names) const {
    for (const char* name : names) {
        std::string value = Get(name);
        if (!value.empty()) return value;
    }
    return {};
}

#ifdef _WIN32

// The wide environment: the C library's narrow copy holds the system's code
// page, which cannot carry every character of a path.
std::optional<std::string> ProcessEnvironment::Lookup(const std::string& name) const {
    std::wstring wide_name;
    // A name that cannot be converted to UTF-16 is reported as unset.
    if (!windows::Wide(name, wide_name)) return std::nullopt;
    std::wstring value(256, L'\0');
    for (;;) {
        ::SetLastError(ERROR_SUCCESS);
        // Returns the characters copied, without the terminator, when the value fits; when it does
        // not, returns the size needed including the terminator.
        const DWORD n = ::GetEnvironmentVariableW(wide_name.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (n == 0) {
            // Zero with any other error means the variable is set but empty, or the read failed,
            // and either gives empty text.
            if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::string();
        }
        // A 300-character value first returns 301; the buffer grows to 301, and the second call
        // returns 300, which fits.
        if (n < value.size()) {
            value.resize(n);
            return windows::Narrow(value);
        }
        // Loops, so a value that grew between two calls gets another round.
        value.resize(n);
    }
}

std::string ProcessEnvironment::Get(const std::string& name) const { return Lookup(name).value_or(std::string()); }

#else

std::string ProcessEnvironment::Get(const std::string& name) const {
    const char* value = std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

std::optional<std::string> ProcessEnvironment::Lookup(const std::string& name) const {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

#endif

std::string MapEnvironment::Get(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

std::optional<std::string> MapEnvironment::Lookup(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

const Environment& ProcessEnv() {
    // A function-local static: built once on first use, with initialisation that C++11 makes
    // thread-safe.
    static const ProcessEnvironment env;
    return env;
}

}  // namespace platform
