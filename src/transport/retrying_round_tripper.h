#pragma once
// Sends a request again where that is safe and the failure is likely to
// pass: a busy service (429), a gateway or service that is briefly away
// (502, 503, 504), a refused or dropped connection. It wraps the transport
// that sends, so every service of a run gets the same rule, and each attempt
// goes through whatever it wraps (the trace among it).
//
//   auto budget = std::make_shared<RetryBudget>(RetryPolicy{}.total_wait);
//   RetryingRoundTripper http(inner, RetryPolicy{}, budget, SystemRetryPacer());
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "transport/http.h"

namespace transport {

struct RetryPolicy {
    int max_retries = 3;                                   // attempts after the first
    std::chrono::milliseconds retry_after_cap{20000};      // longest wait a Retry-After may ask
    std::chrono::milliseconds first_backoff{500};          // without Retry-After: the first ceiling,
    std::chrono::milliseconds backoff_cap{8000};           // doubling up to this one
    std::chrono::milliseconds total_wait{60000};           // all waits of a run together
};

// Time, sleep and chance for the waits; tests pass one that only records.
class RetryPacer {
public:
    virtual ~RetryPacer() = default;
    virtual std::chrono::system_clock::time_point Now() = 0;  // to read a Retry-After date
    virtual void Sleep(std::chrono::milliseconds wait) = 0;
    virtual double Random() = 0;  // uniform in [0, 1)
};

// Real time and sleep. A signal that ends the process (Ctrl-C) ends the
// sleep with it; the sleep holds nothing a user could lose.
std::shared_ptr<RetryPacer> SystemRetryPacer();

// The waiting a run may still do; one budget is shared by every retrying
// transport of the run. It counts the run's time spent waiting: waits that
// several threads of a parallel run make at the same time count once, so
// eight requests turned away together by a busy service cost one wait, not
// eight.
class RetryBudget {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    explicit RetryBudget(std::chrono::milliseconds total, Clock clock = nullptr);
    // Takes the part of a wait of `wait` from now that no wait taken before
    // already covers; false, taking nothing, when that part does not fit.
    bool Take(std::chrono::milliseconds wait);
    std::chrono::milliseconds Left() const;

private:
    Clock clock_;
    mutable std::mutex mu_;
    std::chrono::milliseconds left_;
    std::chrono::steady_clock::time_point covered_until_{};  // the end of the latest wait taken
};

// Whether one attempt's outcome allows sending `method` again: 429 and a
// refused connection for every method; 502, 503, 504 and a connection that
// failed before any byte of the answer for GET, HEAD, PUT and DELETE only,
// since a POST or PATCH may already have been carried out.
bool MayRetry(const std::string& method, const Result& result);

class RetryingRoundTripper final : public RoundTripper {
public:
    RetryingRoundTripper(std::shared_ptr<RoundTripper> inner, RetryPolicy policy, std::shared_ptr<RetryBudget> budget,
                         std::shared_ptr<RetryPacer> pacer);

    // The last attempt's outcome, unchanged, once it is not retryable, the
    // retries are used up or the next wait does not fit the budget.
    Result RoundTrip(const Request& request) override;
    // As the inner transport: waits and attempts of one request stay on its thread.
    bool ConcurrentRequests() const override { return inner_->ConcurrentRequests(); }

private:
    // Retry-After when the answer has a usable one, else full jitter over
    // the doubling ceiling of retry number `retry` (0 for the first).
    std::chrono::milliseconds WaitBefore(int retry, const Result& result);

    std::shared_ptr<RoundTripper> inner_;
    RetryPolicy policy_;
    std::shared_ptr<RetryBudget> budget_;
    std::shared_ptr<RetryPacer> pacer_;
};

}  // namespace transport
