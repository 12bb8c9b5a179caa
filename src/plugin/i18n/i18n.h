#pragma once
// The plug-in's message catalogue and its translate function `T`.
#include <map>
#include <string>

#include "common/error.h"
#include "hostsdk/i18n/translator.h"
#include "plugin/i18n/locale_detector.h"

namespace plugin::i18n {

using Data = std::map<std::string, std::string>;

// The languages of the plug-in's catalogues, in order of preference.
inline constexpr const auto& SUPPORTED_LOCALES = hostsdk::i18n::kSupportedLocales;

// Translates a message given by its English text, filling {{.Name}}
// placeholders from `data`. A message missing from the catalogue is shown in
// English, its placeholders filled all the same.
std::string T(const std::string& id, const Data& data = {});

// Chooses the plug-in's language once at start, before any text is
// translated: the host configuration's locale when set (read by the caller),
// else from the operating system (see ChooseLocale). A language without a
// built-in catalogue gives English; this never fails. Returns the locale now
// in use.
std::string Init(const std::string& configured_locale, const LocaleDetector& detector);

// The language the plug-in translates into now ("en_US" before Init).
const std::string& CurrentLocale();

// A built-in catalogue file by path ("plugin/i18n/resources/<locale>.all.json",
// backslashes accepted), decompressed.
common::Result<std::string> Asset(const std::string& path);

namespace resources {
// Generated at build time from resources/*.all.json.
hostsdk::i18n::AssetTable Catalogues();
}  // namespace resources

// Test hook: makes `json_text` the catalogue of `locale`, as if built in.
void AddCatalogueForTesting(const std::string& locale, const std::string& json_text);

}  // namespace plugin::i18n

// The commands call it as plain T(...).
using plugin::i18n::T;
