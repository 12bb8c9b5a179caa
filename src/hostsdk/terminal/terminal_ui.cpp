/*
 * Implements the terminal UI. Messages go to the output or error stream after Inert, and quiet
 * mode drops most of them. Each prompt call builds a fresh Prompt over the shared InputSource, so
 * options never carry over between calls. Prompts write to whichever stream prompt_out_ points at,
 * while tables and Writer always use the output stream. Only the quiet flag and the prompt stream
 * persist between calls.
 */
#include "hostsdk/terminal/terminal_ui.h"

#include <iostream>

#include "hostsdk/i18n/i18n.h"
#include "hostsdk/terminal/color.h"
#include "hostsdk/terminal/inert_text.h"
#include "hostsdk/terminal/prompt.h"
#include "hostsdk/terminal/table.h"
#include "platform/console.h"

namespace hostsdk::terminal {

namespace {

class TerminalUI final : public UI {
public:
    // Prompts write to the output stream until SetPromptsToErrOut switches them.
    TerminalUI(std::istream& in, std::ostream& out, std::ostream& err, bool in_is_console, int in_fd)
        : in_{&in, in_is_console, in_fd}, out_(out), err_(err), prompt_out_(&out) {}

    // Say and Print ignore quiet, so their text always reaches the output.
    void Say(const std::string& text) override { Print(text); }
    void Print(const std::string& text) override { out_ << Inert(text) << "\n" << std::flush; }
    void Verbose(const std::string& text) override {
        if (!quiet_) Print(text);
    }
    void Info(const std::string& text) override {
        if (!quiet_) err_ << Inert(text) << "\n" << std::flush;
    }
    void Warn(const std::string& text) override {
        if (!quiet_) err_ << WarningColor(Inert(text)) << "\n" << std::flush;
    }
    void Ok() override {
        if (!quiet_) out_ << SuccessColor(hostsdk::i18n::T("OK")) << "\n" << std::flush;
    }
    // In quiet mode only the failure text is written, without the FAILED label or the blank line
    // that follows it; the stream is flushed once at the end.
    void Failed(const std::string& text) override {
        if (!quiet_) err_ << FailureColor(hostsdk::i18n::T("FAILED")) << "\n";
        err_ << Inert(text) << "\n";
        if (!quiet_) err_ << "\n";
        err_.flush();
    }

    common::Status PromptBool(const std::string& message, bool& destination, const PromptOptions& options) override {
        return Single(message, options).Resolve(&destination);
    }
    common::Status PromptText(const std::string& message, std::string& destination,
                              const PromptOptions& options) override {
        return Single(message, options).Resolve(&destination);
    }
    common::Status PromptInt(const std::string& message, long long& destination,
                             const PromptOptions& options) override {
        return Single(message, options).Resolve(&destination);
    }
    common::Status PromptFloat(const std::string& message, double& destination,
                               const PromptOptions& options) override {
        return Single(message, options).Resolve(&destination);
    }
    common::Status ChoicesPrompt(const std::string& message, const std::vector<std::string>& choices,
                                 std::string& destination, const PromptOptions& options) override {
        // The chosen text is stored into `destination`; an empty answer leaves it as it was.
        return Prompt(message, choices, options, in_, *prompt_out_).Resolve(&destination);
    }

    common::Result<std::string> Ask(const std::string& message) override {
        return AskText(message, /*hide_input=*/false);
    }
    common::Result<std::string> AskForPassword(const std::string& message) override {
        return AskText(message, /*hide_input=*/true);
    }
    common::Result<bool> Confirm(const std::string& message) override { return ConfirmWithDefault(false, message); }
    // default_value is stored before asking, so an empty answer returns it. NoLoop makes an
    // unrecognised answer return its error at once instead of asking again.
    common::Result<bool> ConfirmWithDefault(bool default_value, const std::string& message) override {
        PromptOptions options;
        options.HideDefault = true;
        options.NoLoop = true;
        bool answer = default_value;
        if (auto error = Single(message, options).Resolve(&answer)) return *error;
        return answer;
    }
    // The prompt loops until it gets a valid number or a read error; an empty answer keeps
    // `selected` empty and gives an index of -1.
    common::Result<int> SelectOne(const std::vector<std::string>& choices, const std::string& message) override {
        PromptOptions options;
        options.HideDefault = true;
        std::string selected;
        Prompt prompt(message, choices, options, in_, *prompt_out_);
        if (auto error = prompt.Resolve(&selected)) return *error;
        return prompt.ChosenIndex();
    }

    // prompt_out_ is read each time a Prompt is built, so the switch only affects prompts asked
    // afterwards.
    void SetPromptsToErrOut(bool on) override { prompt_out_ = on ? &err_ : &out_; }

    std::unique_ptr<Table> NewTable(const std::vector<std::string>& headers) override {
        // Tables print to the output stream even when prompts go to the error stream.
        return std::make_unique<PrintableTable>(out_, headers);
    }
    std::ostream& Writer() override { return out_; }
    void SetQuiet(bool quiet) override { quiet_ = quiet; }
    bool Quiet() const override { return quiet_; }

private:
    Prompt Single(const std::string& message, const PromptOptions& options) {
        return Prompt(message, {}, options, in_, *prompt_out_);
    }

    // NoLoop makes a failed read or validation return its error after one question; HideInput
    // keeps a typed password off the screen.
    common::Result<std::string> AskText(const std::string& message, bool hide_input) {
        PromptOptions options;
        options.HideInput = hide_input;
        options.HideDefault = true;
        options.NoLoop = true;
        std::string answer;
        if (auto error = Single(message, options).Resolve(&answer)) return *error;
        return answer;
    }

    InputSource in_;
    std::ostream& out_;
    std::ostream& err_;
    std::ostream* prompt_out_;
    bool quiet_ = false;
};

}  // namespace

std::unique_ptr<UI> NewUI(std::istream& in, std::ostream& out, std::ostream& err, bool in_is_console, int in_fd) {
    return std::make_unique<TerminalUI>(in, out, err, in_is_console, in_fd);
}

std::unique_ptr<UI> NewStdUI() {
    // Standard input is descriptor 0, and it counts as a console only if the platform reports it
    // as a terminal.
    return NewUI(std::cin, std::cout, std::cerr, platform::IsTerminal(0), 0);
}

}  // namespace hostsdk::terminal
