/*
 * Keeps, for each zone, sorted lists of positions in the records array and a map from lower-cased
 * id to position. Rebuild fills these from a full scan, while Added, Erasing and Renaming adjust
 * them in place. Erasing and Renaming read the record at `position`, so they must run before the
 * array changes, and Synced must run after, so that the next Follow does not rebuild. Follow
 * compares the array's first-element address and size with those Synced saved and rebuilds on any
 * difference.
 */
#include "sandbox/record_index.h"

#include <algorithm>

#include "sandbox/text_util.h"

namespace sandbox {

using nlohmann::json;

namespace {

// Absent or non-string fields read as the shared empty string, so records without a zone or name
// fall into the "" bucket.
const std::string& TextOf(const json& record, const char* key) {
    static const std::string none;
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get_ref<const std::string&>() : none;
}

const std::vector<size_t>& NoPositions() {
    static const std::vector<size_t> none;
    return none;
}

// Removes `position` from a sorted list and moves every later one down by one.
void Drop(std::vector<size_t>& positions, size_t position) {
    // Erases from the found place onward and decrements each later entry in the same pass, so the
    // list stays sorted.
    auto it = std::lower_bound(positions.begin(), positions.end(), position);
    if (it != positions.end() && *it == position) it = positions.erase(it);
    for (; it != positions.end(); ++it) --*it;
}

// Only positions strictly after `after` move down; used for the zones that do not hold the erased
// record.
void Shift(std::vector<size_t>& positions, size_t after) {
    for (auto it = std::upper_bound(positions.begin(), positions.end(), after); it != positions.end(); ++it) --*it;
}

}  // namespace

void RecordIndex::Synced(const json& records) {
    seen_data_ = records.is_array() && !records.empty() ? static_cast<const void*>(&records.front()) : nullptr;
    seen_size_ = records.is_array() ? records.size() : 0;
    built_ = true;
}

void RecordIndex::Follow(const json& records) {
    const void* data = records.is_array() && !records.empty() ? static_cast<const void*>(&records.front()) : nullptr;
    const size_t size = records.is_array() ? records.size() : 0;
    // Only the first element's address and the size are compared; the records themselves are not
    // looked at.
    if (built_ && data == seen_data_ && size == seen_size_) return;
    Rebuild(records);
}

void RecordIndex::Rebuild(const json& records) {
    zones_.clear();
    if (records.is_array()) {
        for (size_t i = 0; i < records.size(); ++i) Insert(records[i], i);
    }
    Synced(records);
}

void RecordIndex::Insert(const json& record, size_t position) {
    ZoneRecords& zone = zones_[TextOf(record, "_zone")];
    zone.order.push_back(position);
    zone.by_name[TextOf(record, "name")].push_back(position);
    // emplace keeps the first position when two records of a zone share an id that differs only in
    // case.
    zone.by_id.emplace(ToLower(TextOf(record, "id")), position);
}

const std::vector<size_t>& RecordIndex::Zone(const std::string& zone_id) const {
    auto it = zones_.find(zone_id);
    return it == zones_.end() ? NoPositions() : it->second.order;
}

const std::vector<size_t>& RecordIndex::AtName(const std::string& zone_id, const std::string& name) const {
    auto zone = zones_.find(zone_id);
    if (zone == zones_.end()) return NoPositions();
    auto it = zone->second.by_name.find(name);
    return it == zone->second.by_name.end() ? NoPositions() : it->second;
}

std::optional<size_t> RecordIndex::Find(const std::string& zone_id, const std::string& record_id) const {
    auto zone = zones_.find(zone_id);
    if (zone == zones_.end()) return std::nullopt;
    auto it = zone->second.by_id.find(ToLower(record_id));
    if (it == zone->second.by_id.end()) return std::nullopt;
    return it->second;
}

// The new record must be the array's last element; its position is size - 1.
void RecordIndex::Added(const json& records) {
    Insert(records.back(), records.size() - 1);
}

void RecordIndex::Erasing(const json& records, size_t position) {
    const json& record = records[position];
    const std::string zone_id = TextOf(record, "_zone");
    // Every later record moves down by one: positions after it shift in
    // every zone (a move of numbers, no record is looked at).
    for (auto& [id, zone] : zones_) {
        if (id == zone_id) continue;
        Shift(zone.order, position);
        for (auto& [name, positions] : zone.by_name) Shift(positions, position);
        // The comparison converts to 1 or 0: erasing position 5 turns 7 into 6 and leaves 3 as it
        // is.
        for (auto& [key, at] : zone.by_id) at -= at > position;
    }
    // operator[] creates an empty entry if the zone was never indexed.
    ZoneRecords& zone = zones_[zone_id];
    Drop(zone.order, position);
    for (auto& [name, positions] : zone.by_name) Drop(positions, position);
    // The erased record's id is removed before the shift below, so its entry is not decremented
    // into a wrong position.
    zone.by_id.erase(ToLower(TextOf(record, "id")));
    for (auto& [key, at] : zone.by_id) at -= at > position;
}

void RecordIndex::Renaming(const json& records, size_t position, const std::string& name) {
    const json& record = records[position];
    ZoneRecords& zone = zones_[TextOf(record, "_zone")];
    // The old name's list may be left empty but stays in the map, so AtName then returns an empty
    // list for it.
    auto& old_positions = zone.by_name[TextOf(record, "name")];
    auto it = std::lower_bound(old_positions.begin(), old_positions.end(), position);
    if (it != old_positions.end() && *it == position) old_positions.erase(it);
    auto& positions = zone.by_name[name];
    // Inserted at its sorted place, keeping every by_name list ascending for Drop and Shift.
    positions.insert(std::lower_bound(positions.begin(), positions.end(), position), position);
}

}  // namespace sandbox
