// The floor for the start-up benchmark: a bare C++ hello-world.
#include <cstdio>

int main() {
    std::fputs("hello\n", stdout);
    return 0;
}
