#include "plugin/reference/command_reference.h"

#include <cctype>

namespace plugin::reference {

namespace {

// Help texts continue over several lines, indented for the help layout; the
// reference keeps the lines and drops the indentation.
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        const size_t first = line.find_first_not_of("\t ");
        if (first != std::string::npos) lines.push_back(line.substr(first, line.find_last_not_of("\t ") - first + 1));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> SplitExplanations(const std::vector<std::string>& texts) {
    std::vector<std::string> lines;
    for (const auto& text : texts) {
        for (auto& line : TextLines(text)) lines.push_back(std::move(line));
    }
    return lines;
}

std::string CliLine(const std::string& usage_line) { return "tarvelcloud " + usage_line; }

std::string OptionNames(const OptionReference& option, const std::string& before, const std::string& after) {
    std::string names;
    if (!option.shorthand.empty()) names = before + "-" + option.shorthand + after + ", ";
    return names + before + "--" + option.name + after;
}

// Markdown: characters that would start markup or break a table cell.
std::string MarkdownText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == '`' || c == '*' || c == '<' || c == '>' || c == '|' || c == '[' || c == ']') out += '\\';
        out += c;
    }
    return out;
}

// A table cell of several lines.
std::string MarkdownCell(const std::string& text) {
    std::string cell;
    for (const auto& line : TextLines(text)) cell += (cell.empty() ? "" : "<br>") + MarkdownText(line);
    return cell;
}

// A code span inside a table cell: only the cell separator needs escaping.
std::string TableCode(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '|') out += '\\';
        out += c;
    }
    return out;
}

// An anchor as Markdown renderers derive it from a heading of one word.
std::string Anchor(const std::string& name) {
    std::string out;
    for (char c : name) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// roff: backslashes and hyphens escaped, a leading dot or quote neutralised.
std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

std::string Upper(const std::string& text) {
    std::string out;
    for (char c : text) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::vector<CommandReference> DescribeCommands(command::RootCommand& root) {
    std::vector<CommandReference> commands;
    for (const command::BaseCommand* base : root.Commands()) {
        const cli::Command& cmd = base->Cmd();
        CommandReference ref;
        ref.name = cmd.Name();
        ref.summary = cmd.short_text;
        ref.usage_lines = base->UsageLines();
        if (auto args = base->ArgumentLines()) ref.argument_lines = SplitExplanations(*args);
        for (const cli::Flag* flag : cmd.Flags().All()) {
            if (flag->hidden) continue;
            ref.options.push_back({flag->name, flag->shorthand, flag->kind,
                                   flag->DefaultIsZero() ? "" : flag->default_value, flag->usage});
        }
        commands.push_back(std::move(ref));
    }
    return commands;
}

std::string KindName(cli::FlagKind kind) {
    switch (kind) {
        case cli::FlagKind::String: return "text";
        case cli::FlagKind::Int64: return "integer";
        case cli::FlagKind::Bool: return "switch";
        case cli::FlagKind::StringArray: return "text, repeatable";
        case cli::FlagKind::StringSlice: return "comma-separated list";
    }
    return "";
}

std::string ReferenceMarkdown(const std::vector<CommandReference>& commands, const std::string& version) {
    std::string md = "# Command reference\n\n";
    md += "The commands of quillmere " + version +
          " under `tarvelcloud dns`, in the order `tarvelcloud dns help` lists them. "
          "Generated from the command tree by `scripts/docs`; do not edit by hand. "
          "Every command also takes `-h`, `--help`, which prints its help and exits with status 0. "
          "The same pages are in `docs/man`.\n\n";
    md += "| Command | Summary |\n| --- | --- |\n";
    for (const auto& c : commands) {
        md += "| [`" + c.name + "`](#" + Anchor(c.name) + ") | " + MarkdownText(c.summary) + " |\n";
    }
    for (const auto& c : commands) {
        md += "\n## " + c.name + "\n\n" + MarkdownText(c.summary) + "\n\n```\n";
        for (const auto& line : c.usage_lines) md += CliLine(line) + "\n";
        md += "```\n";
        if (!c.argument_lines.empty()) {
            md += "\nArguments:\n\n";
            for (const auto& line : c.argument_lines) md += "- " + MarkdownText(line) + "\n";
        }
        if (!c.options.empty()) {
            md += "\n| Option | Kind | Default | Description |\n| --- | --- | --- | --- |\n";
            for (const auto& o : c.options) {
                md += "| " + OptionNames(o, "`", "`") + " | " + KindName(o.kind) + " | " +
                      (o.default_value.empty() ? "" : "`" + TableCode(o.default_value) + "`") + " | " + MarkdownCell(o.usage) + " |\n";
            }
        }
    }
    return md;
}

std::string ManPageFileName(const CommandReference& command) { return "tarvelcloud-dns-" + command.name + ".1"; }

std::string ManPage(const CommandReference& command, const std::string& version) {
    const std::string page = "tarvelcloud-dns-" + command.name;
    std::string man = ".TH " + Roff(Upper(page)) + " 1 \"\" \"quillmere " + version + "\" \"tarvelcloud dns\"\n";
    man += ".SH NAME\n" + Roff(page) + " \\- " + Roff(command.summary) + "\n";
    man += ".SH SYNOPSIS\n.nf\n";
    for (const auto& line : command.usage_lines) man += Roff(CliLine(line)) + "\n";
    man += ".fi\n";
    if (!command.argument_lines.empty()) {
        man += ".SH ARGUMENTS\n";
        for (size_t i = 0; i < command.argument_lines.size(); ++i) {
            if (i > 0) man += ".br\n";
            man += Roff(command.argument_lines[i]) + "\n";
        }
    }
    man += ".SH OPTIONS\n";
    for (const auto& o : command.options) {
        std::string head;
        if (!o.shorthand.empty()) head = "\\fB" + Roff("-" + o.shorthand) + "\\fR, ";
        head += "\\fB" + Roff("--" + o.name) + "\\fR";
        if (o.kind != cli::FlagKind::Bool) head += " \\fIvalue\\fR";
        man += ".TP\n" + head + "\n";
        for (const auto& line : TextLines(o.usage)) man += Roff(line) + "\n.br\n";
        man += "(" + Roff(KindName(o.kind));
        if (!o.default_value.empty()) man += "; default " + Roff(o.default_value);
        man += ")\n";
    }
    man += ".TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\nShow this command's help.\n";
    man += ".SH EXIT STATUS\n0 on success and after help, 1 on any failure, 130 when interrupted.\n";
    man += ".SH SEE ALSO\n\\fBtarvelcloud dns help\\fR lists every command; docs/commands.md is the whole reference.\n";
    return man;
}

}  // namespace plugin::reference
