/*
 * Every Storer's JSON text is its ToJson value passed to core::SafeDump with 4.
 */
#include "plugin/models/storer.h"

#include "core/json_text.h"

namespace plugin::models {

std::string Storer::JsonText() const { return core::SafeDump(ToJson(), 4); }

}  // namespace plugin::models
