#pragma once
// A locale detector that answers what it was given, for tests of the locale choice.
#include <string>
#include <utility>

#include "plugin/i18n/locale_detector.h"

namespace plugin::i18n::testsupport {

class FixedDetector : public LocaleDetector {
public:
    FixedDetector(std::string locale, std::string language) : locale_(std::move(locale)), language_(std::move(language)) {}
    std::string DetectLocale() const override { return locale_; }
    std::string DetectLanguage() const override { return language_; }

private:
    std::string locale_, language_;
};

}  // namespace plugin::i18n::testsupport
