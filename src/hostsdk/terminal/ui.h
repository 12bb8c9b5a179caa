#pragma once
// The terminal UI: every human-readable output and every prompt of the
// plug-in goes through this interface. Messages arrive already formatted
// (callers fill their own placeholders), so each operation takes one text.
// Texts, table cells, prompts and choices are shown with their control
// characters escaped (inert_text.h), our own colours kept; only Writer()
// passes bytes through as they are, for documents such as JSON output.
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/error.h"

namespace hostsdk::terminal {

struct PromptOptions {
    bool Required = false;
    bool HideInput = false;
    bool HideDefault = false;
    bool NoLoop = false;
    std::function<common::Status(const std::string&)> ValidateFunc;
};

class Table {
public:
    virtual ~Table() = default;
    // At most as many cells as the table has headers; a cell may hold "\n".
    virtual void Add(const std::vector<std::string>& cells) = 0;
    virtual void Print() = 0;
};

class UI {
public:
    virtual ~UI() = default;

    // Messages: the text and a newline, to standard output.
    virtual void Say(const std::string& text) = 0;
    virtual void Print(const std::string& text) = 0;
    virtual void Verbose(const std::string& text) = 0;
    // To standard error.
    virtual void Info(const std::string& text) = 0;
    virtual void Warn(const std::string& text) = 0;
    // "OK" in the success colour.
    virtual void Ok() = 0;
    // "FAILED", the message and an empty line, on standard error.
    virtual void Failed(const std::string& text) = 0;

    // Single-value prompts; the destination keeps its value on an empty answer.
    virtual common::Status PromptBool(const std::string& message, bool& destination, const PromptOptions& options = {}) = 0;
    virtual common::Status PromptText(const std::string& message, std::string& destination, const PromptOptions& options = {}) = 0;
    virtual common::Status PromptInt(const std::string& message, long long& destination, const PromptOptions& options = {}) = 0;
    virtual common::Status PromptFloat(const std::string& message, double& destination, const PromptOptions& options = {}) = 0;
    // A numbered choice; the destination becomes the chosen text.
    virtual common::Status ChoicesPrompt(const std::string& message, const std::vector<std::string>& choices,
                                         std::string& destination, const PromptOptions& options = {}) = 0;

    virtual common::Result<std::string> Ask(const std::string& message) = 0;
    virtual common::Result<std::string> AskForPassword(const std::string& message) = 0;
    virtual common::Result<bool> Confirm(const std::string& message) = 0;
    virtual common::Result<bool> ConfirmWithDefault(bool default_value, const std::string& message) = 0;
    // The chosen index (from 0), or the error.
    virtual common::Result<int> SelectOne(const std::vector<std::string>& choices, const std::string& message) = 0;

    // Prompts (question, retry messages, echoed answers) go to standard
    // output unless switched to standard error, which keeps standard output
    // free for a document that scripts read.
    virtual void SetPromptsToErrOut(bool on) = 0;

    virtual std::unique_ptr<Table> NewTable(const std::vector<std::string>& headers) = 0;
    virtual std::ostream& Writer() = 0;
    virtual void SetQuiet(bool quiet) = 0;
    virtual bool Quiet() const = 0;
};

}  // namespace hostsdk::terminal
