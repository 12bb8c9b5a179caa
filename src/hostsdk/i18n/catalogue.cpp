#include "hostsdk/i18n/catalogue.h"

#include <nlohmann/json.hpp>

namespace hostsdk::i18n {

common::Result<Catalogue> ParseCatalogue(const std::string& json_text) {
    nlohmann::json doc = nlohmann::json::parse(json_text, nullptr, false);
    if (doc.is_discarded()) return common::Error("the catalogue is not valid JSON");
    if (!doc.is_array()) return common::Error("the catalogue is not a JSON array");
    Catalogue catalogue;
    catalogue.reserve(doc.size());
    std::size_t index = 0;
    for (const auto& entry : doc) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) {
            return common::Error("catalogue entry " + std::to_string(index) + " has no text \"id\"");
        }
        auto translation = entry.find("translation");
        catalogue[entry["id"].get<std::string>()] =
            translation != entry.end() && translation->is_string() ? translation->get<std::string>() : std::string();
        ++index;
    }
    return catalogue;
}

}  // namespace hostsdk::i18n
