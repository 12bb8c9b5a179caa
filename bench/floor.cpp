// The floor for start-up benchmarks: a process that loads the same shared
// libraries as the tool and does nothing else.
#include <cstdio>

int main() {
    std::fputs("hello\n", stdout);
    return 0;
}
