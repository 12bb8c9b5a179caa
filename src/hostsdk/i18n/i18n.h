#pragma once
// The host SDK's own message catalogue (terminal UI, prompts, token refresh,
// trace output) and its translate function.
#include <map>
#include <string>

namespace hostsdk::i18n {

using Data = std::map<std::string, std::string>;

// Translates a message given by its English text, filling {{.Name}}
// placeholders from `data`. A message missing from the catalogue is shown in
// English, its placeholders filled all the same.
std::string T(const std::string& id, const Data& data = {});

// Chooses the SDK's language from the host's locale ("fr_FR", "zh_Hant",
// empty = English). Called once the plug-in context exists. A locale that
// matches no built-in catalogue keeps English.
void UseLocale(const std::string& locale);

// The catalogue locale that `locale` selects: empty or "en_US" is English;
// otherwise the text is read as a language tag (lower case, "_" = "-",
// zh-cn/zh-sg -> zh-hans, zh-hk/zh-tw -> zh-hant) and the tag and its
// shorter forms, longest first, are matched against the prefixes of the
// supported names; the first hit wins, so a bare "zh" gives "zh_Hans".
// No hit gives "en_US".
std::string ChooseLocale(const std::string& locale);

// The language the SDK translates into now ("en_US" until UseLocale).
const std::string& CurrentLocale();

// Test hook: makes `json_text` the SDK catalogue of `locale`, as if built in.
void AddCatalogueForTesting(const std::string& locale, const std::string& json_text);

}  // namespace hostsdk::i18n
