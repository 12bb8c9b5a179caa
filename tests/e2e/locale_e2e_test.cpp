// The language of the plug-in end to end: chosen from the configuration or
// the system locale, used for progress texts, table headers and help, and
// never touching JSON output. Expected texts come from the catalogues in the
// source tree, so a reworded translation does not break these tests.
#include <cstdlib>
#include <fstream>

#include "instance_fixture.h"

namespace e2e {
namespace {

using nlohmann::json;

// id -> translation of one catalogue file in the source tree.
std::map<std::string, std::string> Catalogue(const std::string& family, const std::string& locale) {
    // QM_SOURCE_DIR must name the source tree; when it is unset the expectation records a failure
    // and the path falls back to the current directory, so the open below still reports which
    // catalogue is missing.
    const char* root = std::getenv("QM_SOURCE_DIR");
    EXPECT_NE(root, nullptr);
    std::ifstream in(std::string(root ? root : ".") + "/src/" + family + "/i18n/resources/" + locale + ".all.json");
    std::map<std::string, std::string> out;
    // A missing catalogue yields an empty map, so a caller's at() then throws and ends that test
    // instead of comparing against nothing.
    if (!in) {
        ADD_FAILURE() << "no " << family << " catalogue for " << locale;
        return out;
    }
    // Each entry is an object with "id" and "translation"; a later duplicate id overwrites an
    // earlier one.
    for (const auto& e : json::parse(in)) out[e.at("id")] = e.at("translation");
    return out;
}

// Re-reads the catalogue on every call; at() ends the test when the id has no translation.
std::string Tr(const std::string& family, const std::string& locale, const std::string& id,
               const std::map<std::string, std::string>& data = {}) {
    std::string text = Catalogue(family, locale).at(id);
    for (const auto& [name, value] : data) {
        const std::string placeholder = "{{." + name + "}}";
        // The search resumes after the inserted value, so a value containing the placeholder is
        // not expanded again; e.g. InstanceName = "lang-dns" turns "for '{{.InstanceName}}' ..."
        // into "for 'lang-dns' ...".
        for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}

// Terminal columns of UTF-8 text; the test data is ASCII plus CJK and
// Hangul, which take two columns each.
std::size_t Columns(const std::string& text) {
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The byte count comes from the lead byte alone, and i skips the continuation bytes; e.g.
        // "é" (C3 A9) is two bytes and one column, "日" (E6 97 A5) three bytes and two columns.
        const std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Only three- and four-byte characters with a lead of 0xE2 or above count double;
        // three-byte characters led by 0xE0 or 0xE1 count one.
        columns += len >= 3 && lead >= 0xE2 ? 2 : 1;
        i += len;
    }
    return columns;
}

// A final newline adds no empty line, so "a\nb\n" gives {"a", "b"}, while "a\n\nb" keeps its empty
// middle line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

class LocaleE2ETest : public InstanceTest {
protected:
    LocaleE2ETest() : InstanceTest("lang-dns") {}
    // Preload runs only after a base setup without fatal failure and adds one zone, example.com,
    // to this fixture's instance.
    void SetUp() override {
        InstanceTest::SetUp();
        if (HasFatalFailure()) return;
        Preload({{"zones", {{{"instance_id", guid_}, {"name", "example.com"}, {"description", "web"}, {"label", "x"}}}}});
    }

    void UseLocale(const std::string& locale) const {
        json config = ReadConfig();
        config["Locale"] = locale;
        WriteConfig(config);
    }

