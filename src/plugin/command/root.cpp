#include "plugin/command/root.h"

#include "plugin/i18n/i18n.h"

namespace plugin::command {

std::string RootUsage() { return std::string("dns") + " " + "command [command options] [arguments...]\n"; }

RootCommand::RootCommand() {
    // Listings and metadata keep registration order.
    cli::EnableCommandSorting = false;
    root_.use = "dns";
    root_.short_text = T("Manage Tarvel Dodud EZI Divediri.");
    root_.long_text = RootUsage();
    root_.silence_errors = true;
    root_.silence_usage = true;
}

void RootCommand::Add(std::unique_ptr<BaseCommand> command) {
    root_.AddCommand(&command->Cmd());
    commands_.push_back(std::move(command));
}

RootCommand& RootCmd() {
    static RootCommand root;
    return root;
}

Dependencies& ProcessDependencies() {
    static Dependencies dependencies;
    return dependencies;
}

}  // namespace plugin::command
