// The zone-file module alone on a zone of 100,000 records of all seven types,
// as the export and import commands use it: records given to a Writer one by
// one (none held), then the file read back. Prints each step's time and the
// process's peak resident memory after it.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "zonefile/zone_file.h"

namespace {

zonefile::Record Nth(size_t i) {
    zonefile::Record r;
    const std::string n = std::to_string(i);
    r.name = "host-" + n + ".bench.example";
    r.ttl = 900;
    switch (i % 7) {
        case 0:
            r.type = "A";
            r.address = "10." + std::to_string(i / 65536 % 256) + "." + std::to_string(i / 256 % 256) + "." +
                        std::to_string(i % 256);
            break;
        case 1: r.type = "AAAA", r.address = "2001:db8::" + std::to_string(i % 10000); break;
        case 2: r.type = "CNAME", r.target = "target-" + n + ".bench.example"; break;
        case 3: r.type = "PTR", r.target = "ptr-" + n + ".example.net"; break;
        case 4: r.type = "TXT", r.text = "v=spf1 include:_spf-" + n + ".example.net -all"; break;
        case 5: r.type = "MX", r.preference = static_cast<int64_t>(i % 100), r.target = "mx-" + n + ".bench.example"; break;
        default:
            r.type = "SRV", r.service = "_sip", r.protocol = "tcp", r.priority = 1, r.weight = 2, r.port = 5060;
            r.target = "sip-" + n + ".bench.example";
    }
    return r;
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// VmHWM from /proc/self/status, in MB.
double PeakMb() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr) return 0;
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, f) != nullptr) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atof(line + 6);
    }
    std::fclose(f);
    return kb / 1024;
}

}  // namespace

int main() {
    constexpr size_t kRecords = 100000;
    auto start = std::chrono::steady_clock::now();
    zonefile::Writer writer({"bench.example", "bench-zone"});
    for (size_t i = 0; i < kRecords; ++i) writer.Add(Nth(i));
    const auto written = writer.Finish();
    std::printf("write %zu records: %.0f ms, %.1f MB of text, peak %.1f MB\n", written.records, Since(start),
                static_cast<double>(written.text.size()) / 1e6, PeakMb());

    zonefile::ReadOptions options;
    options.origin = "bench.example";
    start = std::chrono::steady_clock::now();
    const auto read = zonefile::Read(written.text, options);
    const double read_ms = Since(start);
    if (!read.ok() || read.records.size() != kRecords) {
        std::fprintf(stderr, "read back failed: %s\n", read.Error().message.c_str());
        return 1;
    }
    std::printf("read them back: %.0f ms, peak %.1f MB\n", read_ms, PeakMb());
    return 0;
}
