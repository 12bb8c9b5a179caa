#include "plugin/models/storer.h"

namespace plugin::models {

nlohmann::ordered_json SortedCopy(const nlohmann::json& value) {
    // nlohmann::json keeps object members sorted by key already; copying
    // member by member into the ordered type keeps that order for output.
    if (value.is_object()) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = SortedCopy(it.value());
        return out;
    }
    if (value.is_array()) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& element : value) out.push_back(SortedCopy(element));
        return out;
    }
    return nlohmann::ordered_json(value);
}

}  // namespace plugin::models
