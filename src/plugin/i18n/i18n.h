#pragma once
// The plug-in's message catalogue and its translate function `T`.
#include <map>
#include <string>

namespace plugin::i18n {

using Data = std::map<std::string, std::string>;

// Translates a message given by its English text, filling {{.Name}}
// placeholders from `data`. A message missing from the catalogue comes back
// as itself with placeholders unfilled.
std::string T(const std::string& id, const Data& data = {});

}  // namespace plugin::i18n

// The commands call it as plain T(...).
using plugin::i18n::T;
