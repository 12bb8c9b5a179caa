/*
 * Drives RetryingRoundTripper over a fake transport with queued answers and a pacer that records
 * waits instead of sleeping. Recorded waits advance slept_, and the fixture's budget reads slept_
 * as its clock. Budget time therefore moves only by the waits taken, each one starting where the
 * last ended. MayRetry's table and RetryBudget's overlap counting are also tested directly.
 */
#include "transport/retrying_round_tripper.h"

#include <gtest/gtest.h>

#include "transport/fake_round_tripper.h"

namespace transport {
namespace {

using std::chrono::milliseconds;

// Records the waits instead of sleeping, adding them to `slept`; chance is fixed.
class RecordingPacer final : public RetryPacer {
public:
    explicit RecordingPacer(milliseconds* slept, double random = 0.5) : random_(random), slept_(slept) {}
    // now stays fixed, so Retry-After dates are measured against a constant instant.
    std::chrono::system_clock::time_point Now() override { return now; }
    void Sleep(milliseconds wait) override {
        waits.push_back(wait);
        *slept_ += wait;
    }
    // The share is fixed: 0.5 halves each backoff ceiling, and 1.0 returns it whole.
    double Random() override { return random_; }

    std::chrono::system_clock::time_point now{std::chrono::seconds(1772366400)};  // Sun, 01 Mar 2026 12:00:00 GMT
    std::vector<milliseconds> waits;

private:
    double random_;
    milliseconds* slept_;
};

class RetryingTest : public ::testing::Test {
protected:
    // A transport over the fake with the default policy unless one is given.
    std::unique_ptr<RetryingRoundTripper> Retrying(RetryPolicy policy = {}) {
        return std::make_unique<RetryingRoundTripper>(fake_, policy, budget_, pacer_);
    }
    static Route Things(const char* method) { return {method, "/v1/things"}; }
    Request Call(const std::string& method) {
        Request r;
        r.method = method;
        r.url = "https://api.example/v1/things";
        return r;
    }

    // The budget's clock moves only by the waits slept.
    std::shared_ptr<RetryBudget> Budget(milliseconds total) {
        // The clock reads slept_ through this at each call, so it follows every later sleep.
        return std::make_shared<RetryBudget>(total, [this] { return std::chrono::steady_clock::time_point(slept_); });
    }

