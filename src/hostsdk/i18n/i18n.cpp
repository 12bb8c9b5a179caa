/*
 * Keeps one process-wide Translator for the SDK's own messages, and maps a host locale string onto
 * one of the supported catalogue names before selecting it.
 */
#include "hostsdk/i18n/i18n.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "hostsdk/i18n/asset.h"
#include "hostsdk/i18n/translator.h"

namespace hostsdk::i18n {
namespace {

// Process-wide: the SDK has one translate function, chosen at start.
Translator& Sdk() {
    // A function-local static, so the translator is built on first use and starts in English.
    static Translator translator(resources::Catalogues(), "i18n/resources/");
    return translator;
}

std::string ToTag(const std::string& text) {
    std::string tag;
    tag.reserve(text.size());
    // Lower-cases each byte and turns "_" into "-", so "zh_Hant" becomes "zh-hant"; the unsigned
    // char keeps tolower defined for bytes above 127.
    for (unsigned char c : text) tag += c == '_' ? '-' : static_cast<char>(std::tolower(c));
    return tag;
}

}  // namespace

std::string T(const std::string& id, const Data& data) {
    return Sdk().Translate(id, data);
}

std::string ChooseLocale(const std::string& locale) {
    if (locale.empty() || locale == kEnglish) return std::string(kEnglish);
    std::string tag = ToTag(locale);
    if (tag == "zh-cn" || tag == "zh-sg") tag = "zh-hans";
    if (tag == "zh-hk" || tag == "zh-tw") tag = "zh-hant";
    // Tries the tag, then drops its last "-" segment each round: "pt_PT" gives "pt-pt" (no hit),
    // then "pt", which prefixes "pt-br". "-" gives "-" and then "", which ends in English.
    for (std::string candidate = tag; !candidate.empty();) {
        for (auto supported : kSupportedLocales) {
            if (ToTag(std::string(supported)).starts_with(candidate)) return std::string(supported);
        }
        auto dash = candidate.rfind('-');
        candidate = dash == std::string::npos ? std::string() : candidate.substr(0, dash);
    }
    return std::string(kEnglish);
}

void UseLocale(const std::string& locale) {
    // Select can still fall back to English when the chosen name has no catalogue.
    Sdk().Select(ChooseLocale(locale));
}

const std::string& CurrentLocale() {
    return Sdk().locale();
}

void AddCatalogueForTesting(const std::string& locale, const std::string& json_text) {
    Sdk().AddCatalogueForTesting(locale, json_text);
}

}  // namespace hostsdk::i18n
