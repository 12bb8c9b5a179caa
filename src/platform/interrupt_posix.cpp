/*
 * Catches SIGINT with a handler that only sets a process-wide atomic flag, keeping the earlier
 * action in a global for the destructor to restore. EndAsInterrupted flushes output, then dies by
 * SIGINT's default action so the parent sees an interrupt.
 */
#include "platform/interrupt.h"

#ifndef _WIN32

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

std::atomic<bool> g_caught{false};
struct sigaction g_previous {};

void OnInterrupt(int) { g_caught.store(true); }

}  // namespace

InterruptCatcher::InterruptCatcher() {
    g_caught.store(false);
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    // SA_RESTART resumes system calls that Ctrl-C interrupts instead of failing them with EINTR.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &g_previous);
}

InterruptCatcher::~InterruptCatcher() { ::sigaction(SIGINT, &g_previous, nullptr); }

bool InterruptCatcher::Caught() const { return g_caught.load(); }

void EndAsInterrupted() {
    // Death by signal skips stdio's flush, so buffers are written first.
    std::fflush(nullptr);
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(SIGINT);
    std::_Exit(130);  // only if the signal could not end the process
}

}  // namespace platform

#endif  // _WIN32
