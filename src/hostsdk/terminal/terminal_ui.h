#pragma once
// The terminal implementation of UI over three streams.
#include <istream>
#include <memory>
#include <ostream>

#include "hostsdk/terminal/ui.h"

namespace hostsdk::terminal {

// `in_is_console` says whether `in` is typed by a person at a console:
// answers read from anything else are echoed so transcripts show them.
// `in_fd` is that console's descriptor, used to hide typed passwords.
std::unique_ptr<UI> NewUI(std::istream& in, std::ostream& out, std::ostream& err, bool in_is_console = false,
                          int in_fd = -1);

// The UI over the process's standard input, output and error.
std::unique_ptr<UI> NewStdUI();

}  // namespace hostsdk::terminal
