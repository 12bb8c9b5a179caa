/*
 * Gives JsonText its default: ToJson's document dumped through core::SafeDump with four-space
 * indent.
 */
#include "plugin/models/printable.h"

#include "core/json_text.h"

namespace plugin::models {

std::string Printable::JsonText() const { return core::SafeDump(ToJson(), 4); }

}  // namespace plugin::models
