#include "plugin/commands/recordset/record_match.h"

#include <algorithm>

namespace plugin::commands::recordset {

namespace {

char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool ContainsIgnoringCase(const std::string& text, const std::string& lowerNeedle) {
    auto it = std::search(text.begin(), text.end(), lowerNeedle.begin(), lowerNeedle.end(),
                          [](char a, char b) { return LowerChar(a) == b; });
    return it != text.end();
}

bool NameMatches(const zonefile::NamePattern& pattern, const std::string& origin, const models::RR& record) {
    const std::string& name = models::Text(record.Name);
    if (pattern.Matches(name, origin)) return true;
    // The service may keep an SRV's _service._protocol labels beside its
    // name rather than in it; users type them either way.
    if (models::Text(record.Type) != "SRV" || !record.Service || !record.Protocol) return false;
    std::string labels = *record.Service + "._" + *record.Protocol + ".";
    return pattern.Matches(labels + name, origin);
}

}  // namespace

bool Matches(const RecordFilter& filter, const models::RR& record) {
    if (!filter.type.empty() && models::Text(record.Type) != filter.type) return false;
    if (filter.name && !NameMatches(*filter.name, filter.origin, record)) return false;
    if (!filter.data.empty()) {
        static const nlohmann::json kNoRdata;
        auto typed = models::TypedRdataFromJson(models::Text(record.Type), record.Rdata ? *record.Rdata : kNoRdata);
        // Record data that the table cannot show holds nothing to find.
        if (!typed.ok() || !ContainsIgnoringCase(models::ContentText(*typed), filter.data)) return false;
    }
    return true;
}

}  // namespace plugin::commands::recordset
