#pragma once
// Home directory and path joining: the only place where Windows and POSIX
// differ in how a user's files are found.
#include <string>

#include "platform/environment.h"

namespace platform {

// The platform's path separator.
char PathSeparator();

// Joins parts with the platform's separator, without doubling separators.
std::string JoinPath(const std::string& a, const std::string& b);

// The user's home directory: TARVELCLOUD_HOME, SKYVANE_HOME, then
// HOMEDRIVE+HOMEPATH, then USERPROFILE; on POSIX, HOME when those are unset.
std::string UserHomeDir(const Environment& env);

}  // namespace platform
