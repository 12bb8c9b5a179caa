/*
 * Asks a question on a writer and reads the answer from an InputSource, either into a typed
 * destination or as one of numbered choices. Each attempt builds the prompt text and reads one
 * trimmed line, with echo off if input is hidden on a console. The text is then converted or
 * matched against the choices. An attempt that fails writes a retry message and asks again, unless
 * NoLoop is set. Everything written, including the prompt, goes through Inert. An empty answer
 * that is not required leaves the destination as it was, which is how the shown default takes
 * effect.
 */
#include "hostsdk/terminal/prompt.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "hostsdk/i18n/i18n.h"
#include "hostsdk/terminal/color.h"
#include "hostsdk/terminal/inert_text.h"
#include "platform/console.h"

namespace hostsdk::terminal {

// Each error carries a code that RetryMessage maps to its retry hint; ErrInputOutOfRange has no
// mapping there.
const common::Error ErrInputEmpty("input is empty", kInputEmpty);
const common::Error ErrInputNotNumber("input is not a number", kInputNotNumber);
const common::Error ErrInputNotFloatNumber("input is not a floating point number", kInputNotFloatNumber);
const common::Error ErrInputNotBool("input must be 'y', 'n', 'yes' or 'no'", kInputNotBool);
const common::Error ErrInputOutOfRange("input is out of range", kInputOutOfRange);

namespace {

// --- parsing ----------------------------------------------------------------

std::string Trim(const std::string& text) {
    const char* space = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(space);
    // Text made only of whitespace becomes empty, which callers treat as an empty answer.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

std::string Lower(std::string text) {
    // Only ASCII letters are folded; other bytes stay as they are.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A whole text as a decimal number, with an optional sign for signed types.
template <class Int>
bool ParseInteger(const std::string& text, Int& out) {
    std::string digits = text;
    if constexpr (std::is_signed_v<Int>) {
        if (!digits.empty() && digits[0] == '+') digits.erase(0, 1);
        // from_chars takes no plus sign, so one is removed here; a second one, as in "++5", is
        // refused. For example, "+42" gives 42, while "42x" fails because `ptr` stops before the
        // end.
        if (!digits.empty() && digits[0] == '+') return false;
    }
    if (digits.empty()) return false;
    const char* end = digits.data() + digits.size();
    // A number too large for `Int` makes from_chars report out of range, and the parse fails.
    auto [ptr, ec] = std::from_chars(digits.data(), end, out, 10);
    return ec == std::errc() && ptr == end;
}

bool ParseDouble(const std::string& text, double& out) {
    std::string number = text;
    if (!number.empty() && number[0] == '+') number.erase(0, 1);
    if (number.empty() || number[0] == '+') return false;
    const char* end = number.data() + number.size();
    auto [ptr, ec] = std::from_chars(number.data(), end, out, std::chars_format::general);
    return ec == std::errc() && ptr == end;
}

// Integers are read as 64-bit numbers; one that does not fit a narrower
// destination is refused rather than cut.
template <class Int>
common::Status ConvertInteger(const std::string& answer, Int& out) {
    using Wide = std::conditional_t<std::is_signed_v<Int>, long long, unsigned long long>;
    Wide value;
    if (!ParseInteger(answer, value)) return ErrInputNotNumber;
    // Both sides have the same signedness. For example, "3000000000" parses as a long long but
    // exceeds the int maximum, so an int destination is refused.
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) return ErrInputNotNumber;
    out = static_cast<Int>(value);
    return common::Ok();
}

template <class T>
common::Status Convert(const std::string& answer, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        const std::string lower = Lower(answer);
        // Case-insensitive after Lower, so "YES" and "No" are accepted, but "true" and "1" are
        // not.
        if (lower == "y" || lower == "yes") {
            out = true;
        } else if (lower == "n" || lower == "no") {
            out = false;
        } else {
            return ErrInputNotBool;
        }
        return common::Ok();
    } else if constexpr (std::is_integral_v<T>) {
        return ConvertInteger(answer, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        double value;
        if (!ParseDouble(answer, value)) return ErrInputNotFloatNumber;
        if constexpr (std::is_same_v<T, float>) {
            // A finite double beyond the float range is refused; for example, "1e39" fits a double
            // but not a float.
            if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
                return ErrInputNotFloatNumber;
            }
        }
        out = static_cast<T>(value);
        return common::Ok();
    } else {
        // The only other destination type is a string, which takes the trimmed answer as it is.
        static_assert(std::is_same_v<T, std::string>);
        out = answer;
        return common::Ok();
    }
}

// The shortest text that reads back as the same number; exponent form for
// very large or small magnitudes.
std::string FormatDouble(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
    char buffer[64];
    // Scientific form without a precision gives the shortest digits that read back the same; its
    // exponent then picks the final form.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string scientific(buffer, result.ptr);
    const int exponent = std::stoi(scientific.substr(scientific.find('e') + 1));
    // For example, 1234.5 gives "1.2345e+03" (exponent 3) and is redone in fixed form as "1234.5",
    // while 1e6 stays "1e+06" and 0.00001 stays "1e-05"; 0.0001 (exponent -4) becomes "0.0001".
    if (exponent < -4 || exponent >= 6) return scientific;
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

template <class T>
std::string FormatValue(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_floating_point_v<T>) {
        return FormatDouble(static_cast<double>(value));
    } else {
        // Integers only; bools never reach this, because SingleText handles them first.
        return std::to_string(value);
    }
}

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
const char* TypeName() {
    // Gives the destination's type for the unsupported-destination error; any type not listed
    // falls to the last branch.
    if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, int>) return "int";
    else if constexpr (std::is_same_v<T, long>) return "long";
    else if constexpr (std::is_same_v<T, long long>) return "long long";
    else if constexpr (std::is_same_v<T, unsigned int>) return "unsigned int";
    else if constexpr (std::is_same_v<T, unsigned long>) return "unsigned long";
    else if constexpr (std::is_same_v<T, unsigned long long>) return "unsigned long long";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (std::is_same_v<T, std::optional<bool>>) return "optional<bool>";
    else if constexpr (std::is_same_v<T, std::optional<long long>>) return "optional<long long>";
    else if constexpr (std::is_same_v<T, std::optional<double>>) return "optional<double>";
    else return "optional<string>";
}

bool IsNull(const Destination& destination) {
    // Every alternative of the destination is a pointer, so one generic lambda tests all of them
    // for null.
    return std::visit([](auto* pointer) { return pointer == nullptr; }, destination);
}

std::string DestinationTypeName(const Destination& destination) {
    return std::visit(
        [](auto* pointer) {
            // Appending to a named string keeps g++ 12 from a false -Warray-bounds.
            std::string name = "*";
            name += TypeName<std::remove_pointer_t<decltype(pointer)>>();
            return name;
        },
        destination);
}

std::string RetryMessage(const common::Error& error) {
    if (error.Is(kInputEmpty)) return hostsdk::i18n::T("Please enter value.");
    if (error.Is(kInputNotNumber)) return hostsdk::i18n::T("Please enter a valid number.");
    if (error.Is(kInputNotFloatNumber)) return hostsdk::i18n::T("Please enter a valid floating number.");
    if (error.Is(kInputNotBool)) return hostsdk::i18n::T("Please enter 'y', 'n', 'yes' or 'no'.");
    return error.message;
}

}  // namespace

