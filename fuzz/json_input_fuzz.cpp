// JSON documents a user gives with --json / --record-content, decoded over
// each record kind the commands accept: resource records (with the record
// data of every type), monitors, pools and load balancers; then shown as a
// table and as JSON, as a command would after the service echoed them.
#include <sstream>

#include "fuzz_support.h"
#include "hostsdk/terminal/terminal_ui.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/command/family_commands.h"
#include "plugin/commands/resourcerecord/record_checks.h"

namespace {

template <class Record>
void DecodeAndShow(const std::string& text, hostsdk::terminal::UI& ui) {
    Record record;
    if (plugin::command::DecodeOver(text, record)) return;
    (void)record.Show(ui);
    (void)record.ToJson().dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t which = in.Byte();
    const std::string text = in.Rest();
    std::istringstream input;
    std::ostringstream out, err;
    auto ui = hostsdk::terminal::NewUI(input, out, err);
    switch (which % 4) {
        case 0: {
            static const char* kTypes[] = {"A", "AAAA", "CNAME", "PTR", "TXT", "MX", "SRV", "NS"};
            plugin::models::RRData record;
            record.Type = kTypes[(which / 4) % 8];
            if (plugin::commands::resourcerecord::MergeRecordJSON(text, record)) break;
            auto rdata = plugin::api::PelnarClient::LoadRdata(record.Type, record.RawRdata);
            (void)rdata;
            break;
        }
        case 1:
            DecodeAndShow<plugin::models::LoadBalancerMonitor>(text, *ui);
            break;
        case 2:
            DecodeAndShow<plugin::models::LoadBalancerPool>(text, *ui);
            break;
        case 3:
            DecodeAndShow<plugin::models::LoadBalancer>(text, *ui);
            break;
    }
    return 0;
}
