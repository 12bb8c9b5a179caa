#pragma once
// Runs a command line through the shell for the tests against the standard
// zone-file tools: its exit status and what it wrote to both streams.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace zonefile::testsupport {

struct Ran {
    int status = -1;
    std::string output;
};

inline Ran Shell(const std::string& command) {
    Ran r;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (p == nullptr) return r;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    const int status = ::pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace zonefile::testsupport
