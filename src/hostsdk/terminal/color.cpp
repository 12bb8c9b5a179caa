/*
 * Keeps a process-wide colour state in a function-local static and derives the on/off switch from
 * it. InitColorState records whether stdout is a console and SetUserAskedForColors records the
 * user's setting; each then recomputes the switch from the environment through DecideColors. The
 * colour functions read only the switch, wrapping text in a fixed SGR sequence and the reset.
 * OwnColorSequenceAt recognises exactly those sequences.
 */
#include "hostsdk/terminal/color.h"

namespace hostsdk::terminal {

namespace {

// The colour state named by the design as process-wide.
struct ColorState {
    // This is held as text. Only "true" and "false" are acted on; anything else, including empty,
    // defers to the other inputs.
    std::string user_asked_for_colors;
    bool terminal_supports_colors = false;
    // Starts off, so the colour functions return plain text until something turns the switch on.
    bool colors_on = false;
};

ColorState& State() {
    static ColorState state;
    return state;
}

// Every sequence the colour functions write: the colours, then the reset.
constexpr const char* kBold = "\x1b[1m";
constexpr const char* kYellow = "\x1b[33;1m";
constexpr const char* kRed = "\x1b[31;1m";
constexpr const char* kGreen = "\x1b[32;1m";
constexpr const char* kCyan = "\x1b[36;1m";
constexpr const char* kMagenta = "\x1b[35;1m";
constexpr const char* kReset = "\x1b[0m";
// None of these sequences is a prefix of another, so at most one can match at a position.
constexpr const char* kOwnSequences[] = {kBold, kYellow, kRed, kGreen, kCyan, kMagenta, kReset};

std::string Colorize(const char* sequence, const std::string& text) {
    if (!State().colors_on) return text;
    return sequence + text + kReset;
}

}  // namespace

std::string HeaderColor(const std::string& text) { return Colorize(kBold, text); }
std::string CommandColor(const std::string& text) { return Colorize(kYellow, text); }
std::string FailureColor(const std::string& text) { return Colorize(kRed, text); }
std::string SuccessColor(const std::string& text) { return Colorize(kGreen, text); }
std::string EntityNameColor(const std::string& text) { return Colorize(kCyan, text); }
std::string PromptColor(const std::string& text) { return Colorize(kCyan, text); }
std::string TableContentHeaderColor(const std::string& text) { return Colorize(kCyan, text); }
std::string WarningColor(const std::string& text) { return Colorize(kMagenta, text); }

std::size_t OwnColorSequenceAt(std::string_view text, std::size_t pos) {
    // Only a sequence starting exactly at pos counts; other escape sequences give 0.
    if (pos >= text.size() || text[pos] != '\x1b') return 0;
    for (std::string_view sequence : kOwnSequences) {
        if (text.substr(pos, sequence.size()) == sequence) return sequence.size();
    }
    return 0;
}

bool DecideColors(const std::string& env_color, bool no_color, const std::string& user_asked,
                  bool terminal_supports) {
    // NO_COLOR applies only when no colour variable is set. A set variable, even an unrecognised
    // "yes", passes on to the later rules.
    if (env_color.empty() && no_color) return false;
    if (env_color == "false") return false;
    // The user's "false" loses only to the environment's "true".
    if (user_asked == "false" && env_color != "true") return false;
    if (user_asked == "true" || env_color == "true") return true;
    // With no explicit choice from either source, a console alone turns colours on.
    return terminal_supports;
}

bool ColorsEnabled(const platform::Environment& env) {
    // TARVELCLOUD_COLOR is consulted first; SKYVANE_COLOR is used when it is unset or empty.
    return DecideColors(env.FirstNonEmpty({"TARVELCLOUD_COLOR", "SKYVANE_COLOR"}), !env.Get("NO_COLOR").empty(),
                        State().user_asked_for_colors, State().terminal_supports_colors);
}

void InitColorState(const platform::Environment& env, bool stdout_is_console) {
    State().terminal_supports_colors = stdout_is_console;
    State().colors_on = ColorsEnabled(env);
}

void SetUserAskedForColors(const std::string& value, const platform::Environment& env) {
    State().user_asked_for_colors = value;
    State().colors_on = ColorsEnabled(env);
}

std::string UserAskedForColors() { return State().user_asked_for_colors; }
bool TerminalSupportsColors() { return State().terminal_supports_colors; }

// This sets the switch directly; the next InitColorState or SetUserAskedForColors call overwrites
// it.
void SetColorsOn(bool on) { State().colors_on = on; }
bool ColorsOn() { return State().colors_on; }

}  // namespace hostsdk::terminal
