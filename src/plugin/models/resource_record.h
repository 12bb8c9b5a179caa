#pragma once
// Resource records: one record, one page of records, and the input of a
// create or update.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/error.h"
#include "plugin/models/rdata.h"
#include "plugin/models/storer.h"

namespace plugin::models {

struct RR : Storer {
    std::string CreatedOn;
    std::string ModifiedOn;
    std::string Type;
    int64_t TTL = 0;
    std::string Name;
    nlohmann::json Rdata;  // as the service returned it; null when absent
    std::string ID;
    std::string Service;
    std::string Protocol;
    std::optional<nlohmann::json> LinkedPTR;

    // Reads the members named by the JSON keys; unknown members are ignored.
    static common::Result<RR> FromJson(const nlohmann::json& value);
    nlohmann::ordered_json ToJson() const override;
    common::Status Show(hostsdk::terminal::UI& ui) const override;
};

struct RRs : Storer {
    int64_t Page = 0;
    int64_t PerPage = 0;
    int64_t TotalCount = 0;
    std::vector<RR> RecordList;

    nlohmann::ordered_json ToJson() const override;
    common::Status Show(hostsdk::terminal::UI& ui) const override;
};

// The input of a record create or update.
struct RRData {
    int64_t TTL = 0;
    std::string Name;
    std::string Type;
    std::string Service;
    std::string Protocol;
    std::string RawRdata;  // the raw JSON text of "rdata", when read from JSON
    TypedRdata Rdata;      // never read from or written to JSON

    // Which members the JSON document held, so flag values fill the rest.
    bool HasTTL = false, HasName = false, HasType = false, HasService = false, HasProtocol = false;

    static common::Result<RRData> FromJson(const nlohmann::json& value);
};

// A record-data member value as the detail table shows it.
std::string MemberValueText(const nlohmann::json& value);

}  // namespace plugin::models
