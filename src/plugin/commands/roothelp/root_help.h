#pragma once
// Help and usage rendering for the "dns" command tree: one usage template
// for every command, aligned columns, and option values shown as "value".
//
//   RunRootCmdHelp(root, [](const std::string& id) { return T(id); }, std::cout);
//   cli::ExecuteC(root, {"zone-create", "--help"}, std::cout, std::cerr);
#include <functional>
#include <ostream>
#include <string>

#include "cli/command.h"

namespace plugin::commands {

using Translate = std::function<std::string(const std::string&)>;

// The usage template with its headings translated.
std::string UsageTemplate(const Translate& translate);

// Shows every option value as "value": after the first `options_heading`,
// "--name TYPE" becomes "--name value " (for "int" the column of the usage
// text is kept), and one space after each flag without a value is removed
// everywhere. The help flag's line is left alone.
std::string RewriteOptionValues(std::string text, const std::string& options_heading);

// Installs on `root` (its sub-commands inherit them) the help template, a
// help function, the usage template and a usage function that renders
// through the column-aligning writer, rewrites the options and prints to
// `out`. Help carries no host CLI name: the USAGE lines start with "dns",
// as some texts already name the full command.
void RunRootCmdHelp(cli::Command& root, Translate translate, std::ostream& out);

}  // namespace plugin::commands
