// Every built-in catalogue of both families must match its English one, and
// every message the code translates must be in the English catalogue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "hostsdk/i18n/asset.h"
#include "hostsdk/i18n/catalogue.h"
#include "hostsdk/i18n/template.h"
#include "plugin/i18n/i18n.h"

namespace plugin::i18n {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;  // id, translation

// One catalogue family. name labels the failures, prefix is the directory part of every asset
// path, read fetches a catalogue's text by path, and table lists the built-in assets.
struct Family {
    std::string name;
    std::string prefix;
    std::function<common::Result<std::string>(const std::string&)> read;
    hostsdk::i18n::AssetTable table;
};

// Index 0 is the plug-in family and index 1 is the host SDK; the last test picks the English
// catalogues by these positions.
std::vector<Family> Families() {
    return {{"plug-in", "plugin/i18n/resources/", Asset, resources::Catalogues()},
            {"host SDK", "i18n/resources/", hostsdk::i18n::Asset, hostsdk::i18n::resources::Catalogues()}};
}

// Reads prefix + locale + ".all.json" as a JSON array of {id, translation} objects, keeping file
// order and any repeated ids. A failed read is reported and gives an empty list, so the caller
// sees no ids instead of stopping.
Entries Read(const Family& family, const std::string& locale) {
    auto text = family.read(family.prefix + locale + ".all.json");
    EXPECT_TRUE(text.ok()) << text.error().message;
    Entries entries;
    if (!text.ok()) return entries;
    // at() and get() throw when an entry lacks either key or holds a non-string, which fails the
    // test instead of skipping the entry.
    for (const auto& e : nlohmann::json::parse(*text)) {
        entries.emplace_back(e.at("id").get<std::string>(), e.at("translation").get<std::string>());
    }
    return entries;
}

std::set<std::string> Ids(const Entries& entries) {
    std::set<std::string> ids;
    for (const auto& [id, translation] : entries) ids.insert(id);
    return ids;
}

// The English catalogue is also in the asset table, so it is compared with itself. That still
// checks its translations for emptiness and for matching placeholders.
TEST(CatalogueConsistencyTest, EveryCatalogueMatchesEnglish) {
    for (const auto& family : Families()) {
        const Entries english = Read(family, "en_US");
        ASSERT_FALSE(english.empty()) << family.name;
        const std::set<std::string> english_ids = Ids(english);
        for (const auto& asset : family.table.assets) {
            // The locale comes from the asset path. "plugin/i18n/resources/de_DE.all.json" loses
            // the prefix to give "de_DE.all.json", then loses everything from the first dot,
            // leaving "de_DE".
            std::string locale = std::string(asset.path).substr(family.prefix.size());
            locale = locale.substr(0, locale.find('.'));
            SCOPED_TRACE(family.name + " " + locale);
            const Entries entries = Read(family, locale);
            const std::set<std::string> ids = Ids(entries);
            // Ids are compared as sets in both directions, so a missing or an extra id fails.
            // Duplicate ids within one catalogue are not caught here.
            for (const auto& id : english_ids) EXPECT_TRUE(ids.count(id)) << "missing: " << id;
            for (const auto& id : ids) EXPECT_TRUE(english_ids.count(id)) << "extra: " << id;
            for (const auto& [id, translation] : entries) {
                EXPECT_FALSE(translation.empty()) << "empty translation: " << id;
                // The id is the English text, so its fields are the ones the code fills. Each
                // translation must use exactly the same fields, as TemplateFields reads them.
                auto want = hostsdk::i18n::TemplateFields(id);
                auto got = hostsdk::i18n::TemplateFields(translation);
                ASSERT_TRUE(want.ok()) << want.error().message;
                ASSERT_TRUE(got.ok()) << got.error().message;
                EXPECT_EQ(*got, *want) << "placeholders differ: " << translation;
            }
        }
    }
}

// Every run reads its catalogue with the quick reader: it must read each
// shipped catalogue as the JSON document does (the last of a repeated id).
TEST(CatalogueConsistencyTest, TheQuickReaderReadsEveryCatalogueAsTheDocumentDoes) {
    for (const auto& family : Families()) {
        for (const auto& asset : family.table.assets) {
            std::string locale = std::string(asset.path).substr(family.prefix.size());
            locale = locale.substr(0, locale.find('.'));
            SCOPED_TRACE(family.name + " " + locale);
            auto text = family.read(asset.path);
            ASSERT_TRUE(text.ok()) << text.error().message;
            hostsdk::i18n::Catalogue expected;
            // The expected map assigns entries in file order, so a later duplicate overwrites an
            // earlier one, and the quick reader's result must equal it.
            for (const auto& [id, translation] : Read(family, locale)) expected[id] = translation;
            const auto quick = hostsdk::i18n::ReadCatalogueQuickly(*text);
            ASSERT_TRUE(quick.has_value());
            EXPECT_EQ(*quick, expected);
        }
    }
}

// A translated id found in the source, and whether its call was spelled hostsdk::i18n::T.
struct Call {
    std::string id;
    bool sdk;  // hostsdk::i18n::T
};

// The string literal (adjacent pieces joined) starting at code[i], if any;
// `i` ends past it.
std::optional<std::string> Literal(const std::string& code, std::size_t& i) {
    // Blanks, newlines included, may separate adjacent pieces, as in a literal split across lines.
    auto skip_space = [&] { while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i]))) ++i; };
    std::string text;
    bool literal = false;
    // The loop continues while the next non-blank character opens another literal, so "a" "b"
    // yields "ab" and i ends after the last closing quote and any blanks.
    for (skip_space(); i < code.size() && code[i] == '"'; skip_space()) {
        literal = true;
        for (++i; i < code.size() && code[i] != '"'; ++i) {
            if (code[i] != '\\') {
                text += code[i];
                continue;
            }
            char c = code[++i];
            text += c == 'n' ? '\n' : c == 't' ? '\t' : c;
        }
        ++i;
    }
    // When no literal follows, as in T(message) with a variable, there is no id and i rests on the
    // first non-blank character.
    if (!literal) return std::nullopt;
    return text;
}

