#pragma once
// A translate function over one family of built-in catalogues (the SDK's or
// the plug-in's). English is served without decompressing anything: its
// catalogue maps every identifier to itself. Any other language is
// decompressed and parsed on the first translation.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "hostsdk/i18n/catalogue.h"
#include "hostsdk/i18n/embedded_asset.h"

namespace hostsdk::i18n {

inline constexpr std::string_view kEnglish = "en_US";

// The languages every catalogue family is written in, in this order.
inline constexpr std::array<std::string_view, 10> kSupportedLocales = {
    "de_DE", "en_US", "es_ES", "fr_FR", "it_IT", "ja_JP", "ko_KR", "pt_BR", "zh_Hans", "zh_Hant"};

class Translator {
public:
    // `prefix` + locale + ".all.json" names a catalogue in `table`.
    Translator(AssetTable table, std::string prefix);

    // Switches to `locale`. A locale without a catalogue selects English, so
    // the program always starts. Returns the locale now in use.
    const std::string& Select(const std::string& locale);
    const std::string& locale() const { return locale_; }

    // The message in the current language with {{.Name}} filled from `data`.
    // An identifier the catalogue lacks, or whose translation is empty, is
    // shown in English: the identifier with its placeholders filled.
    std::string Translate(const std::string& id, const std::map<std::string, std::string>& data);

    // Why the selected catalogue could not be loaded (English is used then);
    // empty when nothing failed.
    const std::string& load_error() const { return load_error_; }

    // Makes `json_text` the catalogue of `locale`, as if it were built in.
    void AddCatalogueForTesting(const std::string& locale, std::string json_text);

private:
    bool HasCatalogue(const std::string& locale) const;
    void Load();

    AssetTable table_;
    std::string prefix_;
    std::string locale_{kEnglish};
    std::optional<Catalogue> entries_;  // of locale_, once loaded
    std::string load_error_;
    std::map<std::string, std::string> test_catalogues_;
};

}  // namespace hostsdk::i18n
