#pragma once
// One language's messages: identifier (the English text) -> translation.
#include <string>
#include <unordered_map>

#include "common/error.h"

namespace hostsdk::i18n {

using Catalogue = std::unordered_map<std::string, std::string>;

// Reads a catalogue file: a JSON array of {"id", "translation"} objects. An
// identifier listed twice keeps its last translation; a missing or non-text
// translation counts as empty (the identifier is then shown instead).
common::Result<Catalogue> ParseCatalogue(const std::string& json_text);

}  // namespace hostsdk::i18n
