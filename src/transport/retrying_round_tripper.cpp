/*
 * Decides whether an attempt may be sent again, and paces the retries. RoundTrip sends through the
 * wrapped transport and asks MayRetry about each outcome. For a retry it takes a wait from
 * WaitBefore: Retry-After when usable, else jittered doubling backoff. That wait is charged to the
 * shared RetryBudget, and only then does the pacer sleep. The budget guards its state with its own
 * mutex, because several transports and threads take from one budget.
 */
#include "transport/retrying_round_tripper.h"

#include <algorithm>
#include <random>
#include <thread>

#include "transport/retry_after.h"

namespace transport {

namespace {

class SystemPacer final : public RetryPacer {
public:
    std::chrono::system_clock::time_point Now() override { return std::chrono::system_clock::now(); }
    // The library's sleep resumes after a signal that is handled, so the
    // full wait is kept.
    void Sleep(std::chrono::milliseconds wait) override { std::this_thread::sleep_for(wait); }
    // Several threads may wait at once (a parallel apply): one draw at a time.
    double Random() override {
        std::lock_guard<std::mutex> lock(mu_);
        return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
    }

private:
    std::mutex mu_;
    std::mt19937_64 engine_{std::random_device{}()};
};

// This is an exact, case-sensitive match: any other method, lowercase spellings included, counts
// as possibly already carried out.
bool Idempotent(const std::string& method) {
    return method == "GET" || method == "HEAD" || method == "PUT" || method == "DELETE";
}

}  // namespace

std::shared_ptr<RetryPacer> SystemRetryPacer() { return std::make_shared<SystemPacer>(); }

RetryBudget::RetryBudget(std::chrono::milliseconds total, Clock clock)
    : clock_(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })), left_(total) {}

// Charges only the stretch of [now, now + wait] beyond covered_until_. With a 10 s budget, two 3 s
// waits taken at 0 cost 3 s together, since the second adds nothing. A 4 s wait taken at 1 s ends
// at 5 s and adds 2 s.
bool RetryBudget::Take(std::chrono::milliseconds wait) {
    std::lock_guard<std::mutex> lock(mu_);
    const auto now = clock_();
    const auto end = now + wait;
    const auto from = std::max(now, covered_until_);
    const auto added = end > from ? std::chrono::duration_cast<std::chrono::milliseconds>(end - from)
                                  : std::chrono::milliseconds(0);
    // A refusal changes nothing, so a smaller wait may still fit later.
    if (added > left_) return false;
    left_ -= added;
    // max keeps the covered end from moving back when a shorter wait falls inside an earlier one.
    covered_until_ = std::max(covered_until_, end);
    return true;
}

std::chrono::milliseconds RetryBudget::Left() const {
    std::lock_guard<std::mutex> lock(mu_);
    return left_;
}

bool MayRetry(const std::string& method, const Result& result) {
    if (result.ok()) {
        const int status = result.response->status_code;
        if (status == 429) return true;
        return (status == 502 || status == 503 || status == 504) && Idempotent(method);
    }
    switch (result.error.failed_at) {
        case FailedAt::kRefused: return true;
        case FailedAt::kBeforeAnswer: return Idempotent(method);
        case FailedAt::kUnknown:
        case FailedAt::kConnecting:
        case FailedAt::kDuringAnswer: return false;
    }
    // Reached only for a failed_at value outside the listed ones.
    return false;
}

RetryingRoundTripper::RetryingRoundTripper(std::shared_ptr<RoundTripper> inner, RetryPolicy policy,
                                           std::shared_ptr<RetryBudget> budget, std::shared_ptr<RetryPacer> pacer)
    : inner_(std::move(inner)), policy_(policy), budget_(std::move(budget)), pacer_(std::move(pacer)) {}

std::chrono::milliseconds RetryingRoundTripper::WaitBefore(int retry, const Result& result) {
    if (result.ok()) {
        const std::string asked = result.response->Header("Retry-After");
        // Retry-After is read only from an answer; an empty or unusable value falls through to the
        // backoff.
        if (!asked.empty()) {
            if (auto wait = RetryAfterWait(asked, pacer_->Now(), policy_.retry_after_cap)) return *wait;
        }
    }
    // Doubling stops at the cap long before the shift could overflow.
    std::chrono::milliseconds ceiling = policy_.first_backoff;
    for (int i = 0; i < retry && ceiling < policy_.backoff_cap; ++i) ceiling *= 2;
    // min trims the last doubling: with a 500 ms start and a 6000 ms cap, retry 4 doubles to 8000
    // and is cut to 6000.
    ceiling = std::min(ceiling, policy_.backoff_cap);
    // The clamp bounds the share for any pacer value, and a share of 1.0 gives the whole ceiling.
    const double share = std::clamp(pacer_->Random(), 0.0, 1.0);
    return std::chrono::milliseconds(static_cast<long long>(share * static_cast<double>(ceiling.count())));
}

Result RetryingRoundTripper::RoundTrip(const Request& request) {
    // retry counts the retries already made, so at most max_retries + 1 attempts go out, and
    // WaitBefore gets 0 before the first retry.
    for (int retry = 0;; ++retry) {
        Result result = inner_->RoundTrip(request);
        if (retry >= policy_.max_retries || !MayRetry(request.method, result)) return result;
        const std::chrono::milliseconds wait = WaitBefore(retry, result);
        // A budget refusal returns the current outcome without sleeping; a zero wait is still
        // taken but not slept.
        if (!budget_->Take(wait)) return result;
        if (wait.count() > 0) pacer_->Sleep(wait);
    }
}

}  // namespace transport
