#include "core/messages.h"

namespace core {

// Out of line: inlined into the API clients, g++ 12 reports a false
// -Warray-bounds for this concatenation.
common::Error NilError(const char* name) { return common::Error(std::string(name) + kErrorNilSuffix); }

}  // namespace core
