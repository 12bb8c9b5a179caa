#pragma once
// Colour roles of the terminal output and the process-wide colour switch.
// Each colour function wraps its text in an ANSI SGR sequence and a reset,
// or returns it unchanged while colours are off.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/environment.h"

namespace hostsdk::terminal {

std::string HeaderColor(const std::string& text);              // bold
std::string CommandColor(const std::string& text);             // yellow, bold
std::string FailureColor(const std::string& text);             // red, bold
std::string SuccessColor(const std::string& text);             // green, bold
std::string EntityNameColor(const std::string& text);          // cyan, bold
std::string PromptColor(const std::string& text);              // cyan, bold
std::string TableContentHeaderColor(const std::string& text);  // cyan, bold
std::string WarningColor(const std::string& text);             // magenta, bold

// The length of one of the sequences the colour functions write (a colour or
// the reset) starting at `pos`, else 0.
std::size_t OwnColorSequenceAt(std::string_view text, std::size_t pos);

// The colour decision from its inputs: the environment's colour setting,
// whether NO_COLOR asks for none, the user's configured setting and whether
// stdout is a console. NO_COLOR only yields to an explicit colour setting in
// the environment, never to the configuration.
bool DecideColors(const std::string& env_color, bool no_color, const std::string& user_asked,
                  bool terminal_supports);

// The colour decision over the current process-wide state, the
// TARVELCLOUD_COLOR / SKYVANE_COLOR pair and NO_COLOR (any non-empty value)
// of `env`.
bool ColorsEnabled(const platform::Environment& env);

// Process-wide state. InitColorState runs once at start; SetUserAskedForColors
// runs when the user's setting is known. Both re-evaluate the switch.
void InitColorState(const platform::Environment& env, bool stdout_is_console);
void SetUserAskedForColors(const std::string& value, const platform::Environment& env);
std::string UserAskedForColors();
bool TerminalSupportsColors();

// The switch itself; off until InitColorState decides otherwise.
void SetColorsOn(bool on);
bool ColorsOn();

}  // namespace hostsdk::terminal
