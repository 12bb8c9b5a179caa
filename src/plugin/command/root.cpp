/*
 * Keeps each registered command as an entry that holds either a built command or a placeholder
 * that stands in for it in the tree until first reached. Register adds a placeholder whose resolve
 * hook calls Build, which makes the command from its CommandInfo and dependencies and swaps it
 * into the tree in the placeholder's place. Summaries and BuiltCommands read entries without
 * building anything; Commands builds every one that is still unbuilt.
 */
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

void RootCommand::Register(const CommandInfo& info, Dependencies& deps) {
    Entry entry;
    entry.info = &info;
    entry.deps = &deps;
    entry.placeholder = std::make_unique<cli::Command>();
    cli::Command& placeholder = *entry.placeholder;
    placeholder.use = info.name;
    placeholder.short_text = T(info.summary);
    const size_t index = entries_.size();
    // The hook captures the index, not the entry's address, because a later push_back may move the
    // entries; the placeholder's own address stays stable because it sits behind a unique_ptr.
    placeholder.resolve = [this, index]() -> cli::Command* { return &Build(entries_[index]).Cmd(); };
    root_.AddCommand(&placeholder);
    entries_.push_back(std::move(entry));
}

void RootCommand::Add(std::unique_ptr<BaseCommand> command) {
    root_.AddCommand(&command->Cmd());
    Entry entry;
    entry.built = std::move(command);
    entries_.push_back(std::move(entry));
}

bool RootCommand::WorksOffline(const std::vector<std::string>& args) const {
    if (args.empty()) return false;
    for (const Entry& entry : entries_) {
        // Entries added with Add have no info and are skipped. The first entry whose name equals
        // the first word decides: for {"zone", "list"}, offline receives {"list"}.
        if (entry.info == nullptr || entry.info->offline == nullptr || args[0] != entry.info->name) continue;
        return entry.info->offline(std::vector<std::string>(args.begin() + 1, args.end()));
    }
    return false;
}

BaseCommand& RootCommand::Build(Entry& entry) {
    // Builds at most once, so later reaches return the same command and the tree is patched only
    // once.
    if (!entry.built) {
        entry.built = entry.info->make(*entry.deps);
        root_.ReplaceCommand(entry.placeholder.get(), &entry.built->Cmd());
    }
    return *entry.built;
}

std::vector<RootCommand::Summary> RootCommand::Summaries() const {
    std::vector<Summary> summaries;
    summaries.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        if (entry.built) {
            const cli::Command& cmd = entry.built->Cmd();
            summaries.push_back({cmd.Name(), cmd.short_text, cmd.long_text, cmd.hidden});
        } else {
            // An unbuilt entry takes its usage from its CommandInfo and always reports itself as
            // not hidden.
            summaries.push_back({entry.info->name, entry.placeholder->short_text, LongUsage(*entry.info), false});
        }
    }
    return summaries;
}

std::vector<BaseCommand*> RootCommand::Commands() {
    std::vector<BaseCommand*> commands;
    commands.reserve(entries_.size());
    for (Entry& entry : entries_) commands.push_back(&Build(entry));
    return commands;
}

// Unlike Commands, this never builds, so it lists only what a command line or an earlier call has
// built.
std::vector<BaseCommand*> RootCommand::BuiltCommands() const {
    std::vector<BaseCommand*> commands;
    for (const Entry& entry : entries_)
        if (entry.built) commands.push_back(entry.built.get());
    return commands;
}

RootCommand& RootCmd() {
    // Never taken apart: the process ends after its one run, and freeing
    // every command and flag at exit cost a help run a tenth of its time.
    static RootCommand* const root = new RootCommand;
    return *root;
}

Dependencies& ProcessDependencies() {
    static Dependencies dependencies;
    return dependencies;
}

}  // namespace plugin::command
