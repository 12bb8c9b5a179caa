// Resource records: ids of the form TYPE:UUID, record data checked per type,
// TTL range, CNAME exclusivity and exact duplicates refused.

#include "sandbox/api_errors.h"
#include "sandbox/dns_api.h"
#include "sandbox/dns_common.h"
#include "sandbox/json_input.h"
#include "sandbox/paging.h"
#include "sandbox/text_util.h"
#include "sandbox/validation.h"

namespace sandbox {

using nlohmann::json;

namespace {

// TTL given to a new record whose body has no 'ttl'; an update without 'ttl' keeps the stored
// value instead.
constexpr std::int64_t kDefaultTtl = 900;

// Members a body may carry. Each stays empty when the body omits it, so POST can demand some of
// them and PUT can apply only what was sent.
struct RecordInput {
    std::optional<std::string> name, type, service, protocol;
    std::optional<std::int64_t> ttl;
    std::optional<json> rdata;
};

// Parses the body into `in` and fails with a message in `error` on bad JSON, on a member of the
// wrong JSON kind, or on a TTL outside kMinTtl to kMaxTtl. The bounds are checked only when a TTL
// is given, since an absent one falls back to the default or to the stored value.
bool ReadRecordInput(const std::string& body, RecordInput& in, std::string& error) {
    json obj;
    if (!ParseJsonObject(body, obj, error)) return false;
    if (!OptString(obj, "name", in.name, error) || !OptString(obj, "type", in.type, error) ||
        !OptString(obj, "service", in.service, error) || !OptString(obj, "protocol", in.protocol, error) ||
        !OptInt(obj, "ttl", in.ttl, error) || !OptObject(obj, "rdata", in.rdata, error)) {
        return false;
    }
    if (in.ttl && (*in.ttl < kMinTtl || *in.ttl > kMaxTtl)) {
        error = "The TTL " + std::to_string(*in.ttl) + " is out of range: it must be from " + std::to_string(kMinTtl) +
                " to " + std::to_string(kMaxTtl) + " seconds.";
        return false;
    }
    return true;
}

// Checks the two SRV-only members. POST uses it on the body, and PUT uses it on the stored values
// merged with the body.
bool CheckSrvNames(const RecordInput& in, std::string& error) {
    // The service needs at least one character after its underscore: "_sip" passes, while "_" and
    // "sip" fail.
    if (!in.service || in.service->size() < 2 || (*in.service)[0] != '_') {
        error = "An SRV record needs a 'service' that starts with an underscore, such as \"_sip\".";
        return false;
    }
    // Any non-empty protocol text is accepted here.
    if (!in.protocol || in.protocol->empty()) {
        error = "An SRV record needs a 'protocol', such as \"tcp\" or \"udp\".";
        return false;
    }
    return true;
}

// False when the member is missing or is not a string, so a record without a text id never
// matches.
bool MemberIs(const json& record, const char* key, const std::string& text) {
    const auto member = record.find(key);
    return member != record.end() && member->is_string() && member->get_ref<const std::string&>() == text;
}

// A record that cannot live beside `candidate` at the same name; nullptr
// when none. Only the records of that name are looked at.
const json* Conflict(const json& state, const RecordIndex& index, const std::string& zone_id, const json& candidate) {
    const std::string name = candidate.value("name", "");
    const std::string type = candidate.value("type", "");
    const std::string id = candidate.value("id", "");
    const json& records = state.at("records");
    // Only records at the candidate's exact name in this zone are looked at; the index gives their
    // positions in 'records'.
    for (size_t position : index.AtName(zone_id, name)) {
        const json& r = records[position];
        // Skipping the candidate's own id lets an update be checked against the stored copy of
        // itself without conflicting. A new record's fresh id matches nothing.
        if (MemberIs(r, "id", id)) continue;
        // A CNAME shares its name with no other record. A CNAME candidate conflicts with any other
        // record at the name, and any candidate conflicts with an existing CNAME there.
        if (r.value("type", "") == "CNAME" || type == "CNAME") return &r;
        // An exact duplicate has the same type, rdata, service and protocol. The TTL is not
        // compared, so two A records with the same rdata and TTLs of 300 and 900 still conflict. A
        // missing service or protocol compares as empty text, so non-SRV records match on type and
        // rdata alone.
        if (r.value("type", "") == type && r["rdata"] == candidate["rdata"] &&
            r.value("service", "") == candidate.value("service", "") &&
            r.value("protocol", "") == candidate.value("protocol", "")) {
            return &r;
        }
    }
    return nullptr;
}

// Builds the 409 answer. It names the blocking record's type, id and name so the caller can find
// it.
ApiResponse ConflictAnswer(const json& existing) {
    return DnsError(409, "record_conflict",
                    "The record conflicts with the existing " + existing.value("type", "") + " record '" +
                        existing.value("id", "") + "' named '" + existing.value("name", "") + "'.");
}

ApiResponse RecordNotFound(const std::string& id) {
    return DnsError(404, "record_not_found", "The resource record '" + id + "' was not found.");
}

}  // namespace

void AddRecordRoutes(Router& router, AppContext& ctx) {
    const std::string base = "/v1/instances/{instance_id}/dnszones/{zone_id}/resource_records";

    router.Add("GET", base, [&ctx](const ApiRequest& req, const PathParams& p) {
        Page page;
        std::string error;
        // Page parameters are checked before the instance's state is read, so a bad query fails
        // with 400 whatever the instance.
        if (!ReadPage(req, kDefaultPageSize, kMaxPageSize, page, error)) return DnsError(400, "invalid_parameter", error);
        return ReadInstanceRecords(ctx, req, p.at("instance_id"), [&](const json& s, const RecordIndex& index,
                                                                       const json& inst) {
            // FindZone is given the instance's guid along with the zone id. When it finds nothing,
            // the answer is 404 before the index is read.
            if (!FindZone(s, inst.value("guid", ""), p.at("zone_id"))) return ZoneNotFound(p.at("zone_id"));
            // Only the page's records are looked at and copied.
            const std::vector<size_t>& positions = index.Zone(p.at("zone_id"));
            const json& all = s.at("records");
            std::vector<json> items;
            // total counts every record of the zone, not only the page, and goes into the envelope
            // beside the sliced items.
            const auto total = static_cast<std::int64_t>(positions.size());
            // Example: with 25 records, offset 20 and limit 10, the loop copies positions 20 to
            // 24, which is five items. An offset past the end copies none.
            for (std::int64_t i = page.offset; i < total && i < page.offset + page.limit; ++i) {
                items.push_back(PublicView(all[positions[static_cast<size_t>(i)]]));
            }
            return JsonAnswer(200, PageEnvelope("resource_records", std::move(items), total, page,
                                                CollectionHref(req), false)
                                       .dump());
        });
    });

    router.Add("POST", base, [&ctx](const ApiRequest& req, const PathParams& p) {
        RecordInput in;
        std::string error;
        // Checks that need no stored state run before WithInstanceRecords, so a malformed body is
        // refused without reading the instance.
        if (!ReadRecordInput(req.body, in, error)) return DnsError(400, "invalid_request_body", error);
        // The type is required on create because rdata validation and the id both depend on it.
        if (!in.type) return DnsError(400, "invalid_request_body", "The member 'type' is required.");
        if (!IsSupportedRecordType(*in.type)) {
            return DnsError(400, "invalid_record_type",
                            "The record type '" + *in.type + "' is not one of A, AAAA, CNAME, MX, SRV, TXT, PTR.");
        }
        if (!in.name || in.name->empty()) return DnsError(400, "invalid_request_body", "The member 'name' is required.");
        if (!in.rdata) return DnsError(400, "invalid_request_body", "The member 'rdata' is required.");
        json rdata;
        // ValidateRdata writes the checked rdata into `rdata`, and that value is stored rather
        // than the body's raw object.
        if (!ValidateRdata(*in.type, *in.rdata, rdata, error)) return DnsError(400, "invalid_rdata", error);
        // Service and protocol are required only for SRV and are ignored for every other type.
        if (*in.type == "SRV" && !CheckSrvNames(in, error)) return DnsError(400, "invalid_request_body", error);
        // One timestamp feeds both created_on and modified_on, so they are equal on a new record.
        const auto now = ctx.now();
        return WithInstanceRecords(ctx, req, p.at("instance_id"), [&](json& s, RecordIndex& index, bool& changed,
                                                                       json& inst) {
            const std::string zone_id = p.at("zone_id");
            json* zone = FindZone(s, inst.value("guid", ""), zone_id);
            if (!zone) return ZoneNotFound(zone_id);
            std::string fqdn, name_error;
            // QualifyName builds the full name from the given name and the zone's name. Its
            // failure is reported as invalid_record_name.
            if (!QualifyName(*in.name, zone->value("name", ""), fqdn, name_error)) {
                return DnsError(400, "invalid_record_name", name_error);
            }
            // The id is the type, a colon and a new UUID. `_zone` ties the record to its zone for
            // index lookups and for the zone's delete.
            json record = {{"id", *in.type + ":" + NewUuid()},
                           {"created_on", Rfc3339(now)},
                           {"modified_on", Rfc3339(now)},
                           {"name", fqdn},
                           {"type", *in.type},
                           {"ttl", in.ttl.value_or(kDefaultTtl)},
                           {"rdata", rdata},
                           {"_zone", zone_id}};
            if (*in.type == "SRV") {
                record["service"] = *in.service;
                record["protocol"] = *in.protocol;
            }
            // The conflict check runs on the complete record, with its qualified name, before
            // anything is stored. A refused create therefore leaves the state as it was.
            if (const json* other = Conflict(s, index, zone_id, record)) return ConflictAnswer(*other);
            // The record must be in the array before Added tells the index about the new last
            // element, and `changed` marks the state as modified.
            s["records"].push_back(record);
            index.Added(s["records"]);
            changed = true;
            return JsonAnswer(200, PublicView(record).dump());
        });
    });

    router.Add("GET", base + "/{record_id}", [&ctx](const ApiRequest& req, const PathParams& p) {
        return ReadInstanceRecords(ctx, req, p.at("instance_id"), [&](const json& s, const RecordIndex& index,
                                                                       const json& inst) {
            if (!FindZone(s, inst.value("guid", ""), p.at("zone_id"))) return ZoneNotFound(p.at("zone_id"));
            // The lookup takes both the zone id and the record id, so a record id from another
            // zone of the same instance gives 404.
            auto position = index.Find(p.at("zone_id"), p.at("record_id"));
            if (!position) return RecordNotFound(p.at("record_id"));
            return JsonAnswer(200, PublicView(s.at("records")[*position]).dump());
        });
    });

    router.Add("PUT", base + "/{record_id}", [&ctx](const ApiRequest& req, const PathParams& p) {
        RecordInput in;
        std::string error;
        if (!ReadRecordInput(req.body, in, error)) return DnsError(400, "invalid_request_body", error);
        // Only the body's parse and its TTL check happen before state is loaded. Checks that
        // depend on the stored record's type run inside.
        const auto now = ctx.now();
        return WithInstanceRecords(ctx, req, p.at("instance_id"), [&](json& s, RecordIndex& index, bool& changed,
                                                                       json& inst) {
            const std::string zone_id = p.at("zone_id");
            json* zone = FindZone(s, inst.value("guid", ""), zone_id);
            if (!zone) return ZoneNotFound(zone_id);
            auto position = index.Find(zone_id, p.at("record_id"));
            if (!position) return RecordNotFound(p.at("record_id"));
            json* record = &s["records"][*position];
            const std::string type = record->value("type", "");
            // The body may repeat the type but must not change it. The stored rdata and the checks
            // below are all tied to that type.
            if (in.type && *in.type != type) {
                return DnsError(400, "invalid_request_body", "The type of a record cannot be changed.");
            }
            // All changes go to the copy `updated`. The stored record is replaced only after every
            // check passes, so any error leaves it untouched.
            json updated = *record;
            // A PTR record accepts only a TTL change; a non-empty name or any rdata is refused.
            if (type == "PTR" && (in.rdata || (in.name && !in.name->empty()))) {
                return DnsError(400, "invalid_request_body", "Only the TTL of a PTR record can be updated.");
            }
            if (in.name) {
                std::string fqdn, name_error;
                if (!QualifyName(*in.name, zone->value("name", ""), fqdn, name_error)) {
                    return DnsError(400, "invalid_record_name", name_error);
                }
                updated["name"] = fqdn;
            }
            // Rdata is validated against the stored type, since the type cannot change.
            if (in.rdata) {
                json rdata;
                std::string rdata_error;
                if (!ValidateRdata(type, *in.rdata, rdata, rdata_error)) return DnsError(400, "invalid_rdata", rdata_error);
                updated["rdata"] = rdata;
            }
            // The TTL range was already checked in ReadRecordInput.
            if (in.ttl) updated["ttl"] = *in.ttl;
            // SRV names are checked on the merged values. A body that sets only protocol "" on a
            // record with service "_sip" fails. A body that touches neither member passes when the
            // stored values are valid.
            if (type == "SRV") {
                if (in.service) updated["service"] = *in.service;
                if (in.protocol) updated["protocol"] = *in.protocol;
                RecordInput names;
                names.service = updated.value("service", "");
                names.protocol = updated.value("protocol", "");
                std::string srv_error;
                if (!CheckSrvNames(names, srv_error)) return DnsError(400, "invalid_request_body", srv_error);
            }
            // The merged record keeps its id, so Conflict skips the stored copy, and only other
            // records at the possibly new name count.
            if (const json* other = Conflict(s, index, zone_id, updated)) return ConflictAnswer(*other);
            // modified_on changes only once the update is known to succeed.
            updated["modified_on"] = Rfc3339(now);
            const std::string name = updated.value("name", "");
            // The index is told of a rename while the stored record still holds the old name, and
            // the new name is passed in. The call is skipped when the name is unchanged.
            if (name != record->value("name", "")) index.Renaming(s["records"], *position, name);
            *record = updated;
            changed = true;
            return JsonAnswer(200, PublicView(updated).dump());
        });
    });

    router.Add("DELETE", base + "/{record_id}", [&ctx](const ApiRequest& req, const PathParams& p) {
        return WithInstanceRecords(ctx, req, p.at("instance_id"), [&](json& s, RecordIndex& index, bool& changed,
                                                                       json& inst) {
            if (!FindZone(s, inst.value("guid", ""), p.at("zone_id"))) return ZoneNotFound(p.at("zone_id"));
            auto position = index.Find(p.at("zone_id"), p.at("record_id"));
            if (!position) return RecordNotFound(p.at("record_id"));
            json& records = s["records"];
            // The index is updated before the erase, while the record still sits at `position`.
            // The erase then shifts every later record down by one.
            index.Erasing(records, *position);
            records.erase(*position);
            changed = true;
            return NoContent();
        });
    });
}

}  // namespace sandbox
