/*
 * Builds the help and usage output for the "dns" command tree. UsageTemplate assembles the
 * template text around translated headings. RunRootCmdHelp installs that template on the root
 * together with a usage function. The function renders the template, aligns columns, and passes
 * the result through RewriteOptionValues, which turns each flag's type word into "value". The
 * three local helpers are the string operations that rewriting relies on.
 */
#include "plugin/commands/roothelp/root_help.h"

#include <vector>

#include "cli/tab_writer.h"

namespace plugin::commands {
namespace {

// The help template only prints the usage string, so help and usage output come from one rendering
// path, and a command that neither runs nor has sub-commands prints nothing.
const char* const kHelpTemplate = "{{if or .Runnable .HasSubCommands}}{{.UsageString}}{{end}}";

// Splits on every single space, so runs of spaces give empty tokens; "a  b" becomes {"a", "",
// "b"}. RewriteOptionValues uses such an empty token to spot a flag with no type word.
std::vector<std::string> SplitOnSpaces(const std::string& text) {
    std::vector<std::string> tokens;
    size_t start = 0;
    while (true) {
        size_t space = text.find(' ', start);
        tokens.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos) return tokens;
        start = space + 1;
    }
}

// Replaces only the earliest match in the whole text, and does nothing when there is none.
void ReplaceFirst(std::string& text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
}

// An empty pattern returns at once, because it would otherwise match forever; stepping past the
// inserted text keeps a replacement that contains the pattern from being matched again.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

}  // namespace

// Only the headings and the closing hint are translated; the template directives between them must
// stay untouched so they still render.
std::string UsageTemplate(const Translate& translate) {
    const std::string space = " ";
    return translate("NAME:") + "\n\t" + space + "{{.Name}} - {{.Short}}\n\n" +  //
           translate("USAGE:") + "\n\t" + space + "{{.Long}}{{if .HasAvailableSubCommands}}\n" +
           translate("COMMANDS:") +
           "{{range .Commands}}{{if (or .IsAvailableCommand (eq .Name \"help\"))}}\n  {{rpad .Name .NamePadding }} "
           "{{.Short}}{{end}}{{end}}{{end}}\n  {{if .HasAvailableLocalFlags}}\n" +
           translate("OPTIONS:") +
           "\n{{.LocalFlags.FlagUsages | trimTrailingWhitespaces}}{{end}}{{if .HasAvailableSubCommands}}\n\n" +
           translate("Use \"dns [command] --help\" for more information about a command.") + "\n{{end}}\n";
}

std::string RewriteOptionValues(std::string text, const std::string& options_heading) {
    if (options_heading.empty()) return text;
    size_t at = text.find(options_heading);
    if (at == std::string::npos) return text;
    // Tokens start at the heading, so "      --ttl int   N" yields "--ttl", "int", "", "", "N"
    // among them.
    const std::vector<std::string> tokens = SplitOnSpaces(text.substr(at));
    std::vector<std::string> without_value;
    // The loop stops one token early because each flag token is judged by the token after it.
    for (size_t k = 0; k + 1 < tokens.size(); ++k) {
        const std::string& token = tokens[k];
        // Only tokens starting with "--" are flags; any token containing "--help" is skipped so
        // the help line keeps its layout.
        if (token.rfind("--", 0) != 0 || token.find("--help") != std::string::npos) continue;
        const std::string& next = tokens[k + 1];
        if (!next.empty()) {
            // "string" and "value " have the same length; "int" is three
            // letters shorter, so three padding spaces go.
            ReplaceFirst(text, token + " " + next, token + " value ");
            // Tracing "--ttl int   N": the first replacement gives "--ttl value    N", and this
            // one removes three spaces, giving "--ttl value N".
            if (next == "int") ReplaceFirst(text, token + " value   ", token + " value");
        } else {
            // An empty next token means the flag is followed directly by padding, as a bool flag
            // is.
            without_value.push_back(token);
        }
    }
    // Each flagless token loses one trailing space wherever it occurs; "--force   F" becomes
    // "--force  F".
    for (const std::string& token : without_value) ReplaceAll(text, token + " ", token);
    return text;
}

void RunRootCmdHelp(cli::Command& root, Translate translate, std::ostream& out) {
    root.SetHelpTemplate(kHelpTemplate);
    // The framework's own help; the usage function below prints the text.
    root.SetHelpFunc([](cli::Command& cmd, const std::vector<std::string>& args) {
        return cli::DefaultHelp(cmd, args);
    });
    root.SetUsageTemplate(UsageTemplate(translate));
    std::string options_heading = translate("OPTIONS:");
    // The lambda keeps a pointer to the caller's stream, so `out` must outlive every use of the
    // root's usage function.
    std::ostream* target = &out;
    root.SetUsageFunc([options_heading, target](cli::Command& cmd) -> common::Status {
        auto rendered = cli::RenderTemplate(cmd.UsageTemplate(), cmd);
        // A template error becomes the command's failure, and nothing is printed.
        if (!rendered) return rendered.error();
        // Alignment runs before rewriting, so the column widths reflect the original type words.
        std::string aligned = cli::AlignColumns(*rendered, cli::TabWriterOptions{1, 8, 2, ' '});
        *target << RewriteOptionValues(std::move(aligned), options_heading);
        return common::Ok();
    });
}

}  // namespace plugin::commands
