/*
 * Admits requests against a sliding one-second window. Admit first drops recorded pass times a
 * second old or older, then either records the new time or returns the wait until the oldest
 * remaining pass leaves the window. Set empties the record, so a new limit starts from an empty
 * window.
 */
#include "sandbox/rate_limit.h"

#include <algorithm>

namespace sandbox {

RateLimiter::RateLimiter(Clock clock)
    : clock_(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })) {}

void RateLimiter::Set(std::int64_t per_second) {
    std::lock_guard<std::mutex> lock(mu_);
    per_second_ = per_second;
    passed_.clear();
}

std::int64_t RateLimiter::PerSecond() const {
    std::lock_guard<std::mutex> lock(mu_);
    return per_second_;
}

std::optional<std::int64_t> RateLimiter::Admit() {
    std::lock_guard<std::mutex> lock(mu_);
    if (per_second_ <= 0) return std::nullopt;
    const auto now = clock_();
    const auto window = std::chrono::seconds(1);
    while (!passed_.empty() && now - passed_.front() >= window) passed_.pop_front();
    if (static_cast<std::int64_t>(passed_.size()) < per_second_) {
        passed_.push_back(now);
        return std::nullopt;
    }
    const auto free_in = passed_.front() + window - now;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(free_in).count();
    // Rounds up to whole seconds, at least 1: with the oldest pass 200 ms ago, 800 ms remain and
    // (800 + 999) / 1000 = 1.
    return std::max<std::int64_t>(1, (ms + 999) / 1000);
}

}  // namespace sandbox
