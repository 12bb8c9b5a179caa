#include "plugin/commands/zonefile/import_plan.h"

#include <algorithm>
#include <tuple>

namespace plugin::commands::zonefile {

namespace zf = ::zonefile;

namespace {

// The owner as the file writes it: SRV records hold their labels beside the name.
std::string OwnerKey(const zf::Record& r) {
    if (r.type == "SRV") return r.service + "._" + r.protocol + "." + r.name;
    return r.name;
}

auto DataTie(const zf::Record& r) {
    return std::tie(r.address, r.target, r.text, r.preference, r.priority, r.weight, r.port, r.service, r.protocol);
}

bool SameData(const zf::Record& a, const zf::Record& b) { return DataTie(a) == DataTie(b); }

// Owner and type first, so records of one group sit together; then data and TTL.
bool Before(const zf::Record& a, const zf::Record& b) {
    const std::string ka = OwnerKey(a), kb = OwnerKey(b);
    if (ka != kb) return ka < kb;
    if (a.type != b.type) return a.type < b.type;
    if (DataTie(a) != DataTie(b)) return DataTie(a) < DataTie(b);
    return a.ttl < b.ttl;
}

bool SameGroup(const zf::Record& a, const zf::Record& b) { return a.type == b.type && OwnerKey(a) == OwnerKey(b); }

// Builds the plan group by group; both inputs sorted by Before().
class Planner {
public:
    Planner(bool delete_missing, Plan& plan) : delete_missing_(delete_missing), plan_(plan) {}

    void Group(std::vector<CurrentRecord*> cur, std::vector<zf::Record*> want) {
        std::vector<bool> cur_used(cur.size()), want_used(want.size());
        // Equal in data and TTL: nothing to do. Both lists are sorted by data
        // then TTL, so one merge finds every such pair.
        Merge(cur, want, cur_used, want_used);
        // Equal in data, another TTL: an update of the TTL alone.
        for (size_t i = 0, j = 0; i < cur.size() && j < want.size();) {
            if (cur_used[i]) {
                ++i;
            } else if (want_used[j]) {
                ++j;
            } else if (SameData(cur[i]->record, *want[j])) {
                cur_used[i] = want_used[j] = true;
                plan_.updates.push_back({std::move(*cur[i]), std::move(*want[j])});
            } else if (DataTie(cur[i]->record) < DataTie(*want[j])) {
                ++i;
            } else {
                ++j;
            }
        }
        size_t j = 0;
        for (size_t i = 0; i < cur.size(); ++i) {
            if (cur_used[i]) continue;
            while (j < want.size() && want_used[j]) ++j;
            if (j == want.size()) {
                if (delete_missing_) {
                    plan_.deletes.push_back(std::move(*cur[i]));
                } else {
                    ++plan_.kept;
                    plan_.kept_records.push_back(std::move(cur[i]->record));
                }
                continue;
            }
            want_used[j] = true;
            if (cur[i]->record.type == "PTR") {
                plan_.deletes.push_back(std::move(*cur[i]));
                plan_.creates.push_back(std::move(*want[j]));
            } else {
                plan_.updates.push_back({std::move(*cur[i]), std::move(*want[j])});
            }
        }
        for (size_t k = 0; k < want.size(); ++k) {
            if (!want_used[k]) plan_.creates.push_back(std::move(*want[k]));
        }
    }

