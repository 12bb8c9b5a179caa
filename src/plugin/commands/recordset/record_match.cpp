/*
 * Decides whether one record passes a RecordFilter by testing type, then name, then content, and
 * it stops at the first filter that fails. An empty type or data, or an absent name pattern,
 * filters nothing. The content test formats the record's rdata as text into a buffer the caller
 * owns and searches that text ignoring case. The name test also tries an SRV's service and
 * protocol labels placed before its name.
 */
#include "plugin/commands/recordset/record_match.h"

#include <algorithm>
#include <string_view>

namespace plugin::commands::recordset {

namespace {

// Folds only ASCII A to Z, whatever the locale; every other byte compares as it is.
char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the text side is folded, so lowerNeedle must already be lower case, or an upper-case needle
// character can never match.
bool ContainsIgnoringCase(std::string_view text, std::string_view lowerNeedle) {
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
    // For service "_sip", protocol "udp" and name "sip.example.com" this yields
    // "_sip._udp.sip.example.com": the service keeps its own underscore and the protocol gets one
    // added.
    std::string labels = *record.Service + "._" + *record.Protocol + ".";
    return pattern.Matches(labels + name, origin);
}

}  // namespace

bool Matches(const RecordFilter& filter, const models::RR& record) {
    // Allocates a fresh buffer on each call; loops over many records use the three-argument form
    // with a buffer of their own.
    std::string scratch;
    return Matches(filter, record, scratch);
}

bool Matches(const RecordFilter& filter, const models::RR& record, std::string& scratch) {
    if (!filter.type.empty() && models::Text(record.Type) != filter.type) return false;
    if (filter.name && !NameMatches(*filter.name, filter.origin, record)) return false;
    if (!filter.data.empty()) {
        // Passed when a record has no rdata, so AppendContentText always receives a JSON value;
        // being static, it is built once.
        static const nlohmann::json kNoRdata;
        // Cleared because AppendContentText appends, and the buffer still holds the previous
        // record's text.
        scratch.clear();
        // Record data that the table cannot show holds nothing to find.
        if (!models::AppendContentText(scratch, models::Text(record.Type), record.Rdata ? *record.Rdata : kNoRdata) ||
            !ContainsIgnoringCase(scratch, filter.data)) {
            return false;
        }
    }
    return true;
}

}  // namespace plugin::commands::recordset
