// Answers of the remote services, read into the models of every family
// through the service client (status, content type and body fuzzed), then
// shown as a table and as JSON as the commands would.
#include <functional>
#include <sstream>

#include "fuzz_support.h"
#include "hostsdk/terminal/terminal_ui.h"
#include "platform/environment.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/testsupport/fake_plugin_context.h"

namespace {

using plugin::api::PelnarClient;
using Operation = std::function<void(PelnarClient&, hostsdk::terminal::UI&)>;

// A failed result ends once its message has been read. A successful one is drawn as a table on the
// UI and dumped as JSON, the two ways a command would print it.
template <class Model>
void Show(const common::Result<Model>& result, hostsdk::terminal::UI& ui) {
    if (!result.ok()) {
        (void)result.error().message.size();
        return;
    }
    (void)result->Show(ui);
    (void)result->ToJson().dump();
}

// Built once on first use, with fixed identifiers in every call, so only the fuzzed answer varies.
// There are 15 entries, so a first byte of 20 picks entry 5, ListPermittedNetworks. The last two
// entries have no model to show; they only send the request and read the answer.
const std::vector<Operation>& Operations() {
    static const std::vector<Operation> ops = {
        [](PelnarClient& c, auto& ui) { Show(c.GetZone("i", "z"), ui); },
        [](PelnarClient& c, auto& ui) { Show(c.ListZones("i"), ui); },
        [](PelnarClient& c, auto& ui) { Show(c.GetRR("i", "z", "r"), ui); },
        [](PelnarClient& c, auto& ui) { Show(c.ListRR("i", "z", 0, 0), ui); },
        [](PelnarClient& c, auto& ui) { Show(c.GetPermittedNetwork("i", "z", "p"), ui); },
        [](PelnarClient& c, auto& ui) { Show(c.ListPermittedNetworks("i", "z"), ui); },
        [](PelnarClient& c, auto& ui) { Show(c.GetLBMonitor("i", "m"), ui); },
        [](PelnarClient& c, auto& ui) { Show(c.ListLBMonitor("i"), ui); },
        [](PelnarClient& c, auto& ui) { Show(c.GetLBPool("i", "p"), ui); },
        [](PelnarClient& c, auto& ui) { Show(c.ListLBPool("i"), ui); },
        [](PelnarClient& c, auto& ui) { Show(c.GetGLB("i", "z", "g"), ui); },
        [](PelnarClient& c, auto& ui) { Show(c.ListGLB("i", "z"), ui); },
        [](PelnarClient& c, auto& ui) { Show(c.ListInstances(), ui); },
        [](PelnarClient& c, auto&) { (void)c.DeleteZone("i", "z"); },
        [](PelnarClient& c, auto&) { (void)c.ListResourceGroups("a"); },
    };
    return ops;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plugin::testsupport::FakePluginContext pc = [] {
        plugin::testsupport::FakePluginContext p;
        p.iam_token = fuzz::kAccessToken;
        return p;
    }();
    static platform::MapEnvironment env;
    // One client for the whole run, as in a real run; only the answer changes.
    static fuzz::AnswerTransport http;
    static std::unique_ptr<PelnarClient> client = [] {
        // The clock always returns one fixed instant, so any time-dependent step behaves the same
        // for every input.
        auto made = plugin::api::NewPelnarClient(pc, http, env, [] { return int64_t{1700000000}; });
        if (!made.ok()) std::abort();
        return std::move(*made);
    }();
    fuzz::Input in(data, size);
    // Three selector bytes are read in order: operation, then status from the fixed status list,
    // then content type. Whatever is left becomes the body.
    const auto& op = Operations()[in.Byte() % Operations().size()];
    const int status = fuzz::Status(in.Byte());
    const std::string type = fuzz::ContentType(in.Byte());
    // Reset also zeroes the transport's call count, so every input gets the full request limit
    // even though the transport is shared.
    http.Reset(fuzz::Answer(status, type, in.Rest()));
    std::istringstream input;
    std::ostringstream out, err;
    // The UI reads from an empty stream and writes into string streams, so nothing reaches the
    // real terminal.
    auto ui = hostsdk::terminal::NewUI(input, out, err);
    op(*client, *ui);
    return 0;
}
