#pragma once
// The operating system's view of the user's language.
#include <string>

namespace plugin::i18n {

class LocaleDetector {
public:
    virtual ~LocaleDetector() = default;
    // The user's locale as a language tag such as "en-US"; empty when unknown.
    virtual std::string DetectLocale() const = 0;
    // The user's two-letter language such as "en"; empty when unknown.
    virtual std::string DetectLanguage() const = 0;
};

}  // namespace plugin::i18n
