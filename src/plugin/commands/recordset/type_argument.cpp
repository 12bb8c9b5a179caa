/*
 * Normalizes a typed record type to upper case and checks it against the known types, and
 * lower-cases text for case-insensitive matching. Both fold only ASCII letters and leave every
 * other byte as it is.
 */
#include "plugin/commands/recordset/type_argument.h"

#include "plugin/errors/errors.h"
#include "plugin/models/record_types.h"

namespace plugin::commands::recordset {

common::Result<std::string> TypeArgument(const std::string& typed) {
    std::string type = typed;
    for (char& c : type) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    // The error quotes the type as typed, and lists the valid names.
    if (!models::FindRecordType(type)) return errors::InvalidString(typed, "type", models::RecordTypeNames());
    return type;
}

std::string LowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace plugin::commands::recordset