Prompt::Prompt(std::string message, std::vector<std::string> choices, PromptOptions options, InputSource reader,
               std::ostream& writer)
    : message_(std::move(message)),
      choices_(std::move(choices)),
      options_(std::move(options)),
      reader_(reader),
      writer_(writer) {}

common::Status Prompt::Resolve(Destination destination) {
    // The null check comes first, so a null string pointer is reported as nil even when choices
    // exist.
    if (IsNull(destination)) return common::Fail(message_ + " (invalid destination: nil)");
    if (choices_.empty()) return ResolveSingle(destination);
    auto** text = std::get_if<std::string*>(&destination);
    if (text == nullptr) {
        // With choices only a string destination is accepted; an int pointer, for instance, gives
        // "(unsupported destination type: *int)".
        return common::Fail(message_ + " (unsupported destination type: " + DestinationTypeName(destination) + ")");
    }
    return ResolveChoice(**text);
}

std::string Prompt::SingleText(const Destination& destination) const {
    if (options_.HideDefault) return message_;
    return std::visit(
        [this](auto* pointer) -> std::string {
            using T = std::remove_pointer_t<decltype(pointer)>;
            if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::optional<bool>>) {
                // When an answer is required, neither letter is shown as a default.
                if (options_.Required) return message_ + " [y/n]";
                bool yes;
                if constexpr (std::is_same_v<T, bool>) {
                    yes = *pointer;
                } else {
                    yes = pointer->value_or(false);
                }
                // The capital letter marks what an empty answer keeps; an unset optional<bool>
                // shows "[y/N]".
                return message_ + (yes ? " [Y/n]" : " [y/N]");
            } else {
                if (options_.Required) return message_;
                if constexpr (IsOptional<T>::value) {
                    // Nothing to offer as a default while no value is set.
                    if (!pointer->has_value()) return message_;
                    return message_ + " (" + FormatValue(**pointer) + ")";
                } else {
                    // The current value is shown as the default; for example, an int holding 5
                    // gives "Port (5)".
                    return message_ + " (" + FormatValue(*pointer) + ")";
                }
            }
        },
        destination);
}

std::string Prompt::ChoiceText(const std::string& current) const {
    std::string text = message_;
    // Choices are numbered from 1 in the order given.
    for (std::size_t i = 0; i < choices_.size(); ++i) text += "\n" + std::to_string(i + 1) + ". " + choices_[i];
    text += hostsdk::i18n::T("\nEnter a number");
    if (!options_.HideDefault && !options_.Required) {
        std::string number;
        for (std::size_t i = 0; i < choices_.size(); ++i)
            if (choices_[i] == current) number = std::to_string(i + 1);
        text += " (" + number + ")";
    }
    return text;
}

