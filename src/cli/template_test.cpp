/*
 * Tests that RenderTemplate turns template text into help text for a small command tree, or into
 * an error whose message is exact. Each test builds a fresh HelpTree: a root with a runnable
 * sub-command "alpha" and a hidden runnable "hidden-one". The tests compare the whole output
 * string, so they pin down field values, white space trimming, how functions short-circuit, and
 * the wording of errors.
 */
#include "cli/template.h"

#include <gtest/gtest.h>

namespace cli {
namespace {

// Root has no run function, so it is not Runnable but HasSubCommands; alpha is runnable and
// available; hidden-one is runnable but hidden, so IsAvailableCommand is false for it.
struct HelpTree {
    Command root, alpha, hidden;
    HelpTree() {
        // Keeps Commands in the order added, which the range cases rely on (alpha first, then
        // hidden-one).
        EnableCommandSorting = false;
        root.use = "dns";
        root.short_text = "Manage";
        root.long_text = "dns command\n";
        alpha.use = "alpha";
        alpha.short_text = "A";
        // A run function makes alpha Runnable, which the availability checks need; hidden-one
        // reuses it so that only its hidden flag tells the two apart.
        alpha.run = [](Command&, const std::vector<std::string>&) { return common::Ok(); };
        hidden.use = "hidden-one";
        hidden.hidden = true;
        hidden.run = alpha.run;
        root.AddCommand(&alpha);
        root.AddCommand(&hidden);
    }
};

// The expected NamePadding for this tree is 11: "alpha" gets six spaces and "hidden-one" gets one.
// With no flags added, both flag checks print false.
TEST(Template, RendersFieldsBlocksAndFunctions) {
    const std::pair<std::string, std::string> cases[] = {
        {"{{.Name}} - {{.Short}}", "dns - Manage"},
        {"[{{.Long}}]", "[dns command\n]"},
        {"{{.Long | trimTrailingWhitespaces}}|", "dns command|"},
        {"{{if .Runnable}}run{{else if .HasSubCommands}}subs{{else}}none{{end}}", "subs"},
        {"{{if not .Runnable}}no{{end}}", "no"},
        {"{{range .Commands}}<{{rpad .Name .NamePadding}}|{{.IsAvailableCommand}}>{{end}}",
         "<alpha      |true><hidden-one |false>"},
        {"{{range .Commands}}{{if (or .IsAvailableCommand (eq .Name \"hidden-one\"))}}{{.Name}};{{end}}{{end}}",
         "alpha;hidden-one;"},
        {"{{with .Deprecated}}dep{{else}}fine{{end}}", "fine"},
        {"{{with (or .Short .Long)}}{{.}}{{end}}", "Manage"},
        {"{{and .HasSubCommands .Runnable}}/{{or .Runnable 0 \"x\"}}", "false/x"},
        {"{{eq 3 3}} {{ne \"a\" \"b\"}} {{eq .Name \"x\" \"dns\"}}", "true true true"},
        {"{{rpad \"ab\" 4}}|{{rpad \"abcdef\" 4}}|", "ab  |abcdef|"},
        {"a  {{- .Name -}}  b", "adnsb"},
        {"{{/* note */}}x", "x"},
        {"{{.NamePadding}} {{.HasAvailableLocalFlags}} {{.LocalFlags.HasAvailableFlags}}", "11 false false"},
        {"no actions", "no actions"},
    };
    for (const auto& [text, want] : cases) {
        // A new tree for each case, so a case cannot leave state behind for the next one.
        HelpTree t;
        auto out = RenderTemplate(text, t.root);
        ASSERT_TRUE(out.ok()) << text << ": " << out.error().message;
        EXPECT_EQ(*out, want) << text;
    }
}

// The usage template is set to one that fails to render. The case passes only if `or` returns at
// true HasSubCommands and never evaluates UsageString.
TEST(Template, OrStopsAtTheFirstTrueValue) {
    HelpTree t;
    // The usage is never asked for when the first value decides.
    t.root.SetUsageTemplate("{{.Nope}}");
    auto out = RenderTemplate("{{if or .HasSubCommands .UsageString}}y{{end}}", t.root);
    ASSERT_TRUE(out.ok()) << out.error().message;
    EXPECT_EQ(*out, "y");
}

TEST(Template, ReportsMistakesAsErrors) {
    const std::pair<std::string, std::string> cases[] = {
        {"{{.Name", "template: unclosed action"},
        {"{{if .Runnable}}x", "template: unexpected end of text in {{if}}"},
        {"{{end}}", "template: unexpected {{end}}"},
        {"{{.Missing}}", "template: can't evaluate field Missing of a command"},
        {"{{frob .Name}}", "template: function \"frob\" not defined"},
        {"{{rpad .Name}}", "template: wrong number of arguments for rpad: want 2 got 1"},
        {"{{eq .Name 1}}", "template: incompatible types for comparison"},
        {"{{(.Name}}", "template: unclosed left paren"},
        {"{{\"abc}}", "template: unclosed action"},
        {"{{}}", "template: missing value in action"},
        {"{{.Commands}}", "template: can't print a command or a flag set"},
        {"{{range .Name}}{{end}}", "template: range can't iterate over this value"},
    };
    for (const auto& [text, want] : cases) {
        HelpTree t;
        auto out = RenderTemplate(text, t.root);
        // Each case must fail, and the message must match exactly, including the "template: "
        // prefix.
        ASSERT_FALSE(out.ok()) << text;
        EXPECT_EQ(out.error().message, want) << text;
    }
}

}  // namespace
}  // namespace cli
