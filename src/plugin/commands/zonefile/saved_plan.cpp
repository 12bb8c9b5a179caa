/*
 * Writes an import plan as a JSON document that can be saved, and reads such a document back into
 * a Plan and its context. SavedPlanDocument takes Document()'s output, puts the zone record's id
 * first in each update's starting record and in each deletion, and puts "format" before every
 * other member. ReadSavedPlan parses the text, checks the format and the zone id, then passes each
 * record through PlanReader. PlanReader checks the record's JSON shape, writes it as a zone-file
 * line and reads that line back, so each record is kept in the reader's normal form. Every refusal
 * becomes an error that names the file.
 */
#include "plugin/commands/zonefile/saved_plan.h"

#include "plugin/commands/zonefile/record_mapping.h"
#include "plugin/commands/zonefile/ttl_mapping.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::zonefile {

namespace zf = ::zonefile;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Builds a new object with "id" as its first member, then copies the record's members in their
// order. Because ordered_json keeps insertion order, the id stays first; a record that carries its
// own "id" replaces the value but not the position.
ordered_json WithId(const std::string& id, const ordered_json& record) {
    ordered_json out = {{"id", id}};
    for (const auto& [key, value] : record.items()) out[key] = value;
    return out;
}

// The reasons a document is not a plan, each naming the file.
class PlanReader {
public:
    // origin is the zone that record lines are read against. ReadSavedPlan makes one reader with
    // an empty origin for document-level errors and a second one, with the zone's name, for
    // records. file_ is held by reference, so the string passed must outlive the reader.
    PlanReader(const std::string& file, std::string origin) : file_(file), origin_(std::move(origin)) {}

    common::Error NotAPlan(const std::string& reason) const {
        return common::Error(T("{{.File}} is not a plan saved by zone-import --plan-out: {{.Reason}}",
                               {{"File", file_}, {"Reason", reason}}));
    }
    common::Error Missing(const std::string& member) const {
        return NotAPlan(T("\"{{.Member}}\" is missing or not what a plan holds.", {{"Member", member}}));
    }

    // Returns the member only when it has the wanted kind, so a missing member and one of the
    // wrong kind are refused alike. For number_unsigned the test is is_number_unsigned: a negative
    // number parses as number_integer and a fraction as number_float. So 300 fits, while -300 and
    // 300.5 do not.
    const json* Member(const json& object, const char* key, json::value_t kind) const {
        auto it = object.find(key);
        if (it == object.end()) return nullptr;
        const bool fits = it->type() == kind || (kind == json::value_t::number_unsigned && it->is_number_unsigned());
        return fits ? &*it : nullptr;
    }

    // A count must be a non-negative integer; anything else is reported as the missing member.
    common::Result<size_t> Count(const json& doc, const char* key) const {
        const json* n = Member(doc, key, json::value_t::number_unsigned);
        if (!n) return Missing(key);
        return n->get<size_t>();
    }

