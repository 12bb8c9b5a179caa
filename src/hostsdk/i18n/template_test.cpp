/*
 * Table tests for FillTemplate over present, missing, repeated and spaced field names and
 * non-field actions, plus TemplateFields cases that must list names or fail.
 */
#include "hostsdk/i18n/template.h"

#include <gtest/gtest.h>

namespace hostsdk::i18n {
namespace {

TEST(FillTemplateTest, FillsPlaceholders) {
    struct Case {
        std::string text;
        std::map<std::string, std::string> data;
        std::string want;
    };
    // "{{.}}" is not a field because its name is empty, and the trailing "{{" has no closing pair,
    // so both stay as written.
    const Case cases[] = {
        {"Instance {{.Instance}} does not exist.", {{"Instance", "prod-dns"}}, "Instance prod-dns does not exist."},
        {"'{{.ArgDomain}}' and '{{.ArgName}}' are both required.", {{"ArgDomain", "A"}, {"ArgName", "B"}},
         "'A' and 'B' are both required."},
        {"{{.X}}{{.X}}", {{"X", "ab"}}, "abab"},
        {"{{ .Name }}!", {{"Name", "n"}}, "n!"},
        {"Enter a number [1..{{.MAX}}]:", {}, "Enter a number [1..<no value>]:"},
        {"no placeholders", {{"Unused", "x"}}, "no placeholders"},
        // A value is inserted verbatim, never read as a template itself.
        {"[{{.V}}]", {{"V", "{{.V}}"}}, "[{{.V}}]"},
        // Text that is not a field reference stays as written.
        {"{{if .A}}x{{end}} {{.}} {{", {{"A", "1"}}, "{{if .A}}x{{end}} {{.}} {{"},
        {"unclosed {{.Name", {{"Name", "n"}}, "unclosed {{.Name"},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FillTemplate(c.text, c.data), c.want) << c.text;
    }
}

TEST(TemplateFieldsTest, ListsFieldsOrRejectsMalformedText) {
    using Fields = std::set<std::string>;
    EXPECT_EQ(*TemplateFields("plain"), Fields{});
    // Names come back as a set, so the repeated "A" appears once and the spaced "{{ .B }}" is
    // trimmed to "B".
    EXPECT_EQ(*TemplateFields("'{{.A}}' and {{ .B }} and {{.A}}"), (Fields{"A", "B"}));
    // Each case fails a different check: unclosed braces, a stray "}}", a non-field action, an
    // empty name, a missing dot, and a dash in the name.
    for (const char* bad : {"unclosed {{.Name", "stray }} here", "{{if .A}}x{{end}}", "{{.}}", "{{Name}}", "{{.Na-me}}"}) {
        EXPECT_FALSE(TemplateFields(bad).ok()) << bad;
    }
}

}  // namespace
}  // namespace hostsdk::i18n