// Message ids in code: literals passed first to a translate call,
// T("..." "...", ...), the load-balancing families' progress messages,
// .getting = "...", which their shared flow translates, and the commands'
// summaries, .summary = "...", translated when shown.
std::vector<Call> TranslatedIds(const std::string& code) {
    std::vector<Call> ids;
    // Rejects matches inside a longer name such as "GT(" or "my_T(" by requiring that the previous
    // character is not a letter, digit or underscore.
    auto word_start = [&](std::size_t pos) {
        return pos == 0 || !(std::isalnum(static_cast<unsigned char>(code[pos - 1])) || code[pos - 1] == '_');
    };
    auto in_comment = [&](std::size_t pos) {
        // A match counts as commented out only when the first non-blank text on its line is "//".
        // A trailing comment after code on the same line is still scanned.
        const std::size_t line = code.rfind('\n', pos) + 1;  // npos + 1 == 0
        return code.find_first_not_of(" \t", line) == code.find("//", line);
    };
    for (std::size_t pos = code.find("T("); pos != std::string::npos; pos = code.find("T(", pos + 2)) {
        if (!word_start(pos) || in_comment(pos)) continue;
        std::size_t i = pos + 2;
        auto id = Literal(code, i);
        // The literal must be followed by ',' or ')', so a first argument such as "a" + b is not
        // counted.
        if (id && i < code.size() && (code[i] == ',' || code[i] == ')')) {
            // The call belongs to the SDK when the text just before T( ends with hostsdk::i18n::.
            ids.push_back({*id, std::string_view(code).substr(0, pos).ends_with("hostsdk::i18n::")});
        }
    }
    for (const char* field : {".creating", ".updating", ".getting", ".listing", ".emptyList", ".confirmDelete",
                              ".deleting", ".summary"}) {
        // The opener needs exactly one space before '=', so .getting="..." is not found. A value
        // that is not a literal yields no id.
        const std::string opener = std::string(field) + " =";
        for (std::size_t pos = code.find(opener); pos != std::string::npos; pos = code.find(opener, pos + 1)) {
            std::size_t i = pos + opener.size();
            if (auto id = Literal(code, i); id && !in_comment(pos)) ids.push_back({*id, false});
        }
    }
    return ids;
}

TEST(CatalogueConsistencyTest, EveryTranslatedLiteralIsInTheEnglishCatalogue) {
    // QM_SOURCE_DIR must point at the source tree; the scan reads its src directory.
    const char* root = std::getenv("QM_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    const auto families = Families();
    const std::set<std::string> plugin_ids = Ids(Read(families[0], "en_US"));
    const std::set<std::string> sdk_ids = Ids(Read(families[1], "en_US"));
    const std::filesystem::path src = std::filesystem::path(root) / "src";
    std::size_t found = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(src)) {
        const auto ext = file.path().extension();
        const std::string name = file.path().filename().string();
        // Only .cpp and .h files are scanned. Tests and plugin/testsupport are left out, since
        // tests call T with messages the catalogue lacks, as i18n_test.cpp does.
        if ((ext != ".cpp" && ext != ".h") || name.ends_with("_test.cpp")) continue;
        const std::string rel = std::filesystem::relative(file.path(), src).generic_string();
        if (rel.starts_with("plugin/testsupport/")) continue;
        std::ifstream in(file.path());
        std::stringstream code;
        code << in.rdbuf();
        // The host SDK translates with its own catalogue, everything else with the plug-in's.
        const bool sdk = rel.starts_with("hostsdk/");
        for (const auto& call : TranslatedIds(code.str())) {
            ++found;
            // Any id in a hostsdk/ file, and any hostsdk::i18n::T call elsewhere, is looked up in
            // the SDK's English catalogue; every other id is looked up in the plug-in's.
            EXPECT_TRUE((sdk || call.sdk ? sdk_ids : plugin_ids).count(call.id))
                << rel << ": not in the English catalogue: " << call.id;
        }
    }
    EXPECT_GT(found, 100u);  // the scan saw the call sites at all
}

}  // namespace
}  // namespace plugin::i18n
