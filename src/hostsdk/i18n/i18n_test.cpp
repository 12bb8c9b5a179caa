/*
 * Checks how host locale strings map to catalogue names, then walks the process-wide translate
 * function through several switches, each step relying on the state the previous one left.
 */
#include "hostsdk/i18n/i18n.h"

#include <gtest/gtest.h>

namespace hostsdk::i18n {
namespace {

TEST(SdkLocaleTest, ChoosesCatalogueFromLanguageTag) {
    // "en_GB" shows the fallback to shorter forms: "en-gb" matches nothing, and "en" prefixes
    // "en-us".
    const std::pair<std::string, std::string> cases[] = {
        {"", "en_US"},
        {"en_US", "en_US"},
        {"fr_FR", "fr_FR"},
        {"FR-fr", "fr_FR"},
        {"fr_CA", "fr_FR"},       // shorter form "fr"
        {"de", "de_DE"},
        {"pt_PT", "pt_BR"},
        {"zh_CN", "zh_Hans"},
        {"zh-sg", "zh_Hans"},
        {"zh_TW", "zh_Hant"},
        {"zh_HK", "zh_Hant"},
        {"zh_Hant", "zh_Hant"},
        {"zh-Hant-TW", "zh_Hant"},
        {"zh", "zh_Hans"},        // both Chinese catalogues match; Simplified wins
        {"en_GB", "en_US"},
        {"nl_NL", "en_US"},
        {"-", "en_US"},
    };
    for (const auto& [locale, want] : cases) EXPECT_EQ(ChooseLocale(locale), want) << locale;
}

TEST(SdkLocaleTest, UseLocaleSwitchesTheProcessWideFunction) {
    EXPECT_EQ(T("FAILED"), "FAILED");
    // The added catalogue stays in the process-wide translator for the rest of the run.
    AddCatalogueForTesting("ja_JP", R"([{"id":"FAILED","translation":"失敗"}])");
    UseLocale("ja-JP");
    EXPECT_EQ(CurrentLocale(), "ja_JP");
    EXPECT_EQ(T("FAILED"), "失敗");
    UseLocale("ko_KR");  // the built-in catalogue
    EXPECT_EQ(CurrentLocale(), "ko_KR");
    EXPECT_EQ(T("FAILED"), "실패");
    UseLocale("zh_TW");
    EXPECT_EQ(CurrentLocale(), "zh_Hant");
    // Only checks that no placeholder is left unfilled, whatever the zh_Hant text says.
    EXPECT_EQ(T("Please enter a number between 1 to {{.Count}}.", {{"Count", "3"}}).find("{{"), std::string::npos);
    // "xx-xx" and then "xx" match nothing, so English is selected.
    UseLocale("xx_XX");  // no catalogue: English
    EXPECT_EQ(CurrentLocale(), "en_US");
    EXPECT_EQ(T("FAILED"), "FAILED");
    UseLocale("");
    EXPECT_EQ(CurrentLocale(), "en_US");
}

}  // namespace
}  // namespace hostsdk::i18n
