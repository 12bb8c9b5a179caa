/*
 * Checks DisableCoreDumps in a child process, because its changes affect the whole process and a
 * hard limit lowered to zero cannot be raised back without privileges. Each case first makes the
 * child able to dump, then compares the limits and the dumpable flag after the call.
 */
#include "platform/core_dumps.h"

#ifndef _WIN32

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>

#include "platform/testsupport/in_child.h"

namespace {

TEST(CoreDumps, OffUnlessTheUserAsksForThem) {
    struct rlimit allowed;
    ::getrlimit(RLIMIT_CORE, &allowed);
    // Without a hard limit above zero, the child could not start out able to write a core file, so
    // the check would prove nothing.
    if (allowed.rlim_max == 0) GTEST_SKIP() << "core files are off for this test already";
    struct Case {
        platform::MapEnvironment env;
        bool dumps;
    };
    for (const Case& c : {Case{{}, false}, Case{{{"PELNAR_CORE_DUMPS", "0"}}, false},
                          Case{{{"PELNAR_CORE_DUMPS", "1"}}, true}}) {
        SCOPED_TRACE(c.env.Get("PELNAR_CORE_DUMPS"));
        const int failed = platform::testsupport::InChild([&] {
            // Start from a process that would write a core file.
            struct rlimit limit;
            ::getrlimit(RLIMIT_CORE, &limit);
            limit.rlim_cur = limit.rlim_max;
            // Status 9 marks a failed set-up, distinct from the check results 1 and 2.
            if (::setrlimit(RLIMIT_CORE, &limit) != 0) return 9;
            ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);

            platform::DisableCoreDumps(c.env);
            struct rlimit after;
            ::getrlimit(RLIMIT_CORE, &after);
            const bool dumpable = ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 1;
            // 1 means an opted-in process lost its limit or its dumpability; 2 means dumps were
            // not fully off.
            if (c.dumps) return after.rlim_cur == limit.rlim_cur && dumpable ? 0 : 1;
            return after.rlim_cur == 0 && after.rlim_max == 0 && !dumpable ? 0 : 2;
        });
        EXPECT_EQ(failed, 0);
    }
}

}  // namespace

#endif  // _WIN32
