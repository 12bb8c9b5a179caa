#pragma once
// Shared set-up of the service client tests: a fake host context holding a
// token that is valid for an hour, an environment map, a fixed clock and the
// in-memory transport.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hostsdk/configuration/base64.h"
#include "platform/environment.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/testsupport/fake_plugin_context.h"
#include "transport/fake_round_tripper.h"

namespace plugin::api::testing {

inline std::string Base64Url(const std::string& data) {
    std::string s = hostsdk::configuration::EncodeBase64Std(data);
    for (char& c : s) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    while (!s.empty() && s.back() == '=') s.pop_back();
    return s;
}

// An unsigned token with the given "exp" claim (none when absent).
inline std::string MakeToken(std::optional<int64_t> exp, const std::string& subject = "user") {
    nlohmann::json payload = {{"sub", subject}};
    if (exp) payload["exp"] = *exp;
    return Base64Url(R"({"alg":"RS256","typ":"JWT"})") + "." + Base64Url(payload.dump()) + ".c2lnbmF0dXJl";
}

inline constexpr int64_t kNow = 1700000000;

class ApiTest : public ::testing::Test {
protected:
    ApiTest() { pc.iam_token = "Bearer " + MakeToken(kNow + 3600); }

    common::Result<std::unique_ptr<PelnarClient>> Create() {
        return NewPelnarClient(pc, http, env, [] { return kNow; });
    }

    // The client, created on first use.
    PelnarClient& Client() {
        if (!client_) {
            auto created = Create();
            if (!created) throw std::runtime_error("client creation failed: " + created.error().message);
            client_ = std::move(created.value());
        }
        return *client_;
    }

    // A route of the DNS Services API on instance "inst": `path` after "/v1/instances/inst".
    static transport::Route OnInst(std::string method, const std::string& path) {
        return {std::move(method), "/v1/instances/inst" + path};
    }

    // The JSON body of the i-th request sent.
    nlohmann::json Body(size_t i) const { return nlohmann::json::parse(http.requests.at(i).body); }

    testsupport::FakePluginContext pc;
    transport::FakeRoundTripper http;
    platform::MapEnvironment env;

private:
    std::unique_ptr<PelnarClient> client_;
};

}  // namespace plugin::api::testing
