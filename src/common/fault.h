#pragma once
// The one exception that crosses layer boundaries: a fault that stops the
// current run (for example a host configuration that cannot be read). It
// carries only a text; whoever catches it decides how the process ends.
#include <exception>
#include <string>
#include <utility>

namespace common {

class Fault : public std::exception {
public:
    explicit Fault(std::string text) : text_(std::move(text)) {}
    const std::string& Text() const noexcept { return text_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string text_;
};

}  // namespace common
