#pragma once
// A terminal over string streams, for the tests of the tables the models print.
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "hostsdk/terminal/terminal_ui.h"

namespace plugin::models::testsupport {

struct Screen {
    std::istringstream in;
    std::ostringstream out, err;
    std::unique_ptr<hostsdk::terminal::UI> ui = hostsdk::terminal::NewUI(in, out, err);
};

inline int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace plugin::models::testsupport
