#include "hostsdk/terminal/color.h"

namespace hostsdk::terminal {

namespace {

// The colour state named by the design as process-wide.
struct ColorState {
    std::string user_asked_for_colors;
    bool terminal_supports_colors = false;
    bool colors_on = false;
};

ColorState& State() {
    static ColorState state;
    return state;
}

std::string Colorize(const char* codes, const std::string& text) {
    if (!State().colors_on) return text;
    return std::string("\x1b[") + codes + "m" + text + "\x1b[0m";
}

}  // namespace

std::string HeaderColor(const std::string& text) { return Colorize("1", text); }
std::string CommandColor(const std::string& text) { return Colorize("33;1", text); }
std::string FailureColor(const std::string& text) { return Colorize("31;1", text); }
std::string SuccessColor(const std::string& text) { return Colorize("32;1", text); }
std::string EntityNameColor(const std::string& text) { return Colorize("36;1", text); }
std::string PromptColor(const std::string& text) { return Colorize("36;1", text); }
std::string TableContentHeaderColor(const std::string& text) { return Colorize("36;1", text); }
std::string WarningColor(const std::string& text) { return Colorize("35;1", text); }

bool DecideColors(const std::string& env_color, bool no_color, const std::string& user_asked,
                  bool terminal_supports) {
    if (env_color.empty() && no_color) return false;
    if (env_color == "false") return false;
    if (user_asked == "false" && env_color != "true") return false;
    if (user_asked == "true" || env_color == "true") return true;
    return terminal_supports;
}

bool ColorsEnabled(const platform::Environment& env) {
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

void SetColorsOn(bool on) { State().colors_on = on; }
bool ColorsOn() { return State().colors_on; }

}  // namespace hostsdk::terminal
