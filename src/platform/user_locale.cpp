/*
 * Reads the user's default locale name from Windows as UTF-8; every other build returns empty
 * text.
 */
#include "platform/user_locale.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/windows_text.h"
#endif

namespace platform {

std::string UserLocaleName() {
#ifdef _WIN32
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    const int n = ::GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
    if (n <= 1) return {};
    // The count includes the terminating null, so n - 1 drops it, and n <= 1 above covers both
    // failure and an empty name.
    return windows::Narrow(std::wstring_view(name, static_cast<std::size_t>(n - 1)));
#else
    return {};
#endif
}

}  // namespace platform
