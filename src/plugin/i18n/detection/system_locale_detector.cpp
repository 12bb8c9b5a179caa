/*
 * Reads the locale string from the environment, or from the platform user locale when none is set,
 * and splits it into a language and an optional territory that both detector methods use.
 */
#include "plugin/i18n/detection/system_locale_detector.h"

#include <algorithm>
#include <cctype>

#include "platform/user_locale.h"

namespace plugin::i18n {
namespace {

struct Parts {
    std::string language;
    std::string territory;
};

bool AllAlpha(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

// language[_territory][.codeset][@modifier]
Parts Split(const platform::Environment& env) {
    // The first variable with a non-empty value wins, so an empty LC_ALL falls through to
    // LC_MESSAGES.
    std::string value = env.FirstNonEmpty({"LC_ALL", "LC_MESSAGES", "LANG"});
    // Windows keeps the user's locale outside the environment ("de-DE").
    if (value.empty()) value = platform::UserLocaleName();
    // Drops the codeset and the modifier: "sr_RS@latin" becomes "sr_RS" and "C.UTF-8" becomes "C".
    value = value.substr(0, value.find_first_of(".@"));
    if (value == "C" || value == "POSIX") return {};
    // Both "_" and the "-" of Windows names separate the territory. Only the language is checked;
    // the territory is kept as found.
    auto sep = value.find_first_of("_-");
    Parts parts{value.substr(0, sep), sep == std::string::npos ? std::string() : value.substr(sep + 1)};
    // A language with any non-letter gives empty parts. For example, "../x" splits into ".." and
    // "x" and is rejected whole.
    if (parts.language.empty() || !AllAlpha(parts.language)) return {};
    return parts;
}

}  // namespace

std::string SystemLocaleDetector::DetectLocale() const {
    Parts parts = Split(env_);
    // The separator becomes "-" and the case is kept, so "zh_TW" gives "zh-TW" and "PT" stays
    // "PT".
    return parts.territory.empty() ? parts.language : parts.language + "-" + parts.territory;
}

std::string SystemLocaleDetector::DetectLanguage() const {
    std::string language = Split(env_).language;
    for (auto& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return language;
}

}  // namespace plugin::i18n
