#pragma once
// Where each resource record sits in the state's "records" array, by zone, by
// zone and owner name, and by zone and id (ids compared ignoring case), so a
// page costs the page and a change looks only at the records of its name.
// The records stay in the state document (saved, shown and preloaded as
// before); the index follows every change to them.
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace sandbox {

class RecordIndex {
public:
    // Indexes `records` afresh when it is not the array last indexed (another
    // handler added or removed records: preload, zone or instance deletion).
    void Follow(const nlohmann::json& records);

    // Positions of the zone's records, in the array's order.
    const std::vector<size_t>& Zone(const std::string& zone_id) const;
    // Positions of the zone's records with exactly this name.
    const std::vector<size_t>& AtName(const std::string& zone_id, const std::string& name) const;
    std::optional<size_t> Find(const std::string& zone_id, const std::string& record_id) const;

    // The array as it is now is what the index describes (after the changes
    // below, which keep it so).
    void Synced(const nlohmann::json& records);

    // After records.push_back(record).
    void Added(const nlohmann::json& records);
    // Before records.erase(position).
    void Erasing(const nlohmann::json& records, size_t position);
    // Before the record at `position` takes the name `name`.
    void Renaming(const nlohmann::json& records, size_t position, const std::string& name);

private:
    struct ZoneRecords {
        std::vector<size_t> order;
        std::unordered_map<std::string, std::vector<size_t>> by_name;
        std::unordered_map<std::string, size_t> by_id;  // lower-case id
    };
    void Rebuild(const nlohmann::json& records);
    void Insert(const nlohmann::json& record, size_t position);

    std::unordered_map<std::string, ZoneRecords> zones_;
    // The array last indexed, to tell when another handler changed it.
    const void* seen_data_ = nullptr;
    size_t seen_size_ = 0;
    bool built_ = false;
};

}  // namespace sandbox