    // A record as ToJson() writes it, checked by reading its zone-file line
    // back with the zone as origin: what the reader refuses, or reads as
    // something else, is no record to send.
    common::Result<zf::Record> Record(const json& value, const std::string& where) const {
        // All four members are looked up before any is reported. They are then reported in the
        // order name, type, ttl, rdata, so the error names the first one absent, such as
        // "delete[0].ttl".
        if (!value.is_object()) return Missing(where);
        const json* name = Member(value, "name", json::value_t::string);
        const json* type = Member(value, "type", json::value_t::string);
        const json* ttl = Member(value, "ttl", json::value_t::number_unsigned);
        const json* rdata = Member(value, "rdata", json::value_t::object);
        if (!name) return Missing(where + ".name");
        if (!type) return Missing(where + ".type");
        if (!ttl) return Missing(where + ".ttl");
        if (!rdata) return Missing(where + ".rdata");
        zf::Record r;
        r.name = name->get<std::string>();
        r.type = type->get<std::string>();
        // The else branch below treats every type not named before it as SRV, so this check must
        // come first.
        if (!zf::IsServiceType(r.type)) return Invalid(where, T("a plan holds no records of type {{.Type}}.", {{"Type", r.type}}));
        // The TTL must be exactly one the service accepts, not one that would be mapped:
        // NearestAcceptedTtl gives back the value itself only when it is accepted. The bound is
        // tested first, so the get<int64_t> calls only meet values up to zf::kMaxTtl.
        if (*ttl > static_cast<uint64_t>(zf::kMaxTtl) || NearestAcceptedTtl(ttl->get<int64_t>()) != ttl->get<int64_t>()) {
            return Invalid(where, T("the service does not accept TTL {{.TTL}}.", {{"TTL", ttl->dump()}}));
        }
        r.ttl = ttl->get<int64_t>();
        // Each helper reads one rdata member into the record. It returns an empty string on
        // success, or else the full path of the member at fault, such as "create[1].rdata.text".
        auto text = [&](const char* key, std::string& into) {
            const json* v = Member(*rdata, key, json::value_t::string);
            if (v) into = v->get<std::string>();
            return v != nullptr ? std::string() : where + ".rdata." + key;
        };
        auto number = [&](const char* key, int64_t& into) {
            const json* v = Member(*rdata, key, json::value_t::number_unsigned);
            // Numbers are limited to the 16-bit range of the MX and SRV fields, so a value of
            // 70000 is refused as missing.
            if (v && *v <= 65535u) into = v->get<int64_t>();
            return v != nullptr && *v <= 65535u ? std::string() : where + ".rdata." + key;
        };
        std::string missing;
        if (r.type == "A" || r.type == "AAAA") {
            missing = text("ip", r.address);
        } else if (r.type == "CNAME") {
            missing = text("cname", r.target);
        } else if (r.type == "PTR") {
            missing = text("ptrdname", r.target);
        } else if (r.type == "TXT") {
            missing = text("text", r.text);
        } else if (r.type == "MX") {
            missing = text("exchange", r.target);
            // A member is read only while nothing has failed yet, so the error names the first
            // member at fault.
            if (missing.empty()) missing = number("preference", r.preference);
        } else {  // SRV
            for (auto [key, into] : {std::pair{"port", &r.port}, {"priority", &r.priority}, {"weight", &r.weight}}) {
                if (missing.empty()) missing = number(key, *into);
            }
            if (missing.empty()) missing = text("target", r.target);
            // The owner holds the _service._protocol labels, as ToJson() writes them.
            const size_t first = r.name.find('.');
            const size_t second = first == std::string::npos ? first : r.name.find('.', first + 1);
            // second is searched for only when first was found, so both indexes are in range here,
            // and both labels must begin with '_'.
            if (second == std::string::npos || r.name[0] != '_' || r.name[first + 1] != '_') {
                return Invalid(where, T("an SRV record's name begins with its _service._protocol labels."));
            }
            // For "_sip._udp.example.com", first is 4 and second is 9. The service "_sip" keeps
            // its underscore, the protocol "udp" loses its underscore, and the name becomes
            // "example.com".
            r.service = r.name.substr(0, first);
            r.protocol = r.name.substr(first + 2, second - first - 2);
            r.name = r.name.substr(second + 1);
        }
        if (!missing.empty()) return Missing(missing);

        // The record's own line is read back with the zone as origin; a reader error is reported
        // with the reader's first message.
        zf::ReadOptions options;
        options.file_name = file_;
        options.origin = origin_;
        const std::string line = zf::RecordLine(r, origin_);
        const zf::ReadResult read = zf::Read(line, options);
        if (!read.ok()) return Invalid(where, read.errors.front().message);
        const zf::Record normal = zf::Normalized(r);
        // The round trip must give exactly one record equal to the normalized input; otherwise the
        // written line would mean a different record.
        if (read.records.size() != 1 || !(zf::Normalized(read.records.front()) == normal)) {
            return Invalid(where, T("it cannot be written as a line of a zone file."));
        }
        // The normalized record is kept, so names and data edited by hand come back in the
        // reader's normal form.
        return normal;
    }

    // An empty id string is refused as missing, just like an absent one.
    common::Result<std::string> Id(const json& value, const std::string& where) const {
        const json* id = value.is_object() ? Member(value, "id", json::value_t::string) : nullptr;
        if (!id || id->get_ref<const std::string&>().empty()) return Missing(where + ".id");
        return id->get<std::string>();
    }

private:
    // Wraps a reason about one record, which is named by its path in the document.
    common::Error Invalid(const std::string& where, const std::string& reason) const {
        return NotAPlan(T("\"{{.Member}}\" is not a valid record: {{.Reason}}", {{"Member", where}, {"Reason", reason}}));
    }

    const std::string& file_;
    std::string origin_;
};

// For example, At("update", 2) gives "update[2]".
std::string At(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

}  // namespace

// The i-th entries of Document()'s "update" and "delete" arrays are taken to belong to
// plan.updates[i] and plan.deletes[i]. To put "format" first, the other members are moved into a
// new ordered object after it.
ordered_json SavedPlanDocument(const Plan& plan, const PlanContext& context, bool dry_run) {
    ordered_json doc = Document(plan, context, dry_run, std::nullopt, "");
    ordered_json& updates = doc["update"];
    for (size_t i = 0; i < plan.updates.size(); ++i) {
        updates[i]["from"] = WithId(plan.updates[i].from.id, updates[i]["from"]);
    }
    ordered_json& deletes = doc["delete"];
    for (size_t i = 0; i < plan.deletes.size(); ++i) deletes[i] = WithId(plan.deletes[i].id, deletes[i]);
    ordered_json saved = {{"format", kPlanFormat}};
    for (auto& [key, value] : doc.items()) saved[key] = std::move(value);
    return saved;
}

