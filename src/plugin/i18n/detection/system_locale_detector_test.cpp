/*
 * Runs the detector over fixed environments that cover variable precedence, stripped codesets and
 * modifiers, the C and POSIX locales, and a value with non-letters. Each case states both the
 * expected locale and the expected language.
 */
#include "plugin/i18n/detection/system_locale_detector.h"

#include <gtest/gtest.h>

namespace plugin::i18n {
namespace {

TEST(SystemLocaleDetectorTest, ReadsTheFirstSetVariable) {
    struct Case {
        platform::MapEnvironment env;
        std::string locale, language;
    };
    const Case cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "de-DE", "de"},
        {{{"LANG", "zh_TW"}}, "zh-TW", "zh"},
        {{{"LANG", "sr_RS@latin"}}, "sr-RS", "sr"},
        {{{"LANG", "PT"}}, "PT", "pt"},
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "it_IT"}, {"LANG", "de_DE"}}, "fr-FR", "fr"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "it_IT"}, {"LANG", "de_DE"}}, "it-IT", "it"},
        {{{"LANG", "C"}}, "", ""},
        {{{"LANG", "C.UTF-8"}}, "", ""},
        {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, "", ""},
        {{{"LANG", "../x"}}, "", ""},
#ifndef _WIN32  // Windows then reads the user locale
        {{}, "", ""},
#endif
    };
    // Each case gets a fresh detector. Failures are labelled with the case's LANG value.
    for (const auto& c : cases) {
        SystemLocaleDetector detector(c.env);
        EXPECT_EQ(detector.DetectLocale(), c.locale) << c.env.Get("LANG");
        EXPECT_EQ(detector.DetectLanguage(), c.language) << c.env.Get("LANG");
    }
}

}  // namespace
}  // namespace plugin::i18n
