// Command lines over the whole command tree: the first byte picks the
// command, the rest are its arguments, one per line. Each line runs as the
// entry point would run it, up to the first remote call, which fails.
#include <unistd.h>

#include <sstream>

#include "cli/command.h"
#include "fuzz_support.h"
#include "hostsdk/terminal/terminal_ui.h"
#include "platform/environment.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/context/pelnar_context.h"
#include "plugin/entry/startup.h"
#include "plugin/testsupport/fake_plugin_context.h"

namespace {

const std::vector<std::string>& CommandNames() {
    static const std::vector<std::string> names = [] {
        plugin::command::RootCommand root;
        plugin::command::Dependencies deps;
        plugin::entry::RegisterCommands(root, deps);
        std::vector<std::string> out;
        for (const auto& summary : root.Summaries()) out.push_back(summary.name);
        out.push_back("help");
        return out;
    }();
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = fuzz::ScratchDir() + "/plugin";
    static plugin::testsupport::FakePluginContext pc = [] {
        plugin::testsupport::FakePluginContext p;
        p.iam_token = fuzz::kAccessToken;
        p.plugin_directory = dir;
        return p;
    }();
    static platform::MapEnvironment env;
    fuzz::Input in(data, size);
    std::vector<std::string> args = {CommandNames()[in.Byte() % CommandNames().size()]};
    const std::string rest = in.Rest();
    // "@NAME" reads a file the user names; which files exist is not what is tested here.
    if (rest.find('@') != std::string::npos) return 0;
    if (!rest.empty()) {
        for (auto& a : fuzz::Lines(rest)) args.push_back(std::move(a));
    }
    std::string error;
    if (!platform::MakeDirs(dir, 0700, error)) std::abort();
    ::unlink((dir + "/cache").c_str());

    static fuzz::AnswerTransport http;
    static std::unique_ptr<plugin::api::PelnarClient> client = [] {
        auto made = plugin::api::NewPelnarClient(pc, http, env, [] { return int64_t{1700000000}; });
        if (!made.ok()) std::abort();
        return std::move(*made);
    }();
    http.Reset(fuzz::Answer(503, "application/json", R"({"errors":[{"code":"offline","message":"offline"}]})"));
    std::istringstream input;
    std::ostringstream out, err;
    auto ui = hostsdk::terminal::NewUI(input, out, err);
    plugin::models::Instance instance;
    instance.Guid = "inst-guid";
    instance.Name = "prod-dns";
    instance.Crn = "crn:v1:bluemix:public:dns-svcs:global:a/acc:inst-guid::";
    instance.ID = instance.Crn;
    plugin::context::PelnarContext ctx(
        pc, *ui, [&instance]() -> common::Result<std::vector<plugin::models::Instance>> { return std::vector{instance}; },
        dir, args, client.get());
    plugin::command::RootCommand root;
    plugin::command::Dependencies deps{&ctx};
    plugin::entry::RegisterCommands(root, deps);
    (void)cli::ExecuteC(root.Cmd(), args, out, err);
    return 0;
}
