/*
 * Exercises the plug-in catalogue and T through the shared translator. Each test that depends on
 * the language calls Init itself, and the German test sets English back at its end.
 */
#include "plugin/i18n/i18n.h"

#include <gtest/gtest.h>

#include "hostsdk/i18n/catalogue.h"
#include "plugin/i18n/testsupport/fixed_detector.h"

namespace plugin::i18n {
namespace {

using testsupport::FixedDetector;

// An English operating system: with nothing configured, its "en-US" leads to en_US.
const FixedDetector kEnglishOs("en-US", "en");

TEST(PluginCatalogueTest, EnglishCatalogueParsesAndMapsEveryIdToItself) {
    auto text = Asset("plugin\\i18n\\resources\\en_US.all.json");
    ASSERT_TRUE(text.ok()) << text.error().message;
    auto catalogue = hostsdk::i18n::ParseCatalogue(*text);
    ASSERT_TRUE(catalogue.ok()) << catalogue.error().message;
    EXPECT_FALSE(catalogue->empty());
    // In the English catalogue each translation equals its id, since the id is the English text.
    for (const auto& [id, translation] : *catalogue) EXPECT_EQ(translation, id);
}

TEST(PluginCatalogueTest, UnknownAssetIsNotFound) {
    EXPECT_EQ(Asset("plugin/i18n/resources/xx_XX.all.json").error().message,
              "Asset plugin/i18n/resources/xx_XX.all.json not found");
}

TEST(PluginTranslateTest, EnglishFillsPlaceholdersOfKnownMessages) {
    // With no configured locale, "en-US" from the detector matches the supported en_US ignoring
    // case.
    ASSERT_EQ(Init("", kEnglishOs), "en_US");
    EXPECT_EQ(T("Instance {{.Instance}} does not exist.", {{"Instance", "prod-dns"}}),
              "Instance prod-dns does not exist.");
    EXPECT_EQ(T("Min: {{.Min}}.", {{"Min", "50"}}) + " " + T("Max: {{.Max}}.", {{"Max", "1000"}}),
              "Min: 50. Max: 1000.");
    EXPECT_EQ(T("Unknow output format, only JSON is supported now."),
              "Unknow output format, only JSON is supported now.");
    // A message the catalogue lacks is printed as written, yet filled in.
    EXPECT_EQ(T("Removing zone '{{.Zone}}' ...", {{"Zone", "example.com"}}), "Removing zone 'example.com' ...");
}

TEST(PluginTranslateTest, ConfiguredLocaleWithoutCatalogueStartsInEnglish) {
    // ChooseLocale passes en_GB on unchanged, and with no en_GB catalogue the translator falls
    // back to en_US.
    EXPECT_EQ(Init("en_GB", kEnglishOs), "en_US");
    EXPECT_EQ(CurrentLocale(), "en_US");
    EXPECT_EQ(T("'{{.Input}}' is required.", {{"Input", "DNS_ZONE_ID"}}), "'DNS_ZONE_ID' is required.");
}

TEST(PluginTranslateTest, GermanCatalogueIsUsedWhenPresent) {
    // The added catalogue stays for the rest of the process, so later Init calls in this binary
    // can select de_DE.
    AddCatalogueForTesting("de_DE", R"([
        {"id": "Incorrect Usage.", "translation": "Falsche Verwendung."},
        {"id": "Instance {{.Instance}} does not exist.", "translation": "Instanz {{.Instance}} existiert nicht."}])");
    ASSERT_EQ(Init("de_DE", kEnglishOs), "de_DE");
    EXPECT_EQ(T("Incorrect Usage."), "Falsche Verwendung.");
    EXPECT_EQ(T("Instance {{.Instance}} does not exist.", {{"Instance", "x"}}), "Instanz x existiert nicht.");
    EXPECT_EQ(T("Too many inputs."), "Too many inputs.");  // not translated yet: English
    // A message in neither catalogue is likewise printed as written, with its placeholder filled.
    EXPECT_EQ(T("Zone {{.Zone}} is gone.", {{"Zone", "z1"}}), "Zone z1 is gone.");

    // Chosen from the operating system just the same.
    ASSERT_EQ(Init("", FixedDetector("de-AT", "de")), "de_DE");
    // "de-AT" matches no supported locale, so the language "de" picks the first supported locale
    // starting with it, de_DE.
    EXPECT_EQ(T("Incorrect Usage."), "Falsche Verwendung.");

    // Restores English so that tests run after this one see the default language.
    Init("en_US", kEnglishOs);
    EXPECT_EQ(T("Incorrect Usage."), "Incorrect Usage.");
}

}  // namespace
}  // namespace plugin::i18n