    // LANG is set only in this command's environment; the extra arguments follow "zones".
    RunResult Zones(const std::string& lang, std::vector<std::string> more = {}) const {
        more.insert(more.begin(), "zones");
        return Dns(more, {}, {{"LANG", lang}});
    }
};

TEST_F(LocaleE2ETest, ZonesSpeaksTheChosenLanguage) {
    struct Case {
        std::string configured, lang;
        std::string plugin_locale;  // the plug-in's choice
        std::string sdk_locale;     // the host SDK follows the configured locale only
    };
    // Each row names the configured locale, LANG, the catalogue the plug-in should read and the
    // one the SDK's "OK" comes from; regional variants map to a supported catalogue, e.g. zh_TW to
    // zh_Hant, fr_CA to fr_FR.
    const Case cases[] = {
        {"de_DE", "C.UTF-8", "de_DE", "de_DE"},
        {"de_DE", "ja_JP.UTF-8", "de_DE", "de_DE"},  // the configuration wins
        {"", "ja_JP.UTF-8", "ja_JP", "en_US"},
        {"", "zh_TW.UTF-8", "zh_Hant", "en_US"},
        {"", "zh_CN.UTF-8", "zh_Hans", "en_US"},
        {"", "fr_CA.UTF-8", "fr_FR", "en_US"},
        {"", "pt_PT.UTF-8", "pt_BR", "en_US"},
        {"", "nl_NL.UTF-8", "en_US", "en_US"},
        {"", "C.UTF-8", "en_US", "en_US"},
        {"ko_KR", "C.UTF-8", "ko_KR", "ko_KR"},
        {"en_GB", "de_DE.UTF-8", "en_US", "en_US"},  // no such catalogue: English
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configured + " / " + c.lang);
        UseLocale(c.configured);
        const RunResult r = Zones(c.lang);
        ASSERT_EQ(r.status, 0) << r.err;
        // Output must begin with the translated progress line, instance name filled in, then the
        // SDK's translated "OK".
        const std::string head =
            Tr("plugin", c.plugin_locale, "Listing zones for service instance '{{.InstanceName}}' ...",
               {{"InstanceName", "lang-dns"}}) +
            "\n" + Tr("hostsdk", c.sdk_locale, "OK") + "\n";
        EXPECT_EQ(r.out.substr(0, head.size()), head) << r.out;
        // min keeps substr from throwing when the output is shorter than the head, so a short
        // output fails the assertions instead.
        const auto lines = Lines(r.out.substr(std::min(head.size(), r.out.size())));
        // After the head come only the table header and the preloaded zone's row.
        ASSERT_EQ(lines.size(), 2u) << r.out;
        EXPECT_EQ(lines[0].rfind("ID ", 0), 0u) << lines[0];
        for (const char* header : {"Name", "Status"}) {
            EXPECT_NE(lines[0].find(Tr("plugin", c.plugin_locale, header)), std::string::npos) << lines[0];
        }
        // The zone's status appears as its translated text, not the raw status name.
        EXPECT_NE(lines[1].find(Tr("plugin", c.plugin_locale, "PENDING_NETWORK_ADD")), std::string::npos) << lines[1];
    }
}

TEST_F(LocaleE2ETest, WideHeadersAndValuesStayAligned) {
    for (const std::string locale : {"ja_JP", "zh_Hant", "ko_KR"}) {
        SCOPED_TRACE(locale);
        UseLocale(locale);
        const RunResult r = Zones("C.UTF-8");
        ASSERT_EQ(r.status, 0) << r.err;
        const auto lines = Lines(r.out);
        ASSERT_EQ(lines.size(), 4u) << r.out;
        const std::string& header = lines[2];
        const std::string& row = lines[3];
        // Each column starts at the same terminal column in the header and the row.
        const auto name_at = [&](const std::string& line, const std::string& cell) {
            const auto at = line.find(" " + cell);  // a cell of its own, not inside another
            EXPECT_NE(at, std::string::npos) << cell << " in " << line;
            return at == std::string::npos ? 0 : Columns(line.substr(0, at + 1));
        };
        EXPECT_EQ(name_at(header, Tr("plugin", locale, "Name")), name_at(row, "example.com")) << r.out;
        EXPECT_EQ(name_at(header, Tr("plugin", locale, "Status")), name_at(row, Tr("plugin", locale, "PENDING_NETWORK_ADD")))
            << r.out;
    }
}

TEST_F(LocaleE2ETest, JsonOutputIsTheSameInEveryLanguage) {
    UseLocale("");
    const RunResult english = Zones("C.UTF-8", {"--output", "json"});
    ASSERT_EQ(english.status, 0) << english.err;
    ASSERT_EQ(json::parse(english.out).size(), 1u) << english.out;
    for (const std::string locale :
         {"de_DE", "es_ES", "fr_FR", "it_IT", "ja_JP", "ko_KR", "pt_BR", "zh_Hans", "zh_Hant"}) {
        UseLocale(locale);
        const RunResult r = Zones("C.UTF-8", {"--output", "json"});
        EXPECT_EQ(r.status, 0) << locale << ": " << r.err;
        // Byte-for-byte equality: no key, status or value may be translated in JSON.
        EXPECT_EQ(r.out, english.out) << locale;
    }
}

TEST_F(LocaleE2ETest, CommandHelpInFrench) {
    UseLocale("fr_FR");
    // The help must hold the French description from the catalogue and not the English source
    // text.
    const RunResult r = Run({"zones", "--help"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(Tr("plugin", "fr_FR", "List zones for a given service instance.")), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("List zones for a given service instance."), std::string::npos) << r.out;
}

}  // namespace
}  // namespace e2e
