#pragma once
// The root command "dns" and the commands registered under it, in
// registration order. A command registered by its `CommandInfo` is built only when a
// command line reaches it (or when every command is asked for); until then
// the tree lists a placeholder with its name and summary.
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
    // Appends a command to the listing, built when first reached; the
    // listing keeps this order.
    void Register(const CommandInfo& info, Dependencies& deps);
    // Appends a command already built.
    void Add(std::unique_ptr<BaseCommand> command);

    // What the host's metadata lists of one command, without building it.
    struct Summary {
        std::string name;
        std::string short_text;
        std::string usage;
        bool hidden = false;
    };
    std::vector<Summary> Summaries() const;

    // Whether the command line (the words after "dns") names a registered
    // command whose CommandInfo says that line works offline.
    bool WorksOffline(const std::vector<std::string>& args) const;

    // Every command, built now where it was not yet.
    std::vector<BaseCommand*> Commands();
    // The commands built so far (the one a command line ran, mostly).
    std::vector<BaseCommand*> BuiltCommands() const;

private:
    struct Entry {
        const CommandInfo* info = nullptr;
        Dependencies* deps = nullptr;
        std::unique_ptr<BaseCommand> built;
        std::unique_ptr<cli::Command> placeholder;
    };
    BaseCommand& Build(Entry& entry);

    // Commands outlive the root, whose list points at them.
    std::vector<Entry> entries_;
    cli::Command root_;
};

// The process-wide root; the entry point's start-up fills it.
RootCommand& RootCmd();

}  // namespace plugin::command
