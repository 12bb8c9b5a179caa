#include "platform/standard_descriptors.h"

#ifndef _WIN32

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "platform/files.h"
#include "platform/testsupport/in_child.h"

namespace {

bool IsNullDevice(int fd) {
    struct stat st, null;
    return ::fstat(fd, &st) == 0 && ::stat("/dev/null", &null) == 0 && S_ISCHR(st.st_mode) &&
           st.st_rdev == null.st_rdev;
}

// Whichever standard descriptors were closed, afterwards all three are open
// (the closed ones on the null device), the next file opened gets a higher
// one, and a closed standard input still reads as an error, not as empty.
TEST(StandardDescriptors, ClosedOnesAreHeldByTheNullDeviceAndAClosedInputStaysAnError) {
    for (const std::set<int>& closed : {std::set<int>{}, {0}, {1}, {2}, {0, 1, 2}}) {
        SCOPED_TRACE(closed.size());
        const int failed = platform::testsupport::InChild([&] {
            for (int fd : closed) ::close(fd);
            if (!closed.count(0)) {
                int p[2];
                if (::pipe(p) != 0 || ::dup2(p[0], 0) != 0) return 9;  // an open input that ends at once
                ::close(p[0]);
                ::close(p[1]);
            }
            platform::EnsureStandardDescriptors();
            for (int fd = 0; fd <= 2; ++fd) {
                if (::fcntl(fd, F_GETFD) == -1) return 1;
                if (closed.count(fd) && !IsNullDevice(fd)) return 2;
            }
            const int next = ::open("/dev/null", O_RDONLY);
            if (next <= 2) return 3;
            if (platform::StandardInputWasClosed() != (closed.count(0) == 1)) return 4;
            std::string content, error;
            const auto read = platform::ReadStandardInputAtMost(100, content, error);
            if (closed.count(0)) {
                if (read != platform::BoundedRead::kFailed || error != "read standard input: Bad file descriptor")
                    return 5;
            } else if (read != platform::BoundedRead::kOk || !content.empty()) {
                return 6;
            }
            return 0;
        });
        EXPECT_EQ(failed, 0);
    }
}

}  // namespace

#endif  // _WIN32
