/*
 * Maps a configured locale, or the detector's answers, to the name of a supported catalogue. The
 * full OS locale is tried before the bare language, and English is the last resort.
 */
#include "plugin/i18n/locale_choice.h"

#include <cctype>

#include "plugin/i18n/i18n.h"

namespace plugin::i18n {
namespace {

std::string Lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string FromOsLocale(const std::string& os_locale) {
    std::string name = Lower(os_locale);
    // Only the first dash changes: "zh-Hant" becomes "zh_hant", which matches zh_Hant ignoring
    // case.
    if (auto dash = name.find('-'); dash != std::string::npos) name[dash] = '_';
    for (auto supported : SUPPORTED_LOCALES) {
        if (Lower(std::string(supported)) == name) return std::string(supported);
    }
    // These aliases are checked after the direct match, so a supported name always wins over them.
    if (name == "zh_cn" || name == "zh_sg") return "zh_Hans";
    if (name == "zh_hk" || name == "zh_tw") return "zh_Hant";
    return {};
}

std::string FromOsLanguage(const std::string& os_language) {
    std::string language = Lower(os_language);
    if (language.empty()) return {};
    for (auto supported : SUPPORTED_LOCALES) {
        // Compares the first two characters of each supported name in list order. "pt" takes the
        // first Portuguese entry (pt_BR in the tests), and a language longer than two letters
        // never matches.
        if (supported.substr(0, 2) == language) return std::string(supported);
    }
    return {};
}

}  // namespace

std::string ChooseLocale(const std::string& configured_locale, const LocaleDetector& detector) {
    // A configured locale is taken as given, even without a catalogue; Init then falls back to
    // English.
    if (!configured_locale.empty()) return configured_locale;
    if (std::string locale = FromOsLocale(detector.DetectLocale()); !locale.empty()) return locale;
    if (std::string locale = FromOsLanguage(detector.DetectLanguage()); !locale.empty()) return locale;
    return std::string(hostsdk::i18n::kEnglish);
}

}  // namespace plugin::i18n
