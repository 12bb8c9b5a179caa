/*
 * Checks ParseCatalogue on the shipped English catalogue and on small inline texts. It then holds
 * ReadCatalogueQuickly to a reference reader built on the nlohmann JSON document: for each
 * accepted text both readers must succeed and give equal maps, and for each declined text the
 * quick reader must give nothing.
 */
#include "hostsdk/i18n/catalogue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hostsdk/i18n/asset.h"

namespace hostsdk::i18n {
namespace {

TEST(CatalogueTest, EnglishCatalogueParsesAndMapsEveryIdToItself) {
    auto text = Asset("i18n/resources/en_US.all.json");
    ASSERT_TRUE(text.ok()) << text.error().message;
    auto catalogue = ParseCatalogue(*text);
    ASSERT_TRUE(catalogue.ok()) << catalogue.error().message;
    EXPECT_FALSE(catalogue->empty());
    // Each English translation must equal its identifier, since the Translator serves English
    // without loading any catalogue and relies on this.
    for (const auto& [id, translation] : *catalogue) EXPECT_EQ(translation, id);
}

TEST(CatalogueTest, ReadsEntriesAndRejectsMalformedFiles) {
    auto ok = ParseCatalogue(R"([{"id":"OK","translation":"Gut"},{"id":"X"},{"id":"OK","translation":"Fein"}])");
    ASSERT_TRUE(ok.ok());
    // "OK" is listed twice, so the later "Fein" wins; "X" has no translation and maps to "".
    EXPECT_EQ(ok->at("OK"), "Fein");
    EXPECT_EQ(ok->at("X"), "");

    EXPECT_EQ(ParseCatalogue("[").error().message, "the catalogue is not valid JSON");
    EXPECT_EQ(ParseCatalogue(R"({"id":"a"})").error().message, "the catalogue is not a JSON array");
    // The entry index counts from zero: the second object lacks "id", so the message names entry
    // 1.
    EXPECT_EQ(ParseCatalogue(R"([{"id":"a"},{"translation":"b"}])").error().message,
              "catalogue entry 1 has no text \"id\"");
}

// The catalogue as the JSON library's document gives it.
std::optional<Catalogue> LibraryCatalogue(const std::string& text) {
    // With no callback and exceptions turned off, a parse error yields a discarded value instead
    // of throwing, and that value is checked next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) return std::nullopt;
    Catalogue catalogue;
    for (const auto& entry : doc) {
        // One bad entry rejects the whole text rather than being skipped.
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) return std::nullopt;
        auto translation = entry.find("translation");
        // Duplicate keys are resolved inside the document before this lookup, so the quick reader
        // must keep whichever "id" or "translation" the library keeps; a missing or non-text
        // translation becomes "".
        catalogue[entry["id"].get<std::string>()] =
            translation != entry.end() && translation->is_string() ? translation->get<std::string>() : "";
    }
    return catalogue;
}

TEST(CatalogueTest, QuickReadGivesTheLibrarysCatalogueOrDeclines) {
    std::vector<std::string> accepted = {
        "[]",
        " [ ] \n",
        R"([{"id":"OK","translation":"Gut"},{"id":"X"},{"id":"OK","translation":"Fein"}])",
        R"([{"translation":"t","id":"a\"b\\c\n\u00e9","extra":[1,{"x":null}]}])",
        R"([{"id":"a","translation":5},{"id":"b","translation":null},{"id":"c","translation":{"x":"y"}}])",
        R"([{"id":"a","translation":"first","translation":7},{"id":"b","translation":7,"translation":"last"}])",
        R"([{"id":5,"id":"last"}])",
        "[{\"id\":\"\xe7\xae\xa1\",\"translation\":\"\xc3\xa4\"}]",
    };
    // Every shipped catalogue is compared in plugin/i18n's consistency test.
    accepted.push_back(*Asset("i18n/resources/de_DE.all.json"));
    for (const auto& text : accepted) {
        const auto library = LibraryCatalogue(text);
        const auto quick = ReadCatalogueQuickly(text);
        // Asserting that the reference accepts the text first keeps a broken fixture from passing
        // as a quick-reader mismatch.
        ASSERT_TRUE(library.has_value()) << text;
        ASSERT_TRUE(quick.has_value()) << text;
        EXPECT_EQ(*quick, *library) << text;
    }

    const std::string declined[] = {
        "", "[", "[{}]", "{\"id\":\"a\"}", "[{\"id\":\"a\"}] x", "[{\"id\":\"a\"},]", "[null]",
        "[{\"translation\":\"b\"}]", "[{\"id\":5}]", "[{\"id\":\"a\",\"id\":null}]",
        "\xef\xbb\xbf[]", "[{\"id\":\"bad \xff\"}]", "[{\"id\":\"a\",\"translation\":\"raw \n\"}]",
        "[{\"id\":\"a\" \"translation\":\"b\"}]",
    };
    // Only the quick reader is checked here; some of these, such as the leading byte order mark,
    // are texts the header says it leaves to the library rather than judging them itself.
    for (const auto& text : declined) EXPECT_FALSE(ReadCatalogueQuickly(text).has_value()) << text;
}

}  // namespace
}  // namespace hostsdk::i18n
