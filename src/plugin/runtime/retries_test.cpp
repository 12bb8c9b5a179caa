/*
 * Tests the retry setting in three ways. It runs a table of raw values through ReadMaxRetries. It
 * counts how many times a wrapped transport sends a request that always fails. It checks that the
 * concurrency question reaches the innermost transport. A pacer that never sleeps keeps the
 * wrapped runs fast.
 */
#include "plugin/runtime/retries.h"

#include <gtest/gtest.h>

#include "plugin/runtime/runtime.h"
#include "transport/fake_round_tripper.h"

namespace plugin::runtime {
namespace {

TEST(RetrySetting, IsAWholeNumberFromZeroToTen) {
    struct Case {
        std::optional<std::string> value;
        std::optional<int> retries;  // nothing: an error
    } cases[] = {
        {std::nullopt, 3}, {"", 3},   {"0", 0},     {"7", 7},      {"10", 10},   {"010", 10},
        {"11", std::nullopt},         {"-1", std::nullopt},        {"3.0", std::nullopt},
        {" 3", std::nullopt},         {"+3", std::nullopt},        {"three", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        platform::MapEnvironment env;
        if (c.value) env.Set(kMaxRetriesVariable, *c.value);
        auto read = ReadMaxRetries(env);
        const std::string shown = c.value.value_or("(unset)");
        ASSERT_EQ(read.ok(), c.retries.has_value()) << shown;
        if (c.retries) {
            EXPECT_EQ(*read, *c.retries) << shown;
        }
    }
    // The message quotes the value with the newline escaped, so the error stays on one line.
    platform::MapEnvironment bad{{kMaxRetriesVariable, "3\nx"}};
    EXPECT_EQ(ReadMaxRetries(bad).error().message,
              "PELNAR_MAX_RETRIES must be a whole number from 0 to 10, not \"3\\nx\".");
}

// Waits are recorded, never slept.
class NoWaiting final : public transport::RetryPacer {
public:
    // A fixed clock, no sleeping and zero jitter make each retry sequence the same from run to
    // run.
    std::chrono::system_clock::time_point Now() override { return {}; }
    void Sleep(std::chrono::milliseconds) override {}
    double Random() override { return 0; }
};

TEST(RunRetries, TheSettingDecidesHowOftenARequestIsSent) {
    struct Case {
        const char* value;
        size_t attempts;
        bool error;
    } cases[] = {{"", 4, false}, {"1", 2, false}, {"0", 1, false}, {"eleven", 1, true}};
    for (const auto& c : cases) {
        platform::MapEnvironment env{{kMaxRetriesVariable, c.value}};
        RunRetries retries(env, std::make_shared<NoWaiting>());
        EXPECT_EQ(retries.Check().has_value(), c.error) << c.value;
        auto fake = std::make_shared<transport::FakeRoundTripper>();
        // Every answer is 429, so the wrapper uses up all its retries and returns the last busy
        // response.
        fake->Serve({"GET", "https://api.example/v1"}, [](const transport::Request&) {
            transport::Response busy;
            busy.status_code = 429;
            return transport::Result::Of(busy);
        });
        transport::Request request;
        request.url = "https://api.example/v1";
        EXPECT_EQ(retries.Wrap(fake)->RoundTrip(request).response->status_code, 429);
        EXPECT_EQ(fake->requests.size(), c.attempts) << c.value;
    }
}

// Bulk reads ask the run's transport whether they may send pages side by
// side: every layer of the stack must pass the question down to HTTPS.
TEST(RunTransport, CarriesConcurrentRequestsThroughEveryLayer) {
    platform::MapEnvironment env;
    RunRetries retries(env, std::make_shared<NoWaiting>());
    // Both real stacks end in HTTPS, which answers yes.
    EXPECT_TRUE(NewServiceTransport(env, retries)->ConcurrentRequests());
    EXPECT_TRUE(NewRefreshTransport(env, retries)->ConcurrentRequests());
    // The wrapper passes on whatever the transport below it answers.
    for (bool concurrent : {false, true}) {
        auto fake = std::make_shared<transport::FakeRoundTripper>();
        fake->concurrent = concurrent;
        EXPECT_EQ(retries.Wrap(fake)->ConcurrentRequests(), concurrent);
    }
}

}  // namespace
}  // namespace plugin::runtime