common::Result<SavedPlan> ReadSavedPlan(std::string_view text, const std::string& file, const std::string& zone_id) {
    // This reader has no origin and reports only document-level errors; records are read by a
    // second reader, made once the zone's name is known.
    PlanReader reader(file, "");
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        std::string what = e.what();
        // The library's message without its "[json.exception...] " prefix.
        if (auto end = what.find("] "); !what.empty() && what[0] == '[' && end != std::string::npos) what.erase(0, end + 2);
        return reader.NotAPlan(what);
    }
    // A document without "format" is not a plan at all; one with another value is a plan of
    // another format and gets its own message below.
    if (!doc.is_object() || !doc.contains("format")) return reader.Missing("format");
    const json& format = doc["format"];
    if (format != kPlanFormat) {
        return common::Error(T("{{.File}} is a plan of format {{.Format}}; this version applies plans of format {{.Supported}}.",
                               {{"File", file}, {"Format", format.dump()}, {"Supported", std::to_string(kPlanFormat)}}));
    }
    const json* zone = reader.Member(doc, "zone", json::value_t::object);
    const json* id = zone ? reader.Member(*zone, "id", json::value_t::string) : nullptr;
    const json* name = zone ? reader.Member(*zone, "name", json::value_t::string) : nullptr;
    if (!id || !name) return reader.Missing("zone");
    // Only the zone id is compared, and the name in the plan is taken as it stands. A plan for
    // another zone is refused before any record is read.
    if (*id != zone_id) {
        return common::Error(T("{{.File}} is a plan for zone {{.PlanID}} ('{{.PlanZone}}'), not for zone {{.ZoneID}}.",
                               {{"File", file},
                                {"PlanID", id->get<std::string>()},
                                {"PlanZone", name->get<std::string>()},
                                {"ZoneID", zone_id}}));
    }

    SavedPlan saved;
    saved.context.zone = {id->get<std::string>(), name->get<std::string>()};
    // Records are read with the zone's name as origin, so relative names in their written lines
    // resolve inside this zone.
    PlanReader records(file, saved.context.zone.name);
    const json* creates = reader.Member(doc, "create", json::value_t::array);
    const json* updates = reader.Member(doc, "update", json::value_t::array);
    const json* deletes = reader.Member(doc, "delete", json::value_t::array);
    const json* skipped = reader.Member(doc, "skipped", json::value_t::array);
    const json* notes = reader.Member(doc, "notes", json::value_t::array);
    // All five arrays are checked before any record is read, so a document that lacks one fails on
    // that member first.
    for (auto [list, key] : {std::pair{creates, "create"}, {updates, "update"}, {deletes, "delete"},
                             {skipped, "skipped"}, {notes, "notes"}}) {
        if (!list) return reader.Missing(key);
    }
    Plan& plan = saved.plan;
    // Deletions are read first, then updates, then creates. The first bad record ends the read, so
    // at most one error is reported.
    for (size_t i = 0; i < deletes->size(); ++i) {
        auto id_of = records.Id((*deletes)[i], At("delete", i));
        if (!id_of.ok()) return id_of.error();
        auto record = records.Record((*deletes)[i], At("delete", i));
        if (!record.ok()) return record.error();
        plan.deletes.push_back({std::move(*record), std::move(*id_of)});
    }
    for (size_t i = 0; i < updates->size(); ++i) {
        const json& u = (*updates)[i];
        // An update needs both sides, but only "from" carries an id: that of the zone record the
        // update was planned against.
        if (!u.is_object() || !u.contains("from") || !u.contains("to")) return reader.Missing(At("update", i));
        const std::string from = At("update", i) + ".from";
        auto id_of = records.Id(u["from"], from);
        if (!id_of.ok()) return id_of.error();
        auto was = records.Record(u["from"], from);
        if (!was.ok()) return was.error();
        auto to = records.Record(u["to"], At("update", i) + ".to");
        if (!to.ok()) return to.error();
        plan.updates.push_back({{std::move(*was), std::move(*id_of)}, std::move(*to)});
    }
    for (size_t i = 0; i < creates->size(); ++i) {
        auto record = records.Record((*creates)[i], At("create", i));
        if (!record.ok()) return record.error();
        plan.creates.push_back(std::move(*record));
    }
    // The three counts are copied as they stand; they are not compared with the record lists.
    for (auto [into, key] : {std::pair{&plan.unchanged, "unchanged"}, {&plan.kept, "kept"}, {&plan.ignored, "ignored"}}) {
        auto n = reader.Count(doc, key);
        if (!n.ok()) return n.error();
        *into = *n;
    }
    for (size_t i = 0; i < skipped->size(); ++i) {
        const json& s = (*skipped)[i];
        const json* line = s.is_object() ? reader.Member(s, "line", json::value_t::number_unsigned) : nullptr;
        const json* type = s.is_object() ? reader.Member(s, "type", json::value_t::string) : nullptr;
        if (!line || !type) return reader.Missing(At("skipped", i));
        // Only the line and the type of a skipped line are kept; both flags are false and the last
        // member is empty.
        saved.context.skipped.push_back({line->get<size_t>(), type->get<std::string>(), false, false, {}});
    }
    for (size_t i = 0; i < notes->size(); ++i) {
        if (!(*notes)[i].is_string()) return reader.Missing(At("notes", i));
        saved.context.notes.push_back((*notes)[i].get<std::string>());
    }
    // Members such as "dry_run", "applied" and "failed" are never read.
    return saved;
}

}  // namespace plugin::commands::zonefile