    // Declared before budget_ and pacer_, which are built from it during member initialisation.
    milliseconds slept_{0};
    std::shared_ptr<FakeRoundTripper> fake_ = std::make_shared<FakeRoundTripper>();
    std::shared_ptr<RetryBudget> budget_ = Budget(RetryPolicy{}.total_wait);
    std::shared_ptr<RecordingPacer> pacer_ = std::make_shared<RecordingPacer>(&slept_);
};

// Each outcome is checked against every idempotent and every non-idempotent method; 500 and 501
// stay unretried for all of them.
TEST(MayRetry, OnlyWhatIsSafeToSendAgain) {
    auto answer = [](int status) {
        Response r;
        r.status_code = status;
        return Result::Of(r);
    };
    auto failure = [](FailedAt at) { return Result::Fail(TransportError{"broken", false, at}); };
    const std::vector<std::string> idempotent = {"GET", "HEAD", "PUT", "DELETE"};
    const std::vector<std::string> not_idempotent = {"POST", "PATCH"};
    struct Case {
        const char* what;
        Result outcome;
        bool idempotent, other;
    } cases[] = {
        {"429", answer(429), true, true},
        {"refused", failure(FailedAt::kRefused), true, true},
        {"502", answer(502), true, false},
        {"503", answer(503), true, false},
        {"504", answer(504), true, false},
        {"dropped before the answer", failure(FailedAt::kBeforeAnswer), true, false},
        {"200", answer(200), false, false},
        {"404", answer(404), false, false},
        {"500", answer(500), false, false},
        {"501", answer(501), false, false},
        {"dropped during the answer", failure(FailedAt::kDuringAnswer), false, false},
        {"TLS or name failure", failure(FailedAt::kConnecting), false, false},
        {"unknown failure", failure(FailedAt::kUnknown), false, false},
    };
    for (const auto& c : cases) {
        for (const auto& m : idempotent) EXPECT_EQ(MayRetry(m, c.outcome), c.idempotent) << m << " " << c.what;
        for (const auto& m : not_idempotent) EXPECT_EQ(MayRetry(m, c.outcome), c.other) << m << " " << c.what;
    }
}

// Traced with share 0.5: Retry-After 2 gives 2000. Retry 1 has no header, so its ceiling is 1000
// and it waits 500. The unusable header at retry 2 gives ceiling 2000 and a wait of 1000. The
// reset at retry 3 gives ceiling 4000 and a wait of 2000. The waits run one after another and
// total 5500 ms, all charged.
TEST_F(RetryingTest, WaitsAsRetryAfterSaysElseWithJitteredBackoffUntilItSucceeds) {
    fake_->Push(Things("GET"), 429, "busy", {{"Retry-After", "2"}});
    fake_->Push(Things("GET"), 429, "busy");
    fake_->Push(Things("GET"), 503, "away", {{"Retry-After", "garbage"}});
    fake_->PushFailure(Things("GET"), "Recv failure: Connection reset by peer", FailedAt::kBeforeAnswer);
    fake_->PushJson(Things("GET"), 200, "{}");
    RetryPolicy policy;
    // The fifth answer needs four retries; the default of three would stop at the reset.
    policy.max_retries = 4;
    Result r = Retrying(policy)->RoundTrip(Call("GET"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.response->status_code, 200);
    EXPECT_EQ(fake_->requests.size(), 5u);
    // Half of each ceiling (0.5 s doubling) where Retry-After is absent or unusable.
    EXPECT_EQ(pacer_->waits, (std::vector<milliseconds>{milliseconds(2000), milliseconds(500), milliseconds(1000),
                                                        milliseconds(2000)}));
    EXPECT_EQ(budget_->Left(), milliseconds(60000 - 5500));
}

TEST_F(RetryingTest, TheLastAttemptsOutcomeIsReturnedUnchangedWhenRetriesRunOut) {
    for (int i = 0; i < 4; ++i) fake_->Push(Things("DELETE"), 503, "down " + std::to_string(i), {{"Retry-After", "0"}});
    Result r = Retrying()->RoundTrip(Call("DELETE"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.response->status_code, 503);
    EXPECT_EQ(r.response->body, "down 3");
    EXPECT_EQ(fake_->requests.size(), 4u);  // three retries
    EXPECT_TRUE(pacer_->waits.empty());  // Retry-After: 0 asks for no sleep at all

    fake_->PushFailure(Things("GET"), "Failed to connect to api.example port 443: Connection refused", FailedAt::kRefused);
    RetryPolicy off;
    // With no retries allowed, even a refused connection, retryable for every method, comes back
    // at once.
    off.max_retries = 0;
    r = Retrying(off)->RoundTrip(Call("GET"));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.message, "Failed to connect to api.example port 443: Connection refused");
    EXPECT_EQ(fake_->requests.size(), 5u);
}

TEST_F(RetryingTest, APostIsNeverSentAgainOnceItMayHaveBeenCarriedOut) {
    fake_->Push(Things("POST"), 503, "away", {{"Retry-After", "0"}});
    Result r = Retrying()->RoundTrip(Call("POST"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.response->status_code, 503);
    // A reset before the answer is not retried for a POST either.
    fake_->PushFailure(Things("POST"), "Recv failure: Connection reset by peer", FailedAt::kBeforeAnswer);
    EXPECT_FALSE(Retrying()->RoundTrip(Call("POST")).ok());
    EXPECT_EQ(fake_->requests.size(), 2u);
    EXPECT_TRUE(pacer_->waits.empty());

    // Nothing was done: a 429 and a refused connection are sent again.
    fake_->Push(Things("POST"), 429, "busy", {{"Retry-After", "1"}});
    // A refusal has no answer, so its wait is backoff: retry 1, ceiling 1000, share 0.5, giving
    // 500 ms.
    fake_->PushFailure(Things("POST"), "Failed to connect", FailedAt::kRefused);
    fake_->PushJson(Things("POST"), 201, "{}");
    r = Retrying()->RoundTrip(Call("POST"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.response->status_code, 201);
    // Two single attempts, plus three for the 429, the refusal and the 201.
    EXPECT_EQ(fake_->requests.size(), 5u);
}

TEST_F(RetryingTest, BackoffDoublesToItsCapAndRetryAfterIsCapped) {
    // Replaced before Retrying() reads pacer_, so the transport gets this pacer with share 1.0.
    pacer_ = std::make_shared<RecordingPacer>(&slept_, 1.0);
    for (int i = 0; i < 7; ++i) fake_->Push(Things("GET"), 429, "busy");
    RetryPolicy policy;
    policy.max_retries = 6;
    policy.total_wait = milliseconds(1000000);
    // A budget of this size never refuses the waits below.
    budget_ = Budget(policy.total_wait);
    (void)Retrying(policy)->RoundTrip(Call("GET"));
    // Share 1.0 gives whole ceilings: 500 doubles each retry until the 8000 cap, which holds for
    // retries 4 and 5.
    EXPECT_EQ(pacer_->waits, (std::vector<milliseconds>{milliseconds(500), milliseconds(1000), milliseconds(2000),
                                                        milliseconds(4000), milliseconds(8000), milliseconds(8000)}));

    pacer_->waits.clear();
    fake_->Push(Things("GET"), 429, "busy", {{"Retry-After", "3600"}});
    fake_->Push(Things("GET"), 429, "busy", {{"Retry-After", "Sun, 01 Mar 2026 12:00:04 GMT"}});
    fake_->Push(Things("GET"), 429, "busy", {{"Retry-After", "Sun, 01 Mar 2026 11:00:00 GMT"}});  // past: as if absent
    fake_->PushJson(Things("GET"), 200, "{}");
    (void)Retrying(policy)->RoundTrip(Call("GET"));
    // 3600 s is cut to the 20 s cap, and the date four seconds past the pacer's now gives 4000.
    // The past date falls back to backoff for retry 2: ceiling 2000 at share 1.0.
    EXPECT_EQ(pacer_->waits, (std::vector<milliseconds>{milliseconds(20000), milliseconds(4000), milliseconds(2000)}));
}

TEST_F(RetryingTest, ARunWaitsAtMostItsBudgetAcrossEveryTransport) {
    // Three waits of 20 s use the whole minute; the other transport of the
    // run (the token refresh's, say) then gets no retry at all.
    for (int i = 0; i < 4; ++i) fake_->Push(Things("GET"), 429, "busy", {{"Retry-After", "20"}});
    // Both transports take from the same budget_.
    auto services = Retrying();
    auto refresh = Retrying();
    Result r = services->RoundTrip(Call("GET"));
    EXPECT_EQ(r.response->status_code, 429);
    // Each Take of 20000 begins where the previous sleep ended, so all three count in full: 60000
    // - 3 × 20000 = 0.
    EXPECT_EQ(budget_->Left(), milliseconds(0));
    fake_->Push(Things("POST"), 429, "busy", {{"Retry-After", "1"}});
    // With nothing left, the 1000 ms wait does not fit, so the first 429 comes back and only one
    // request is added.
    r = refresh->RoundTrip(Call("POST"));
    EXPECT_EQ(r.response->status_code, 429);
    EXPECT_EQ(fake_->requests.size(), 5u);
    // A wait of nothing still fits.
    fake_->Push(Things("GET"), 429, "busy", {{"Retry-After", "0"}});
    fake_->PushJson(Things("GET"), 200, "{}");
    // Take(0) adds nothing, so it succeeds on an empty budget, and a zero wait is never slept.
    EXPECT_EQ(refresh->RoundTrip(Call("GET")).response->status_code, 200);
    EXPECT_EQ(pacer_->waits.size(), 3u);
}

// Here the clock moves only by hand, so waits taken at one instant overlap.
TEST(RetryBudget, WaitsMadeAtTheSameTimeCountOnce) {
    using std::chrono::seconds;
    std::chrono::steady_clock::time_point now{};
    RetryBudget budget(seconds(10), [&] { return now; });
    EXPECT_TRUE(budget.Take(seconds(3)));
    // It has the same end as the first wait, so it is already covered and adds nothing.
    EXPECT_TRUE(budget.Take(seconds(3)));  // another thread, turned away at the same moment
    EXPECT_EQ(budget.Left(), seconds(7));
    now += seconds(1);
    EXPECT_TRUE(budget.Take(seconds(4)));  // reaches 2 s past the first waits
    EXPECT_EQ(budget.Left(), seconds(5));
    now += seconds(10);  // later, one after the other
    // The earlier waits ended long before, so the whole 6 s is new and exceeds the 5 s left;
    // nothing is taken.
    EXPECT_FALSE(budget.Take(seconds(6)));
    EXPECT_EQ(budget.Left(), seconds(5));
    EXPECT_TRUE(budget.Take(seconds(5)));
    EXPECT_EQ(budget.Left(), seconds(0));
    EXPECT_TRUE(budget.Take(seconds(0)));
}

}  // namespace
}  // namespace transport
