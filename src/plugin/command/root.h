#pragma once
// The root command "dns" and the commands registered under it, in
// registration order.
#include <memory>
#include <vector>

#include "cli/command.h"
#include "plugin/command/base.h"

namespace plugin::command {

// "dns", one space and the usage words of every command line.
std::string RootUsage();

class RootCommand {
public:
    RootCommand();
    RootCommand(const RootCommand&) = delete;
    RootCommand& operator=(const RootCommand&) = delete;

    cli::Command& Cmd() { return root_; }
    // Appends a command to the listing; the listing keeps this order.
    void Add(std::unique_ptr<BaseCommand> command);
    const std::vector<std::unique_ptr<BaseCommand>>& Commands() const { return commands_; }

private:
    // Commands outlive the root, whose list points at them.
    std::vector<std::unique_ptr<BaseCommand>> commands_;
    cli::Command root_;
};

// The process-wide root; the entry point's start-up fills it.
RootCommand& RootCmd();

}  // namespace plugin::command
