#pragma once
// A sandbox test on a DNS Services instance of its own: the commands under
// test run with `-i INSTANCE`, and the request log tells what they sent.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sandbox_fixture.h"

namespace e2e {

class InstanceTest : public SandboxTest {
protected:
    // A zone name makes set-up make that zone of the instance too.
    explicit InstanceTest(std::string instance, std::string zone = {})
        : instance_(std::move(instance)), zone_name_(std::move(zone)) {}

    // SandboxTest's set-up, then the instance (its GUID in guid_) and the
    // zone if one is named (its ID in zone_), made directly in the sandbox,
    // and an empty request log.
    void SetUp() override;

    // `dns ARGS... -i INSTANCE`.
    RunResult Dns(std::vector<std::string> args, const std::string& input = {},
                  const std::map<std::string, std::string>& env = {}) const;
    // Dns() with `--output json`: expects success and returns the document printed.
    nlohmann::json Json(std::vector<std::string> args) const;

    // The body of the last logged request with this method; null when none.
    nlohmann::json LastBody(const std::string& method) const;
    // How many logged requests have this method.
    int Count(const std::string& method) const;

    // Records of the zone, made directly in the sandbox (the request log is
    // cleared after); returns them as made.
    nlohmann::json Records(nlohmann::json items) const;

    std::string guid_;
    std::string zone_;

private:
    std::string instance_;
    std::string zone_name_;
};

}  // namespace e2e
