#pragma once
// The user's locale as the operating system keeps it outside the
// environment: on Windows the user locale's name ("de-DE"); empty on POSIX,
// where the environment's LC_ALL, LC_MESSAGES and LANG say it.
#include <string>

namespace platform {

std::string UserLocaleName();

}  // namespace platform
