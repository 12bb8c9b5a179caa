/*
 * Drives a Translator over the built-in catalogue table through several cases: English with known
 * and unknown identifiers, a German test catalogue with empty translations, a locale without a
 * catalogue, and a catalogue that fails to parse.
 */
#include "hostsdk/i18n/translator.h"

#include <gtest/gtest.h>

#include "hostsdk/i18n/asset.h"
#include "hostsdk/i18n/catalogue.h"
#include "hostsdk/i18n/template.h"

namespace hostsdk::i18n {
namespace {

constexpr const char* kPrefix = "i18n/resources/";

TEST(TranslatorTest, EnglishFillsPlaceholdersOfKnownAndUnknownIds) {
    Translator t(resources::Catalogues(), kPrefix);
    EXPECT_EQ(t.locale(), "en_US");
    EXPECT_EQ(t.Translate("Please enter a number between 1 to {{.Count}}.", {{"Count", "3"}}),
              "Please enter a number between 1 to 3.");
    EXPECT_EQ(t.Translate("OK", {}), "OK");
    // Not in the catalogue: shown as written, placeholders filled all the same.
    EXPECT_EQ(t.Translate("Deleting zone '{{.Zone}}' ...", {{"Zone", "z"}}), "Deleting zone 'z' ...");
    // An empty identifier holds no "{{" and comes back as the empty string.
    EXPECT_EQ(t.Translate("", {}), "");
}

TEST(TranslatorTest, EnglishKnowsEveryIdOfItsCatalogue) {
    // The build-time list of placeholder ids must agree with the file.
    Translator t(resources::Catalogues(), kPrefix);
    auto catalogue = ParseCatalogue(*Asset("i18n/resources/en_US.all.json"));
    ASSERT_TRUE(catalogue.ok());
    for (const auto& [id, translation] : *catalogue) {
        // With no data each placeholder renders as "<no value>", so that is the English text the
        // translator must produce.
        EXPECT_EQ(t.Translate(id, {}), FillTemplate(id, {})) << id;
    }
}

TEST(TranslatorTest, OtherLanguageIsLoadedAndUsed) {
    Translator t(resources::Catalogues(), kPrefix);
    // The empty translations exercise the English fallback, both with and without placeholders.
    t.AddCatalogueForTesting("de_DE", R"([
        {"id": "OK", "translation": "OK!"},
        {"id": "Please enter a number between 1 to {{.Count}}.", "translation": "Zahl von 1 bis {{.Count}}."},
        {"id": "Please enter value.", "translation": ""},
        {"id": "Invalid token: {{.T}}", "translation": ""}])");
    // Select accepts de_DE because the test catalogue counts as built in; loading waits for the
    // first Translate.
    EXPECT_EQ(t.Select("de_DE"), "de_DE");
    EXPECT_EQ(t.Translate("OK", {}), "OK!");
    EXPECT_EQ(t.Translate("Please enter a number between 1 to {{.Count}}.", {{"Count", "4"}}), "Zahl von 1 bis 4.");
    EXPECT_EQ(t.Translate("Please enter value.", {}), "Please enter value.");  // empty translation
    // A missing id or an empty translation is shown in English, still filled.
    EXPECT_EQ(t.Translate("Elapsed: {{.T}}", {{"T", "1"}}), "Elapsed: 1");
    EXPECT_EQ(t.Translate("Invalid token: {{.T}}", {{"T", "2"}}), "Invalid token: 2");
    EXPECT_TRUE(t.load_error().empty());

    EXPECT_EQ(t.Select("en_US"), "en_US");
    // Back in English, the German catalogue is no longer consulted.
    EXPECT_EQ(t.Translate("OK", {}), "OK");
}

TEST(TranslatorTest, LocaleWithoutCatalogueFallsBackToEnglish) {
    Translator t(resources::Catalogues(), kPrefix);
    // Unlike ChooseLocale, Select does no tag matching: "en_GB" has no catalogue of its own, so
    // English is selected.
    EXPECT_EQ(t.Select("en_GB"), "en_US");
    EXPECT_EQ(t.Select("xx"), "en_US");
    EXPECT_EQ(t.Translate("Please enter a number between 1 to {{.Count}}.", {{"Count", "2"}}),
              "Please enter a number between 1 to 2.");
}

TEST(TranslatorTest, BrokenCatalogueFallsBackToEnglishAndSaysWhy) {
    Translator t(resources::Catalogues(), kPrefix);
    t.AddCatalogueForTesting("fr_FR", "not json");
    // Select only checks that a catalogue exists, so the broken text is accepted here and fails at
    // the first Translate.
    EXPECT_EQ(t.Select("fr_FR"), "fr_FR");
    EXPECT_EQ(t.Translate("Please enter a number between 1 to {{.Count}}.", {{"Count", "2"}}),
              "Please enter a number between 1 to 2.");
    // The failed load switched the translator to English.
    EXPECT_EQ(t.locale(), "en_US");
    // The message names the asset path even though the text came from the test hook, because Load
    // builds the path first.
    EXPECT_EQ(t.load_error(),
              "Could not load translations 'i18n/resources/fr_FR.all.json': the catalogue is not valid JSON");
}

}  // namespace
}  // namespace hostsdk::i18n
