#include "sandbox/record_index.h"

#include <gtest/gtest.h>

namespace sandbox {
namespace {

using nlohmann::json;

json Rec(const std::string& zone, const std::string& id, const std::string& name) {
    return {{"_zone", zone}, {"id", id}, {"name", name}};
}

// What the index says about every zone, name and id of `records`.
json Describe(const RecordIndex& index, const json& records) {
    json out = json::object();
    for (const auto& r : records) {
        const std::string zone = r["_zone"], name = r["name"], id = r["id"];
        out["zones"][zone] = index.Zone(zone);
        out["names"][zone + " " + name] = index.AtName(zone, name);
        out["ids"][zone + " " + id] = index.Find(zone, id) ? json(*index.Find(zone, id)) : json();
    }
    return out;
}

// Kept up to date change by change, the index says what one built afresh says.
TEST(RecordIndex, ChangesKeepItAsARebuildWouldHaveIt) {
    json records = json::array();
    RecordIndex index;
    index.Follow(records);
    for (int i = 0; i < 12; ++i) {
        records.push_back(Rec(i % 2 ? "z1" : "z2", "A:" + std::to_string(i), "n" + std::to_string(i % 3)));
        index.Added(records);
    }
    index.Synced(records);
    for (size_t position : {5u, 0u, 9u}) {
        index.Erasing(records, position);
        records.erase(position);
        index.Synced(records);
    }
    index.Renaming(records, 3, "renamed");
    records[3]["name"] = "renamed";
    index.Synced(records);

    RecordIndex fresh;
    fresh.Follow(records);
    EXPECT_EQ(Describe(index, records), Describe(fresh, records));
    EXPECT_EQ(index.Find("z1", "a:7"), fresh.Find("z1", "A:7"));  // ids ignore case
    EXPECT_FALSE(index.Find("z2", "A:7"));
    EXPECT_TRUE(index.Zone("nowhere").empty());

    // A change made elsewhere (a preload, a zone deleted) is noticed.
    records.push_back(Rec("z3", "A:99", "n"));
    index.Follow(records);
    EXPECT_EQ(index.Zone("z3"), std::vector<size_t>{records.size() - 1});
}

}  // namespace
}  // namespace sandbox
