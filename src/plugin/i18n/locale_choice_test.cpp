#include "plugin/i18n/locale_choice.h"

#include <gtest/gtest.h>

#include "plugin/i18n/testsupport/fixed_detector.h"

namespace plugin::i18n {
namespace {

using testsupport::FixedDetector;

TEST(LocaleChoiceTest, ConfiguredThenOsLocaleThenOsLanguageThenEnglish) {
    struct Case {
        std::string configured, os_locale, os_language, want;
    };
    const Case cases[] = {
        {"de_DE", "en-US", "en", "de_DE"},  // configuration wins over the OS
        {"en_GB", "fr-FR", "fr", "en_GB"},  // taken as given; Init falls back to English
        {"", "zh-TW", "zh", "zh_Hant"},
        {"", "zh-HK", "zh", "zh_Hant"},
        {"", "zh-CN", "zh", "zh_Hans"},
        {"", "zh-SG", "zh", "zh_Hans"},
        {"", "zh-Hant", "zh", "zh_Hant"},   // a supported name, case ignored
        {"", "FR-fr", "fr", "fr_FR"},
        {"", "pt-PT", "pt", "pt_BR"},       // by language
        {"", "", "JA", "ja_JP"},
        {"", "zh-MO", "zh", "zh_Hans"},     // first Chinese catalogue in order
        {"", "nl-NL", "nl", "en_US"},
        {"", "", "", "en_US"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseLocale(c.configured, FixedDetector(c.os_locale, c.os_language)), c.want)
            << "configured=" << c.configured << " os=" << c.os_locale << "/" << c.os_language;
    }
}

}  // namespace
}  // namespace plugin::i18n
