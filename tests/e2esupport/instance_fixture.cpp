/*
 * Builds on the sandbox fixture. Set-up preloads an instance and an optional zone, and Dns() adds
 * that instance's flag to each command. LastBody and Count read the sandbox request log to see
 * what a command sent. Records clears the log after its preload, as set-up does, so requests from
 * preloading never reach those counts.
 */
#include "instance_fixture.h"

namespace e2e {

using nlohmann::json;

void InstanceTest::SetUp() {
    SandboxTest::SetUp();
    // A failed sandbox set-up leaves no account to preload into, so set-up stops here.
    if (HasFatalFailure()) return;
    guid_ = CreateInstance(instance_)["guid"].get<std::string>();
    if (!zone_name_.empty()) zone_ = CreateZone(guid_, zone_name_)["id"].get<std::string>();
    // Drops the preload calls so that Count and LastBody see only requests sent by commands.
    ClearRequestLog();
}

RunResult InstanceTest::Dns(std::vector<std::string> args, const std::string& input,
                            const std::map<std::string, std::string>& env) const {
    args.push_back("-i");
    args.push_back(instance_);
    return Run(args, input, env);
}

json InstanceTest::Json(std::vector<std::string> args) const {
    args.push_back("--output");
    args.push_back("json");
    const RunResult r = Dns(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return json::parse(r.out, nullptr, false);
}

json InstanceTest::LastBody(const std::string& method) const {
    json body;
    for (const auto& r : RequestLog()) {
        if (r["method"] == method) body = json::parse(r["body"].get<std::string>(), nullptr, false);
    }
    return body;
}

int InstanceTest::Count(const std::string& method) const {
    int n = 0;
    for (const auto& r : RequestLog()) n += r["method"] == method ? 1 : 0;
    return n;
}

json InstanceTest::Records(json items) const {
    for (auto& item : items) item["zone_id"] = zone_;
    const json created = Preload({{"records", items}});
    ClearRequestLog();
    return created["records"];
}

}  // namespace e2e
