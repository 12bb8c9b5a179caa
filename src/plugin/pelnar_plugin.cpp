/*
 * Connects the plug-in to its host. GetMetadata lists a help entry and every registered command's
 * static summary under the dns namespace, without building any command. Run handles one command
 * line: trace set-up, context creation through the replaceable factory (RequireLogin by default),
 * root help set-up, execution, then either the command's success status or ReportFailure.
 * ReportFailure prints a sanitised message through a freshly made UI, may add the found command's
 * help, and closes the trace. Run turns anything thrown into an exit status.
 */
#include "plugin/pelnar_plugin.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <new>

#include "common/fault.h"
#include "hostsdk/terminal/color.h"
#include "hostsdk/terminal/terminal_ui.h"
#include "hostsdk/trace/sanitize.h"
#include "plugin/commands/roothelp/root_help.h"
#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"

namespace plugin {

namespace {
constexpr const char* kPluginName = "quillmere";
constexpr const char* kNamespace = "dns";
}  // namespace

// The context and UI factories default to RequireLogin and the standard terminal; the setters
// replace them, for example with UIs over string streams.
PelnarPlugin::PelnarPlugin(command::RootCommand& root, command::Dependencies& deps, std::ostream& out,
                           std::ostream& err)
    : root_(root),
      deps_(deps),
      out_(out),
      err_(err),
      context_factory_(RequireLogin),
      ui_factory_([] { return hostsdk::terminal::NewStdUI(); }) {}

std::string PelnarPlugin::Name() { return kPluginName; }

hostsdk::plugin::PluginMetadata PelnarPlugin::GetMetadata() {
    hostsdk::plugin::PluginMetadata metadata;
    metadata.Name = kPluginName;
    metadata.Version = {0, 3, 5};
    metadata.MinCliVersion = {0, 6, 5};

    hostsdk::plugin::Namespace ns;
    ns.Name = kNamespace;
    ns.Description = T("Manage Tarvel Dodud EZI Divediri.");
    metadata.Namespaces = std::vector<hostsdk::plugin::Namespace>{ns};

    std::vector<hostsdk::plugin::Command> commands;
    // The help entry is listed first, before the root's commands, and has no description or usage.
    hostsdk::plugin::Command help;
    help.Namespace = kNamespace;
    help.Name = "help";
    commands.push_back(help);
    // From the commands' static descriptions: none of them is built.
    for (auto& summary : root_.Summaries()) {
        hostsdk::plugin::Command entry;
        entry.Namespace = kNamespace;
        entry.Name = std::move(summary.name);
        entry.Description = std::move(summary.short_text);
        entry.Usage = std::move(summary.usage);
        entry.Hidden = summary.hidden;
        commands.push_back(std::move(entry));
    }
    metadata.Commands = std::move(commands);
    metadata.DelegateBashCompletion = false;
    metadata.PrivateEndpointSupported = true;
    return metadata;
}

int PelnarPlugin::Run(hostsdk::plugin::PluginContext& context, const std::vector<std::string>& args) {
    // Anything thrown below ends the run without a message; a fault whose
    // text is a number chooses the exit status. Running out of memory is
    // said, as any other failure; the stack is unwound by then, so there is
    // room for the message again.
    try {
        return RunCommandLine(context, args);
    } catch (const std::bad_alloc&) {
        // No command is passed, so no help follows this message.
        return ReportFailure(context, args, common::Error(T("The command ran out of memory.")), nullptr);
    } catch (const common::Fault& fault) {
        return StatusFromFaultText(fault.Text());
    } catch (const std::exception& e) {
        return StatusFromFaultText(e.what());
    } catch (...) {
        // A thrown value that is not a std::exception gives status 1.
        return 1;
    }
}

int PelnarPlugin::RunCommandLine(hostsdk::plugin::PluginContext& context, const std::vector<std::string>& args) {
    // Both trace hooks are optional; an empty function is skipped.
    if (trace_hooks_.SetUp) trace_hooks_.SetUp(context);

    auto created = context_factory_(context, args);
    if (!created.ok()) return ReportFailure(context, args, created.error(), nullptr);
    // The plug-in owns the context, while deps_ gets only a pointer to it. Commands built over
    // deps_ read it during ExecuteC, so this must happen before execution.
    context_ = std::move(*created);
    deps_.context = context_.get();

    commands::RunRootCmdHelp(root_.Cmd(), [](const std::string& id) { return T(id); }, out_);
    cli::ExecuteResult result = cli::ExecuteC(root_.Cmd(), args, out_, err_);
    // result.command is the command the line resolved to, kept so its help can be printed.
    if (result.status) return ReportFailure(context, args, *result.status, result.command);

    out_.flush();
    if (trace_hooks_.Close) trace_hooks_.Close();
    // A command may set success_status; otherwise it is what deps_ already holds.
    return deps_.success_status;
}

int PelnarPlugin::ReportFailure(hostsdk::plugin::PluginContext& context, const std::vector<std::string>& args,
                                common::Error error, cli::Command* found) {
    // Flushing first keeps the command's own output ahead of the failure message.
    out_.flush();
    std::unique_ptr<hostsdk::terminal::UI> ui = ui_factory_();
    bool help = false;
    // A not-logged-in error is replaced by a hint naming the host's login command. help stays
    // false, so no help follows it.
    if (error.Is(errors::kNotLoggedIn)) {
        error = common::Error(T("Not logged in. Use '{{.LOGIN}}' to log in.",
                                {{"LOGIN", hostsdk::terminal::CommandColor(context.CLIName() + " login")}}));
    } else {
        help = HelpFollows(error);
    }
    // A service's error may echo the request's token: the same secrets the
    // trace hides are hidden here.
    ui->Failed(hostsdk::trace::Sanitize(error.message));
    // Help needs a resolved command. Context failures and memory failures pass nullptr and get
    // only the message.
    if (help && found != nullptr) {
        cli::HelpFunction show_help = found->HelpFunc();
        // The help function's own result is ignored; the exit status stays 1.
        if (show_help) (void)show_help(*found, args);
    }
    out_.flush();
    if (trace_hooks_.Close) trace_hooks_.Close();
    return 1;
}

common::Result<std::unique_ptr<context::Context>> RequireLogin(hostsdk::plugin::PluginContext& context,
                                                               const std::vector<std::string>&) {
    if (context.IAMToken().empty()) return errors::NotLoggedIn();
    return std::unique_ptr<context::Context>();
}

// Example: a message containing the untranslated word "Invalid" returns true, while a NotLoggedIn
// error returns false whatever its text. Markers are searched as substrings of the message.
bool HelpFollows(const common::Error& error) {
    if (error.Is(errors::kNotLoggedIn)) return false;
    if (error.Is(errors::kJSONParseError)) return true;
    const std::string& text = error.message;
    for (const std::string& marker :
         {T("Incorrect Usage."), T("Context instance is not set"),
          T("Invalid expected codes, Valid code are:200 201 202 203 204 205 206 207 208 226 2xx."),
          std::string("Invalid")}) {
        if (text.find(marker) != std::string::npos) return true;
    }
    return false;
}

int StatusFromFaultText(const std::string& text) {
    if (text.empty()) return 1;
    // errno is cleared because strtoll sets it only on error, so a stale ERANGE would otherwise
    // reject a valid number.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // strtoll skips leading whitespace, so the whitespace check is what rejects " 5". Examples:
    // "130" gives 130, "-3" gives -3, and "12abc" gives 1 because parsing stops before the end.
    bool whole = end == text.c_str() + text.size() && text.find_first_of(" \t\n") == std::string::npos;
    // "99999999999" fits in long long but is above the int range, so it gives 1. A value beyond
    // long long sets ERANGE and also gives 1.
    if (!whole || errno == ERANGE || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        return 1;
    }
    return static_cast<int>(value);
}

}  // namespace plugin
