#pragma once
// A limit on API requests per second that tests and benchmarks switch on:
// beyond it a request is answered 429 with Retry-After, as a busy service
// would. Requests turned away do not count.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace sandbox {

class RateLimiter {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    explicit RateLimiter(Clock clock = nullptr);

    // Requests allowed in any one second; 0 switches the limit off.
    void Set(std::int64_t per_second);
    std::int64_t PerSecond() const;

    // Nothing when the request may pass (it is counted); else the whole
    // seconds, at least 1, until the oldest counted request leaves the window.
    std::optional<std::int64_t> Admit();

private:
    Clock clock_;
    mutable std::mutex mu_;
    std::int64_t per_second_ = 0;
    std::deque<std::chrono::steady_clock::time_point> passed_;  // within the last second
};

}  // namespace sandbox
