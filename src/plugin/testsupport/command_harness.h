#pragma once
// Runs one plug-in command in-process, as the entry point would: a fake host
// context with a valid token, the service client over the in-memory HTTP
// transport, the plug-in context with one known instance ("prod-dns"), and
// a terminal UI over string streams.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "hostsdk/terminal/terminal_ui.h"
#include "plugin/api/api_test_fixture.h"
#include "plugin/command/base.h"
#include "plugin/context/pelnar_context.h"
#include "plugin/testsupport/fake_plugin_context.h"
#include "platform/testsupport/temp_dir.h"

namespace plugin::testsupport {

struct CommandRun {
    common::Status status;  // what the command returned to the entry point
    int exit_status = 0;    // what the process would end with: 1 after a failure
    std::string out;
    std::string err;
};

class CommandHarness {
public:
    using Factory = std::unique_ptr<command::BaseCommand> (*)(command::Dependencies&);

    static constexpr const char* kInstanceGuid = "inst-guid";
    static constexpr const char* kInstanceName = "prod-dns";

    CommandHarness() {
        pc.iam_token = "Bearer " + api::testing::MakeToken(api::testing::kNow + 3600);
        dir_ = platform::testsupport::MakeTempDir("qm-cmd");
        pc.plugin_directory = dir_;
        instance.Guid = kInstanceGuid;
        instance.Name = kInstanceName;
        instance.Crn = std::string("crn:v1:bluemix:public:zuz-avaz:global:a/acc:") + kInstanceGuid + "::";
        instance.ID = instance.Crn;
    }
    ~CommandHarness() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    CommandHarness(const CommandHarness&) = delete;
    CommandHarness& operator=(const CommandHarness&) = delete;

    // Runs `dns NAME ARGS...` of a fresh command; `input` is what the user types.
    CommandRun Run(Factory factory, const std::vector<std::string>& args, const std::string& input = "") {
        CommandRun run;
        auto client = api::NewPelnarClient(pc, http, env, [] { return api::testing::kNow; });
        if (!client.ok()) {
            run.status = client.error();
            return run;
        }
        std::istringstream in(input);
        std::ostringstream out, err;
        auto ui = hostsdk::terminal::NewUI(in, out, err);
        context::PelnarContext ctx(
            pc, *ui, [this]() -> common::Result<std::vector<models::Instance>> { return std::vector{instance}; },
            dir_, args, client->get());
        if (use_context_instance) {
            if (auto status = ctx.SetContextInstance(kInstanceName)) {
                run.status = status;
                return run;
            }
        }
        command::Dependencies deps{&ctx};
        auto cmd = factory(deps);
        cli::Command root;
        root.use = "dns";
        root.silence_errors = true;
        root.silence_usage = true;
        root.AddCommand(&cmd->Cmd());
        std::vector<std::string> line{cmd->Name};
        line.insert(line.end(), args.begin(), args.end());
        run.status = cli::ExecuteC(root, line, out, err).status;
        run.exit_status = run.status ? 1 : deps.success_status;
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    // A route of the DNS Services API on the harness's instance: `path` after "/v1/instances/inst-guid".
    static transport::Route OnInstance(std::string method, const std::string& path) {
        return {std::move(method), std::string("/v1/instances/") + kInstanceGuid + path};
    }

    // The i-th request's path after the DNS Services base.
    std::string Path(size_t i) const {
        const std::string& url = http.requests.at(i).url;
        const std::string base = "/v1";
        auto at = url.find(base, url.find("://") + 3);
        return at == std::string::npos ? url : url.substr(at + base.size());
    }
    nlohmann::json Body(size_t i) const { return nlohmann::json::parse(http.requests.at(i).body); }

    FakePluginContext pc;
    transport::FakeRoundTripper http;
    platform::MapEnvironment env;
    models::Instance instance;
    // Without it no context instance is set and commands need --instance.
    bool use_context_instance = true;

private:
    std::string dir_;
};

}  // namespace plugin::testsupport
