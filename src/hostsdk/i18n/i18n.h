#pragma once
// The host SDK's own message catalogue (terminal UI, prompts, token refresh,
// trace output) and its translate function.
#include <map>
#include <string>

namespace hostsdk::i18n {

using Data = std::map<std::string, std::string>;

// Translates a message given by its English text, filling {{.Name}}
// placeholders from `data`. A message missing from the catalogue comes back
// as itself with placeholders unfilled.
std::string T(const std::string& id, const Data& data = {});

// Chooses the SDK's language from the host's locale ("fr_FR", "zh_Hant",
// empty = English). Called once the plug-in context exists.
void UseLocale(const std::string& locale);

}  // namespace hostsdk::i18n
