// Zone files: whatever the reader accepts, the check takes and the writer
// writes, and the file written reads back to the same records and writes to
// the same bytes.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "fuzz_support.h"
#include "zonefile/zone_check.h"
#include "zonefile/zone_file.h"

namespace {

std::vector<zonefile::Record> Sorted(const std::vector<zonefile::Record>& records) {
    std::vector<zonefile::Record> out;
    for (const auto& r : records) out.push_back(zonefile::Normalized(r));
    std::sort(out.begin(), out.end(), [](const zonefile::Record& a, const zonefile::Record& b) {
        return std::tie(a.name, a.type, a.ttl, a.address, a.target, a.text, a.preference, a.priority, a.weight, a.port,
                        a.service, a.protocol) < std::tie(b.name, b.type, b.ttl, b.address, b.target, b.text,
                                                          b.preference, b.priority, b.weight, b.port, b.service,
                                                          b.protocol);
    });
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t select = in.Byte();
    zonefile::ReadOptions options;
    options.skip_unsupported = (select & 1) != 0;
    // Without a zone from the caller the file's own $ORIGIN decides.
    options.origin = (select & 2) != 0 ? "" : "example.com";
    const std::string text = in.Rest();
    const auto first = zonefile::Read(text, options);
    if (!first.ok()) return 0;
    // The check takes whatever the reader gives.
    zonefile::CheckOptions check;
    check.origin = options.origin;
    (void)zonefile::Check(first.records, check);
    // Where the file chose the zone, write and read it with the root as the
    // origin: every name is then written whole.
    const zonefile::Written written = zonefile::Write({options.origin, "id"}, first.records);
    if (written.comments != 0 || written.records != first.records.size()) std::abort();
    zonefile::ReadOptions again_options;
    again_options.origin = options.origin.empty() ? "." : options.origin;
    const auto again = zonefile::Read(written.text, again_options);
    if (!again.ok() || !again.skipped.empty()) std::abort();
    if (Sorted(again.records) != Sorted(first.records)) std::abort();
    if (zonefile::Write({options.origin, "id"}, again.records).text != written.text) std::abort();
    return 0;
}
