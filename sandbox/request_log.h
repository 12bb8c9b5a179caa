#pragma once
// The log of API requests for tests: method, path, query, headers, body and
// the answer's status. Credentials are masked before they are stored.
#include <mutex>

#include <nlohmann/json.hpp>

#include "sandbox/http_types.h"

namespace sandbox {

class RequestLog {
public:
    // `token_state` tells tests whether the request's token was valid,
    // expired, unknown or absent, since the token itself is masked.
    void Add(const ApiRequest& req, int status, const std::string& token_state);
    nlohmann::json Entries() const;
    void Clear();

    // A header value with the credential replaced by "***" (its scheme kept).
    static std::string MaskCredential(const std::string& value);
    // A form body with the values of secret fields replaced by "***".
    static std::string MaskFormSecrets(const std::string& body);

private:
    static constexpr size_t kMaxEntries = 10000;
    mutable std::mutex mu_;
    nlohmann::json entries_ = nlohmann::json::array();
    std::int64_t next_seq_ = 1;
};

}  // namespace sandbox
