/*
 * Parses a translation catalogue, a JSON array of objects with an "id" text and an optional
 * "translation", into a map from id to translation. ParseCatalogue first tries a streaming reader
 * over JsonCursor that builds the map without a document tree; when that reader declines for any
 * reason, nlohmann::json parses the whole text and either builds the map or names the problem. On
 * both paths a repeated id takes the later entry's translation.
 */
#include "hostsdk/i18n/catalogue.h"

#include <nlohmann/json.hpp>

#include "common/json_cursor.h"

namespace hostsdk::i18n {

namespace {

// One entry: its members in any order, each key's last value counting, as
// in the library's document; an entry whose "id" is not a text declines.
bool ReadEntry(common::JsonCursor& in, std::string& id, std::string& translation) {
    // Anything but an object declines, sending the catalogue to the full parser.
    if (!in.Take('{')) return false;
    bool has_id = false;
    translation.clear();
    // An empty object has no id and declines at once.
    if (in.Take('}')) return false;
    std::string key;
    for (;;) {
        key.clear();
        if (!in.String(key) || !in.Take(':')) return false;
        if (key == "id") {
            id.clear();
            // has_id is set again by every "id" key, so a later non-text id cancels an earlier
            // text one, matching the last-value rule.
            has_id = in.Next('"');
            if (!(has_id ? in.String(id) : in.Skip())) return false;
        } else if (key == "translation") {
            // A translation that is not a text counts as empty.
            translation.clear();
            if (!(in.Next('"') ? in.String(translation) : in.Skip())) return false;
        } else if (!in.Skip()) {
            return false;
        }
        if (in.Take(',')) continue;
        // An entry is accepted only if the object closes properly and its last "id" was a text.
        return in.Take('}') && has_id;
    }
}

}  // namespace

std::optional<Catalogue> ReadCatalogueQuickly(std::string_view json_text) {
    // Text that JsonCursor::Takes refuses goes straight to the full parser.
    if (!common::JsonCursor::Takes(json_text)) return std::nullopt;
    common::JsonCursor in(json_text);
    if (!in.Take('[')) return std::nullopt;
    Catalogue catalogue;
    if (!in.Take(']')) {
        // Both buffers are reused across entries; translation is cleared by ReadEntry, and id is
        // always rewritten before has_id can be true.
        std::string id, translation;
        for (;;) {
            if (!ReadEntry(in, id, translation)) return std::nullopt;
            // insert_or_assign lets a repeated id take the later translation.
            catalogue.insert_or_assign(id, translation);
            if (in.Take(',')) continue;
            if (!in.Take(']')) return std::nullopt;
            break;
        }
    }
    in.SkipSpace();
    // Anything but whitespace after the closing bracket declines, so trailing text is judged by
    // the full parser.
    if (!in.AtEnd()) return std::nullopt;
    return catalogue;
}

common::Result<Catalogue> ParseCatalogue(const std::string& json_text) {
    if (std::optional<Catalogue> quick = ReadCatalogueQuickly(json_text)) return std::move(*quick);
    // With exceptions off, invalid JSON yields a discarded value instead of throwing.
    nlohmann::json doc = nlohmann::json::parse(json_text, nullptr, false);
    if (doc.is_discarded()) return common::Error("the catalogue is not valid JSON");
    if (!doc.is_array()) return common::Error("the catalogue is not a JSON array");
    Catalogue catalogue;
    catalogue.reserve(doc.size());
    std::size_t index = 0;
    for (const auto& entry : doc) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) {
            // The index is the entry's zero-based position in the array, as in "catalogue entry 2
            // has no text \"id\"".
            return common::Error("catalogue entry " + std::to_string(index) + " has no text \"id\"");
        }
        auto translation = entry.find("translation");
        // A missing or non-text translation is stored as an empty string, as in the fast reader.
        catalogue[entry["id"].get<std::string>()] =
            translation != entry.end() && translation->is_string() ? translation->get<std::string>() : std::string();
        ++index;
    }
    return catalogue;
}

}  // namespace hostsdk::i18n
