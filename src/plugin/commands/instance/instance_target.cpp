/*
 * Implements instance-target, which sets, unsets or shows the context instance held by the
 * context. It takes any number of arguments and picks one action per run, so extra arguments never
 * cause an error.
 */
#include "hostsdk/terminal/color.h"
#include "plugin/commands/instance/instance_commands.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::instance {
namespace {

class ContextInstancesSet final : public command::BaseCommand {
public:
    explicit ContextInstancesSet(command::Dependencies& deps) : BaseCommand(deps, kContextInstanceSet) {
        // Any number of arguments: none or several show the context instance.
        Prepares(command::kSetupOnly);
        cmd_.Flags().BoolVar(&unSet, "unset", "", false, T("Unset context instance."));
    }

    bool unSet = false;

protected:
    // --unset wins over an argument; one argument sets; anything else shows.
    common::Status Run(const std::vector<std::string>& args) override {
        using hostsdk::terminal::EntityNameColor;
        // --unset is checked first, so "instance-target dns --unset" unsets and ignores the
        // argument.
        if (unSet) {
            if (auto status = CC->UnSetContextInstance()) return status;
            Ok();
            Say(T("Context service instances unset succeeded."));
            return common::Ok();
        }
        // Exactly one argument sets; zero, two or more fall through to showing the current
        // instance.
        if (args.size() == 1) {
            // The progress line is printed before the set, so it appears even when the set fails.
            Say(T("Setting context service instance to '{{.Instance}}' ...",
                  {{"Instance", EntityNameColor(args[0])}}));
            if (auto status = CC->SetContextInstance(args[0])) return status;
            Ok();
            Say(T("Context service instance set succeeded."));
            return common::Ok();
        }
        // This fails when no context instance is set, for example right after an unset.
        auto current = CC->GetContextInstance();
        if (!current.ok()) return current.error();
        Say(T("Current context service instance is '{{.ServiceName}}'.",
              {{"ServiceName", EntityNameColor(current->Name)}}));
        // The instance is shown after the line that names it.
        return Show(*current);
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewContextInstanceSetCommand(command::Dependencies& deps) {
    return std::make_unique<ContextInstancesSet>(deps);
}

const command::CommandInfo kContextInstanceSet{
    .name = "instance-target",
    .summary = "Set context service instance to operate.",
    .usage =
        [] {
            return command::UsagePatterns{command::UsageWords{"[INSTANCE]", "[--unset]"}};
        },
    .arguments =
        [] {
            // A single string that joins two translated sentences with a space, unlike the vector
            // form the other commands use.
            return command::ArgsUsageTexts{
                T("INSTANCE is the name or ID of a DNS Services instance.") + " " +
                T("If it is present, set the context instance to operate; if not, show the current "
                  "context instance.")};
        },
    .make = NewContextInstanceSetCommand,
};

}  // namespace plugin::commands::instance
