#pragma once
// Runs a check that changes the process itself (its descriptors, limits or
// flags) in a forked child, so the test process stays as it was.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace platform::testsupport {

// The child's exit status: what `check` returns (0 for success, else a
// number saying which part failed), or -1 when it did not exit normally.
inline int InChild(const std::function<int()>& check) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(check());
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace platform::testsupport
