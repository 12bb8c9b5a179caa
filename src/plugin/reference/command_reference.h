#pragma once
// The command reference: every command of the tree described from the data
// that renders its help, written as one Markdown page and one man page per
// command.
//
//   auto commands = DescribeCommands(root);
//   std::string page = ReferenceMarkdown(commands, "0.3.5");
//   for (const auto& c : commands) WriteFile("man/" + ManPageFileName(c), ManPage(c, "0.3.5"));
#include <string>
#include <vector>

#include "cli/flags.h"
#include "plugin/command/root.h"

namespace plugin::reference {

struct OptionReference {
    std::string name;
    std::string shorthand;
    cli::FlagKind kind = cli::FlagKind::String;
    std::string default_value;  // empty when the default is the type's zero value
    std::string usage;
};

struct CommandReference {
    std::string name;
    std::string summary;
    std::vector<std::string> usage_lines;     // "dns NAME ..." as help shows them
    std::vector<std::string> argument_lines;  // one explanation a line
    std::vector<OptionReference> options;     // visible options in definition order
};

// The commands of `root` in registration order (every one of them is built).
std::vector<CommandReference> DescribeCommands(command::RootCommand& root);

// How an option's kind reads in the reference: "text", "integer",
// "switch", "text, repeatable", "comma-separated list".
std::string KindName(cli::FlagKind kind);

// docs/commands.md: an index, then every command's usage, arguments and
// options.
std::string ReferenceMarkdown(const std::vector<CommandReference>& commands, const std::string& version);

// The man page of one command (section 1) and its file name.
std::string ManPage(const CommandReference& command, const std::string& version);
std::string ManPageFileName(const CommandReference& command);

}  // namespace plugin::reference
