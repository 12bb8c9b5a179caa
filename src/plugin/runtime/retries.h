#pragma once
// The retry rule of one run: as many retries as PELNAR_MAX_RETRIES allows
// (3 when unset), and one waiting budget shared by every transport of the
// run, so the service calls and the token refresh together never wait more
// than the rule's total.
#include <memory>

#include "common/error.h"
#include "platform/environment.h"
#include "transport/http.h"
#include "transport/retrying_round_tripper.h"

namespace plugin::runtime {

inline constexpr const char* kMaxRetriesVariable = "PELNAR_MAX_RETRIES";
inline constexpr int kMostRetries = 10;  // as the message says

// The number of retries the environment sets: 3 when the variable is unset
// or empty, else a whole number from 0 (no retries) to 10; anything else is
// an error naming the variable and the value.
common::Result<int> ReadMaxRetries(const platform::Environment& env);

class RunRetries {
public:
    explicit RunRetries(const platform::Environment& env,
                        std::shared_ptr<transport::RetryPacer> pacer = transport::SystemRetryPacer());

    // The setting's error; the run must not start with it.
    const common::Status& Check() const { return problem_; }

    // `inner` under the run's rule (without retries while the setting is in error).
    std::unique_ptr<transport::RoundTripper> Wrap(std::shared_ptr<transport::RoundTripper> inner) const;

private:
    transport::RetryPolicy policy_;
    common::Status problem_;
    std::shared_ptr<transport::RetryBudget> budget_;
    std::shared_ptr<transport::RetryPacer> pacer_;
};

}  // namespace plugin::runtime