common::Status Prompt::ResolveSingle(const Destination& destination) {
    while (true) {
        auto answer = ReadAnswer(SingleText(destination));
        if (!answer) return answer.error();

        // An empty status means success, so an empty answer that is not required falls through to
        // Ok without touching the destination.
        common::Status error;
        if (answer->empty()) {
            if (options_.Required) error = ErrInputEmpty;
        } else {
            // Validation sees the trimmed text before conversion, and only a passing answer is
            // converted.
            if (options_.ValidateFunc) error = options_.ValidateFunc(*answer);
            if (!error) {
                error = std::visit(
                    [&answer](auto* pointer) -> common::Status {
                        using T = std::remove_pointer_t<decltype(pointer)>;
                        if constexpr (IsOptional<T>::value) {
                            typename T::value_type value{};
                            auto status = Convert(*answer, value);
                            // The destination is assigned only after conversion succeeds, so a
                            // failed attempt leaves the earlier value in place; optionals are
                            // converted through their value type.
                            if (!status) *pointer = std::move(value);
                            return status;
                        } else {
                            T value{};
                            auto status = Convert(*answer, value);
                            if (!status) *pointer = std::move(value);
                            return status;
                        }
                    },
                    destination);
            }
        }
        if (!error) return common::Ok();
        if (options_.NoLoop) return error;
        // The retry hint is escaped and coloured, then the loop asks again with a freshly built
        // prompt text.
        writer_ << FailureColor(Inert(RetryMessage(*error))) << "\n";
    }
}

common::Status Prompt::ResolveChoice(std::string& destination) {
    // Reset first, so an attempt that fails or ends leaves no earlier choice behind; -1 also stays
    // after an empty answer that is not required.
    chosen_index_ = -1;
    while (true) {
        auto answer = ReadAnswer(ChoiceText(destination));
        if (!answer) return answer.error();

        common::Status error;
        if (answer->empty()) {
            if (options_.Required) error = ErrInputEmpty;
        } else {
            long long number;
            if (!ParseInteger(*answer, number)) {
                error = ErrInputNotNumber;
            } else if (number < 1 || number > static_cast<long long>(choices_.size())) {
                error = ErrInputOutOfRange;
            } else {
                chosen_index_ = static_cast<int>(number - 1);
                destination = choices_[static_cast<std::size_t>(chosen_index_)];
            }
        }
        if (!error) return common::Ok();
        if (options_.NoLoop) return error;
        writer_ << FailureColor(hostsdk::i18n::T("Please enter a number between 1 to {{.Count}}.",
                                                 {{"Count", std::to_string(choices_.size())}}))
                << "\n";
    }
}

common::Result<std::string> Prompt::ReadAnswer(const std::string& text) {
    // Echo goes off before the prompt appears, so nothing typed right after
    // it can show on screen.
    std::optional<platform::HiddenInput> hidden;
    // Echo is switched off only on a console; for piped input the hiding is only the line ending
    // written below.
    if (options_.HideInput && reader_.is_console) hidden.emplace(reader_.fd);

    writer_ << Inert(text) << PromptColor(">") << " ";
    writer_.flush();
    common::Result<std::string> line = ReadLine();
    // Echo comes back right after the read and before anything else is written, also when the read
    // failed.
    hidden.reset();
    if (!line) return line;

    std::string answer = Trim(*line);
    if (options_.HideInput) {
        // The user's Enter was not echoed, so end the prompt line ourselves.
        writer_ << "\n";
    } else if (!reader_.is_console) {
        // Typed answers are visible on a console; piped ones are not, so
        // write them back to keep transcripts readable.
        writer_ << Inert(answer) << "\n";
    }
    writer_.flush();
    return answer;
}

// Reads one character at a time up to a newline, which is dropped; a carriage return stays in the
// line until Trim removes it.
common::Result<std::string> Prompt::ReadLine() {
    const std::string prefix = hostsdk::i18n::T("Could not read from input: ");
    if (reader_.stream == nullptr) return common::Error(prefix + "no input");
    std::istream& in = *reader_.stream;
    std::string line;
    while (true) {
        // errno is cleared before each read, so after a failure it holds only that read's cause.
        errno = 0;
        const int c = in.get();
        if (c == std::char_traits<char>::eof()) {
            // A last line without its newline still counts as an answer.
            if (!in.bad() && !line.empty()) {
                // Only failbit is cleared; eofbit stays set, so the next call fails at once and
                // reports EOF.
                in.clear(in.rdstate() & ~std::ios::failbit);
                return line;
            }
            const int saved = errno;
            // A stream error with no errno value gets the general "read error" text.
            if (in.bad()) return common::Error(prefix + (saved != 0 ? std::strerror(saved) : "read error"));
            return common::Error(prefix + "EOF");
        }
        if (c == '\n') return line;
        line.push_back(static_cast<char>(c));
    }
}

}  // namespace hostsdk::terminal
