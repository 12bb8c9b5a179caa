#pragma once
// Text from outside (the services' names, descriptions and error messages,
// the user's files) made inert before it reaches a terminal: control
// characters could move the cursor, rewrite earlier lines or set the window
// title. Everything the terminal UI prints passes through here.
#include <string>
#include <string_view>

namespace hostsdk::terminal {

// `text` with every C0 control character but newline and tab, DEL, every C1
// control character and every byte that starts no valid UTF-8 sequence in a
// visible escaped form: "\x1b" and "\xff" for bytes, "\u009b" for C1
// characters. Valid UTF-8 (wide and combining characters too) stays as it
// is. With `keep_colors`, the sequences our own colour functions write stay
// too; nothing else of the kind does.
std::string EscapeControls(std::string_view text, bool keep_colors);

// EscapeControls keeping our colours while colours are on.
std::string Inert(std::string_view text);

}  // namespace hostsdk::terminal
