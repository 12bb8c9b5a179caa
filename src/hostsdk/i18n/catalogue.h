#pragma once
// One language's messages: identifier (the English text) -> translation.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/error.h"

namespace hostsdk::i18n {

using Catalogue = std::unordered_map<std::string, std::string>;

// Reads a catalogue file: a JSON array of {"id", "translation"} objects. An
// identifier listed twice keeps its last translation; a missing or non-text
// translation counts as empty (the identifier is then shown instead).
common::Result<Catalogue> ParseCatalogue(const std::string& json_text);

// The same catalogue read straight from the text, without a JSON document,
// or nothing when the text holds anything the JSON library must judge (an
// error of any kind, a byte order mark, what the quick JSON reader declines).
// A run in any language but English reads its catalogue before its first
// message, and the document cost several times the rest of the start.
std::optional<Catalogue> ReadCatalogueQuickly(std::string_view json_text);

}  // namespace hostsdk::i18n
