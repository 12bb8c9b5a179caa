#include "hostsdk/i18n/catalogue.h"

#include <gtest/gtest.h>

#include "hostsdk/i18n/asset.h"

namespace hostsdk::i18n {
namespace {

TEST(CatalogueTest, EnglishCatalogueParsesAndMapsEveryIdToItself) {
    auto text = Asset("i18n/resources/en_US.all.json");
    ASSERT_TRUE(text.ok()) << text.error().message;
    auto catalogue = ParseCatalogue(*text);
    ASSERT_TRUE(catalogue.ok()) << catalogue.error().message;
    EXPECT_FALSE(catalogue->empty());
    for (const auto& [id, translation] : *catalogue) EXPECT_EQ(translation, id);
}

TEST(CatalogueTest, ReadsEntriesAndRejectsMalformedFiles) {
    auto ok = ParseCatalogue(R"([{"id":"OK","translation":"Gut"},{"id":"X"},{"id":"OK","translation":"Fein"}])");
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok->at("OK"), "Fein");
    EXPECT_EQ(ok->at("X"), "");

    EXPECT_EQ(ParseCatalogue("[").error().message, "the catalogue is not valid JSON");
    EXPECT_EQ(ParseCatalogue(R"({"id":"a"})").error().message, "the catalogue is not a JSON array");
    EXPECT_EQ(ParseCatalogue(R"([{"id":"a"},{"translation":"b"}])").error().message,
              "catalogue entry 1 has no text \"id\"");
}

}  // namespace
}  // namespace hostsdk::i18n
