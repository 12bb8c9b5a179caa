/*
 * Reads PELNAR_MAX_RETRIES and builds the retry layer of a run. RunRetries reads the setting once
 * when it is built and keeps either the count or the error. Wrap then puts any transport under
 * that rule, and every wrapper shares the same budget and pacer.
 */
#include "plugin/runtime/retries.h"

#include "common/quote.h"
#include "plugin/i18n/i18n.h"

namespace plugin::runtime {

common::Result<int> ReadMaxRetries(const platform::Environment& env) {
    const std::string value = env.Get(kMaxRetriesVariable);
    // Unset and empty are treated alike and take the policy's default count.
    if (value.empty()) return transport::RetryPolicy{}.max_retries;
    // Digits only (no sign, no blanks); the length check keeps the sum small.
    bool digits = value.size() <= 3;
    int number = 0;
    for (char c : value) {
        // Once a non-digit is seen, digits stays false and the number stops growing.
        digits = digits && c >= '0' && c <= '9';
        if (digits) number = number * 10 + (c - '0');
    }
    // "11" passes the digit check but is above the limit, so it fails here.
    if (!digits || number > kMostRetries) {
        return common::Error(
            T("PELNAR_MAX_RETRIES must be a whole number from 0 to 10, not {{.Value}}.", {{"Value", common::Quote(value)}}));
    }
    return number;
}

RunRetries::RunRetries(const platform::Environment& env, std::shared_ptr<transport::RetryPacer> pacer)
    : budget_(std::make_shared<transport::RetryBudget>(policy_.total_wait)), pacer_(std::move(pacer)) {
    auto retries = ReadMaxRetries(env);
    if (retries) {
        policy_.max_retries = *retries;
    } else {
        problem_ = retries.error();
        // An error leaves zero retries, so Wrap still gives a working transport that sends each
        // request once.
        policy_.max_retries = 0;
    }
}

std::unique_ptr<transport::RoundTripper> RunRetries::Wrap(std::shared_ptr<transport::RoundTripper> inner) const {
    // Every wrapper gets the same budget_ and pacer_ pointers, so waits from all the transports of
    // a run come out of one total.
    return std::make_unique<transport::RetryingRoundTripper>(std::move(inner), policy_, budget_, pacer_);
}

}  // namespace plugin::runtime