    // A group an ignore rule matches: the zone's records stay, as kept ones
    // do (so the check of the zone after the plan still sees them); the
    // file's are not created. Both lists are sorted by data, so one walk
    // finds the file's records the zone already holds.
    void SetAside(const std::vector<CurrentRecord*>& cur, const std::vector<zf::Record*>& want) {
        plan_.ignored += cur.size();
        size_t i = 0;
        for (const zf::Record* w : want) {
            while (i < cur.size() && DataTie(cur[i]->record) < DataTie(*w)) ++i;
            if (i == cur.size() || !SameData(cur[i]->record, *w)) ++plan_.ignored;
        }
        for (CurrentRecord* c : cur) plan_.kept_records.push_back(std::move(c->record));
    }

private:
    void Merge(std::vector<CurrentRecord*>& cur, std::vector<zf::Record*>& want, std::vector<bool>& cur_used,
               std::vector<bool>& want_used) {
        size_t i = 0, j = 0;
        while (i < cur.size() && j < want.size()) {
            const zf::Record& c = cur[i]->record;
            const zf::Record& w = *want[j];
            if (SameData(c, w) && c.ttl == w.ttl) {
                cur_used[i++] = want_used[j] = true;
                ++plan_.unchanged;
                unchanged_.push_back(want[j++]);
            } else if (Before(c, w)) {
                ++i;
            } else {
                ++j;
            }
        }
    }

public:
    // The file's records found unchanged, where they lie in the file's list.
    std::vector<const zf::Record*> unchanged_;

private:
    bool delete_missing_;
    Plan& plan_;
};

}  // namespace

Plan MakePlan(std::vector<CurrentRecord> current, std::vector<zf::Record> desired, bool delete_missing,
              const IgnoreRecord& ignore) {
    Plan plan;
    // Types the file cannot hold (the service's own, or ones unknown here)
    // are never the file's to change.
    std::erase_if(current, [&plan](CurrentRecord& c) {
        if (zf::IsServiceType(c.record.type)) return false;
        ++plan.kept;
        plan.kept_records.push_back(zf::Normalized(c.record));
        return true;
    });
    for (auto& c : current) c.record = zf::Normalized(c.record);
    for (auto& d : desired) d = zf::Normalized(d);
    std::sort(current.begin(), current.end(),
              [](const CurrentRecord& a, const CurrentRecord& b) { return Before(a.record, b.record); });
    // Stable, so of two equal file records the earlier line is the one kept.
    std::stable_sort(desired.begin(), desired.end(), Before);

    // A record set holds each record once; a repeated line (same data, any
    // TTL) would only be refused by the service. Compacted in place: a
    // second vector would double the peak for a large zone.
    size_t kept_count = 0;
    for (size_t k = 0; k < desired.size(); ++k) {
        if (kept_count > 0 && SameGroup(desired[kept_count - 1], desired[k]) &&
            SameData(desired[kept_count - 1], desired[k])) {
            plan.duplicates.push_back(desired[k].line);
            continue;
        }
        if (kept_count != k) desired[kept_count] = std::move(desired[k]);
        ++kept_count;
    }
    desired.resize(kept_count);
    std::vector<zf::Record>& unique = desired;
    std::sort(plan.duplicates.begin(), plan.duplicates.end());

    Planner planner(delete_missing, plan);
    size_t i = 0, j = 0;
    while (i < current.size() || j < unique.size()) {
        // The next group is the smaller of the two heads.
        const zf::Record* head = nullptr;
        if (i < current.size() && j < unique.size()) {
            const zf::Record& c = current[i].record;
            const zf::Record& u = unique[j];
            head = SameGroup(c, u) || Before(c, u) ? &c : &u;
        } else {
            head = i < current.size() ? &current[i].record : &unique[j];
        }
        const zf::Record key = *head;
        std::vector<CurrentRecord*> cur;
        std::vector<zf::Record*> want;
        while (i < current.size() && SameGroup(current[i].record, key)) cur.push_back(&current[i++]);
        while (j < unique.size() && SameGroup(unique[j], key)) want.push_back(&unique[j++]);
        if (ignore && ignore(OwnerKey(key), key.type)) {
            planner.SetAside(cur, want);
            continue;
        }
        planner.Group(std::move(cur), std::move(want));
    }
    // The unchanged records stay where they are and the rest (moved out
    // into changes) go: a second list of them would double the peak of a
    // large zone that is mostly unchanged.
    size_t at = 0;
    for (const zf::Record* u : planner.unchanged_) {
        const size_t k = static_cast<size_t>(u - unique.data());  // ascending
        if (k != at) unique[at] = std::move(unique[k]);
        ++at;
    }
    unique.resize(at);
    plan.unchanged_records = std::move(unique);
    return plan;
}

}  // namespace plugin::commands::zonefile
