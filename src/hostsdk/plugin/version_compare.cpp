/*
 * Compares dotted version strings numerically. SplitDots breaks each string into parts, and
 * PartValue reads part i as a signed 64-bit number. CompareVersions walks up to the larger part
 * count, so the shorter version's absent parts read as 0 and "0.1" equals "0.1.0".
 */
#include "hostsdk/plugin/version_compare.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace hostsdk::plugin {

namespace {

std::vector<std::string> SplitDots(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t pos = text.find('.', start);
        // Every dot yields a part, so "1..2" gives "1", "" and "2", and "" gives one empty part.
        parts.push_back(text.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
        if (pos == std::string::npos) return parts;
        start = pos + 1;
    }
}

int64_t PartValue(const std::vector<std::string>& parts, size_t i) {
    if (i >= parts.size()) return 0;
    const std::string& p = parts[i];
    const char* first = p.data();
    if (!p.empty() && (p[0] == '+')) ++first;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(first, p.data() + p.size(), value);
    // An empty, partly numeric, out-of-range or sign-only part reads as 0. For example, "1-beta"
    // and "+" both give 0, while "+7" gives 7.
    if (ec != std::errc() || end != p.data() + p.size() || first == p.data() + p.size()) return 0;
    return value;
}

}  // namespace

int CompareVersions(const std::string& a, const std::string& b) {
    const auto pa = SplitDots(a);
    const auto pb = SplitDots(b);
    const size_t n = std::max(pa.size(), pb.size());
    for (size_t i = 0; i < n; ++i) {
        const int64_t x = PartValue(pa, i), y = PartValue(pb, i);
        if (x != y) return x > y ? 1 : -1;
    }
    return 0;
}

}  // namespace hostsdk::plugin
