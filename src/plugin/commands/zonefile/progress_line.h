#pragma once
// One line on a terminal showing how far a long run of changes is: done and
// total, the rate, and the time left; redrawn a few times a second at most.
#include <chrono>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

namespace plugin::commands::zonefile {

class ProgressLine {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Draws nothing when not `enabled` (standard error is not a terminal).
    ProgressLine(std::ostream& err, bool enabled, Clock clock = std::chrono::steady_clock::now);

    void Update(size_t done, size_t total);
    // Removes the line, so what follows starts on a clean one.
    void Clear();

    // "12/200 changes, 85/s, 2s left"
    static std::string Text(size_t done, size_t total, double seconds);

private:
    std::ostream& err_;
    bool enabled_;
    Clock clock_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point last_{};
    bool drawn_ = false;
};

}  // namespace plugin::commands::zonefile
