/*
 * Finds the home folder from the Environment passed in, not the process's, so tests can supply
 * their own.
 */
#include "platform/paths.h"

namespace platform {

char PathSeparator() {
#ifdef _WIN32
    return '\\';
#else
    return '/';
#endif
}

std::string JoinPath(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const char sep = PathSeparator();
    // '/' counts as a separator on both platforms, so ("a/", "/b") gives "a/b".
    bool a_ends = a.back() == sep || a.back() == '/';
    bool b_starts = b.front() == sep || b.front() == '/';
    if (a_ends && b_starts) return a + b.substr(1);
    if (a_ends || b_starts) return a + b;
    return a + sep + b;
}

std::string UserHomeDir(const Environment& env) {
    std::string home = env.FirstNonEmpty({"TARVELCLOUD_HOME", "SKYVANE_HOME"});
    if (!home.empty()) return home;
    // A drive or path alone is returned as it is.
    home = env.Get("HOMEDRIVE") + env.Get("HOMEPATH");
    if (!home.empty()) return home;
    home = env.Get("USERPROFILE");
    if (!home.empty()) return home;
#ifndef _WIN32
    home = env.Get("HOME");
#endif
    return home;
}

}  // namespace platform
