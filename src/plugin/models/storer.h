#pragma once
// Every record the commands print: as a table through the UI, or as JSON
// (keys in the record's declared order) in JSON output mode.
#include <nlohmann/json.hpp>

#include "common/error.h"
#include "hostsdk/terminal/ui.h"

namespace plugin::models {

class Storer {
public:
    virtual ~Storer() = default;
    virtual common::Status Show(hostsdk::terminal::UI& ui) const = 0;
    virtual nlohmann::ordered_json ToJson() const = 0;
};

// A JSON value with the members of every object in ascending key order, as
// the output format wants for maps carried unchanged (rdata, last_operation).
nlohmann::ordered_json SortedCopy(const nlohmann::json& value);

}  // namespace plugin::models
