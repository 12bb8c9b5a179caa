#pragma once
// The seven record types, each described once: its record-data members
// (JSON key, the flag that sets it, text or number), the order of the
// "Content" column, and what its flags need. The record commands, the
// record-data mapping of the service client, the zone-file mapping and the
// models all read it.
// A new type is one more entry in RecordTypes().
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/error.h"

namespace plugin::models {

// The part of a zone-file line a record-data member is: the zone-file
// commands map records both ways through it.
enum class ZoneFileField { kAddress, kTarget, kText, kPreference, kPriority, kWeight, kPort };

struct RdataMember {
    const char* key;          // in the record's "rdata" object
    const char* flag;         // the record commands' flag that sets it
    bool number;              // a number (from a decimal flag value), else a text
    ZoneFileField zoneFile;   // where a zone file holds it
};

struct RecordType {
    const char* name;
    std::vector<RdataMember> members;  // in the order their flags are checked
    std::vector<const char*> content;  // keys of the "Content" column, in order
    bool needsServiceAndProtocol;      // on create
    bool fixedOnUpdate;                // name and data follow another record
};

// A, AAAA, CNAME, PTR, TXT, MX, SRV.
const std::vector<RecordType>& RecordTypes();
// nullptr for a name that is not exactly one of them.
const RecordType* FindRecordType(const std::string& name);
// The names, in the order above.
const std::vector<std::string>& RecordTypeNames();

// The record-data flags in listing order with their usage texts; "service"
// and "protocol" are record members that SRV records need.
struct RdataFlag {
    const char* name;
    const char* usage;  // English; translated when the flag is defined
    bool createOnly;
};
const std::vector<RdataFlag>& RdataFlags();

// Record data of a known type; no type when there is none (a PTR update).
struct TypedRdata {
    const RecordType* type = nullptr;
    nlohmann::json members;  // the rdata object, keys in byte order
};

// Reads record data of the given type (matched exactly): keys exact first,
// else ignoring case; unknown keys dropped; a member of the wrong type is an
// error naming it; a missing one is "" or 0. An unknown type is an error.
common::Result<TypedRdata> TypedRdataFromJson(const std::string& type, const nlohmann::json& value);

// The values of the record-data flags as typed, by flag name.
using RdataFlagValues = std::map<std::string, std::string>;

// Checks the flags of `type` in their order (each required; numbers
// decimal, 32-bit, not negative) and builds the record data. `forUpdate`:
// a type fixed on update needs and gets none.
common::Result<TypedRdata> TypedRdataFromFlags(const RecordType& type, const RdataFlagValues& flags, bool forUpdate);

// The "Content" column text: "10 mail.example.com" for MX, ...
std::string ContentText(const TypedRdata& rdata);

// Appends ContentText(TypedRdataFromJson(type, value)) to `out` straight
// from the record data, without building the typed copy: a search formats
// every record of a zone this way into one reused buffer. False, with `out`
// as it was, where TypedRdataFromJson fails.
bool AppendContentText(std::string& out, const std::string& type, const nlohmann::json& value);

}  // namespace plugin::models
