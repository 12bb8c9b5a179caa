#pragma once
// The statuses a run that succeeded may end with. A failure is always 1
// (and Ctrl-C 130), so a script can tell "nothing to do" from "changed"
// without reading the output, and never mistakes an error for either.
#include <cstddef>

namespace plugin::command {

inline constexpr int kExitSuccess = 0;
// --detailed-exitcode: the run succeeded and the target differed from what
// was asked for (changes planned by a dry run, or made).
inline constexpr int kExitChanges = 2;

// The status of a run that succeeded: with `detailed` (--detailed-exitcode)
// kExitChanges when there were `changes`, else kExitSuccess.
constexpr int DetailedExitStatus(bool detailed, size_t changes) {
    return detailed && changes > 0 ? kExitChanges : kExitSuccess;
}

}  // namespace plugin::command
