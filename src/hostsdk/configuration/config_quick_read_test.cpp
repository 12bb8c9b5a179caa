/*
 * Checks ReadConfigQuickly against the library road it stands in for. Texts it must accept also go
 * through nlohmann::json::parse and FromJSON, and the two records must serialize identically.
 * Texts it must decline, from damaged JSON to legal but ambiguous files, must give nothing.
 */
#include "hostsdk/configuration/config_quick_read.h"

#include <gtest/gtest.h>

namespace hostsdk::configuration {
namespace {

// The record the library's road gives, or nothing when it fails.
std::optional<SVConfigData> LibraryRecord(const std::string& text) {
    // The throwing parse, so any malformed text yields nothing rather than a discarded value.
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    SVConfigData data;
    // FromJSON's status is truthy on error.
    if (FromJSON(doc, data)) return std::nullopt;
    return data;
}

// Comparing serialized records covers every field, the nested records and each list item in one
// check.
std::string Dumped(const SVConfigData& data) { return ToJSON(data).dump(); }

// The file the host writes: every key, nested records, a list.
std::string HostFile() {
    SVConfigData data;
    data.APIEndpoint = "https://cloud.example";
    data.IAMToken = "Bearer a.b.c";
    data.Account = {"guid", "Name \"quoted\"", "owner"};
    data.ResourceGroup = {"g", "default", "ACTIVE", true, "q"};
    data.PluginRepos = {{"Zazuz", "https://plugins.example"}, {"Other", ""}};
    // Extremes: a negative value and the largest int64 must both come through the quick integer
    // reader unchanged.
    data.HTTPTimeout = -5;
    data.UpdateCheckInterval = 9223372036854775807;
    data.Locale = "de_DE";
    return ToJSON(data).dump(2);
}

TEST(ConfigQuickReadTest, ReadsWhatTheLibraryReads) {
    // Each text covers a case the quick reader must match exactly: surrounding whitespace, escapes
    // including a surrogate pair and an escaped key name, raw UTF-8, deep unknown values, nulls
    // that keep defaults, unknown and null members inside a record, -0 and the smallest int64, and
    // an unknown key given twice, which is skipped both times.
    const std::string accepted[] = {
        HostFile(),
        "{}",
        " \r\n\t{ \"Locale\" : \"zH_hANs\" } \n",
        R"({"Locale": "fr\u005fFR", "IAMToken": "a\"b\\c\/d\n\t\u00e9\ud83d\ude00", "Lo\u0063ale2": 1})",
        "{\"Locale\": \"\xc3\xa4\xe7\xae\xa1\"}",
        R"({"Unknown": {"deep": [1, -2.5e3, true, null, "x", {"a": []}]}, "Locale": "it_IT"})",
        R"({"Locale": null, "LoginAt": null, "Account": null, "ResourceGroup": null, "PluginRepos": null})",
        R"({"PluginRepos": [], "Account": {"Name": "n", "Extra": [1], "Owner": null}})",
        R"({"HTTPTimeout": -0, "UpdateCheckInterval": -9223372036854775808, "IsPrivate": false})",
        R"({"Unknown": 1, "Unknown": "twice"})",
    };
    for (const auto& text : accepted) {
        const auto quick = ReadConfigQuickly(text);
        const auto library = LibraryRecord(text);
        // The library is checked first, so a failure here points at the test text rather than the
        // quick reader.
        ASSERT_TRUE(library.has_value()) << text;
        ASSERT_TRUE(quick.has_value()) << text;
        // Equal dumps mean no field differs, defaults included.
        EXPECT_EQ(Dumped(*quick), Dumped(*library)) << text;
    }
}

// Whatever the library refuses, repairs or might read otherwise is left to
// it, so its error texts and its choices stay.
TEST(ConfigQuickReadTest, LeavesDamageAndOddsToTheLibrary) {
    // Each text either fails in the library or is one the quick reader turns down on purpose:
    // trailing data, a byte order mark, wrong types, integers out of range or written with a
    // fraction or exponent, a repeated known key, invalid UTF-8, a raw control character, bad
    // escapes, a lone low surrogate, misspelt literals, a leading zero and unquoted keys.
    const std::string declined[] = {
        "",
        "   ",
        "{",
        "{\"Locale\": \"de_DE\"",
        "{\"Locale\": \"de_DE\",}",
        "{\"Locale\": \"de_DE\"} x",
        "{\"Locale\": \"de_DE\"}{}",
        "[]",
        "null",
        "\"text\"",
        "\xef\xbb\xbf{\"Locale\": \"de_DE\"}",
        "{\"Locale\": 5}",
        "{\"Locale\": true}",
        "{\"IsPrivate\": \"yes\"}",
        "{\"IsPrivate\": 1}",
        "{\"HTTPTimeout\": 1.0}",
        "{\"HTTPTimeout\": 1e3}",
        "{\"HTTPTimeout\": 9223372036854775808}",
        "{\"HTTPTimeout\": \"5\"}",
        "{\"Account\": []}",
        "{\"Account\": {\"Name\": 1}}",
        "{\"ResourceGroup\": {\"Default\": \"true\"}}",
        "{\"PluginRepos\": {}}",
        "{\"PluginRepos\": [null]}",
        "{\"PluginRepos\": [{\"URL\": false}]}",
        // The library keeps the last of a repeated key, null included.
        "{\"Locale\": \"de_DE\", \"Locale\": null}",
        "{\"Account\": {\"Name\": \"a\"}, \"Account\": {\"Owner\": \"b\"}}",
        "{\"Account\": {\"Name\": \"a\", \"Name\": null}}",
        "{\"Locale\": \"bad \xff byte\"}",
        "{\"Locale\": \"raw \n line\"}",
        "{\"Locale\": \"\\x\"}",
        "{\"Locale\": \"\\udc00\"}",
        "{\"Locale\": nul}",
        "{\"Unknown\": tru}",
        "{\"Unknown\": 01}",
        "{Locale: \"de_DE\"}",
    };
    // Only declining is checked here; what the library then does with these texts is left to
    // core_config_test.
    for (const auto& text : declined) EXPECT_FALSE(ReadConfigQuickly(text).has_value()) << text;
}

}  // namespace
}  // namespace hostsdk::configuration
