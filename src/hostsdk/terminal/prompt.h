#pragma once
// Interactive prompts: a single value (yes/no, integer, floating-point
// number, text) or a numbered choice among texts, read one line at a time
// and asked again until the answer is valid (unless NoLoop is set).
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "common/error.h"
#include "hostsdk/terminal/ui.h"

namespace hostsdk::terminal {

// Kinds of the shared input errors, for Error::Is.
inline constexpr const char* kInputEmpty = "terminal.input_empty";
inline constexpr const char* kInputNotNumber = "terminal.input_not_number";
inline constexpr const char* kInputNotFloatNumber = "terminal.input_not_float_number";
inline constexpr const char* kInputNotBool = "terminal.input_not_bool";
inline constexpr const char* kInputOutOfRange = "terminal.input_out_of_range";

extern const common::Error ErrInputEmpty;          // "input is empty"
extern const common::Error ErrInputNotNumber;      // "input is not a number"
extern const common::Error ErrInputNotFloatNumber; // "input is not a floating point number"
extern const common::Error ErrInputNotBool;        // "input must be 'y', 'n', 'yes' or 'no'"
extern const common::Error ErrInputOutOfRange;     // "input is out of range"

// Where answers come from. `is_console` decides echo handling; `fd` is the
// console's descriptor, used to switch echo off for hidden input.
struct InputSource {
    std::istream* stream = nullptr;
    bool is_console = false;
    int fd = -1;
};

// What an answer is stored into. The optional forms hold no value until an
// answer sets one.
using Destination =
    std::variant<bool*, int*, long*, long long*, unsigned int*, unsigned long*, unsigned long long*, float*, double*,
                 std::string*, std::optional<bool>*, std::optional<long long>*, std::optional<double>*,
                 std::optional<std::string>*>;

class Prompt {
public:
    Prompt(std::string message, std::vector<std::string> choices, PromptOptions options, InputSource reader,
           std::ostream& writer);

    // Asks until the answer is valid and stores it. A choice prompt needs a
    // text destination and stores the chosen text.
    common::Status Resolve(Destination destination);

    // After a choice prompt: the position (from 0) of the chosen choice, or
    // -1 when the answer was empty and the destination kept its value.
    int ChosenIndex() const { return chosen_index_; }

private:
    common::Status ResolveSingle(const Destination& destination);
    common::Status ResolveChoice(std::string& destination);
    std::string SingleText(const Destination& destination) const;
    std::string ChoiceText(const std::string& current) const;
    common::Result<std::string> ReadAnswer(const std::string& text);
    common::Result<std::string> ReadLine();

    std::string message_;
    std::vector<std::string> choices_;
    PromptOptions options_;
    InputSource reader_;
    std::ostream& writer_;
    int chosen_index_ = -1;
};

}  // namespace hostsdk::terminal
