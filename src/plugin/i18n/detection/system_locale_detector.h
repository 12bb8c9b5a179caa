#pragma once
// The user's locale and language as the environment states them: the first
// non-empty of LC_ALL, LC_MESSAGES and LANG ("de_DE.UTF-8" reads as de-DE),
// else, on Windows, the user locale ("de-DE").
#include "platform/environment.h"
#include "plugin/i18n/locale_detector.h"

namespace plugin::i18n {

class SystemLocaleDetector final : public LocaleDetector {
public:
    explicit SystemLocaleDetector(const platform::Environment& env) : env_(env) {}

    // "de-DE" for "de_DE.UTF-8", "de" for "de"; empty for "C", "POSIX" or
    // nothing set.
    std::string DetectLocale() const override;
    // The language part in lower case, such as "de"; empty as above.
    std::string DetectLanguage() const override;

private:
    const platform::Environment& env_;
};

}  // namespace plugin::i18n
