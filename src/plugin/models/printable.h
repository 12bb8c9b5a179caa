#pragma once
// Every record the commands print: as a table through the UI, or as JSON
// (keys in the record's declared order) in JSON output mode.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/error.h"
#include "hostsdk/terminal/ui.h"

namespace plugin::models {

class Printable {
public:
    virtual ~Printable() = default;
    virtual common::Status Show(hostsdk::terminal::UI& ui) const = 0;
    virtual nlohmann::ordered_json ToJson() const = 0;
    // ToJson's document as text, indented by four: records that print large
    // lists write it without building the value first.
    virtual std::string JsonText() const;
    // JsonText in pieces, given in order to `write`: a record that holds a
    // large document gives it without copying it whole (by default, one piece).
    virtual void WriteJsonText(const std::function<void(std::string_view)>& write) const { write(JsonText()); }
};

// A member of a service record as a table shows it: empty when unset.
inline const std::string& Text(const std::optional<std::string>& value) {
    static const std::string empty;
    return value ? *value : empty;
}

}  // namespace plugin::models
