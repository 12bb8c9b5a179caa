/*
 * Runs the zone rules declared in zone_check.h over a span of records. Check builds a Checker
 * whose Run first fixes each record's owner in normal form, its upper-case type and its place in
 * the judged order, then applies the rules in passes. Record1 judges each record alone and marks
 * which records are inside the zone and which owners have a CNAME. Group sorts the in-zone records
 * by owner, so Owners can walk each owner's run and Targets can look names up by binary search;
 * Loops follows the CNAME map. Findings are finally sorted by their record's judged position, then
 * by rule rank.
 */
#include "zonefile/zone_check.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <unordered_map>

#include "zonefile/addresses.h"
#include "zonefile/names.h"

namespace zonefile {

namespace {

// The rules in the order a record's findings are listed.
constexpr std::array<std::string_view, 14> kRuleOrder{
    "cname-at-apex",    "cname-and-other-data", "multiple-cnames", "cname-loop",     "target-is-address",
    "target-is-cname",  "outside-zone",         "label-too-long",  "name-too-long",  "srv-owner-labels",
    "duplicate-record", "dangling-target",      "multiple-spf",    "ttl-not-accepted"};

// The index of `rule` in kRuleOrder, which orders one record's findings in the final sort; a rule
// missing from the list gets 14 and sorts after all the others.
size_t RuleRank(std::string_view rule) {
    return static_cast<size_t>(std::find(kRuleOrder.begin(), kRuleOrder.end(), rule) - kRuleOrder.begin());
}

// The " (line N)" suffix of a message, or nothing for a record without a line (0).
std::string OnLine(size_t line) { return line == 0 ? std::string() : " (line " + std::to_string(line) + ")"; }

// True when the whole text parses as an address with either flag value of addresses::Parse; the
// parsed bytes are thrown away.
bool IsAddress(const std::string& text) {
    std::array<unsigned char, 16> bytes{};
    return addresses::Parse(true, text, bytes) || addresses::Parse(false, text, bytes);
}

// Whether a TXT text is SPF: its first six characters equal "v=spf1" in any case and are followed
// by the end or a space, so "V=SPF1 a -all" counts and "v=spf10 x" does not.
bool StartsSpf(const std::string& text) {
    if (text.size() < 6) return false;
    std::string head = text.substr(0, 6);
    names::ToLower(head);
    return head == "v=spf1" && (text.size() == 6 || text[6] == ' ');
}

// What the owner or a target is as a name: its wire form, or why it is none.
struct NameCheck {
    bool ok = false;
    std::string wire;  // lower-case
    const char* rule = nullptr;  // label-too-long or name-too-long when not ok
};

// Parses a name to its wire form and lower-cases it. On failure the rule is chosen from the
// parser's error text: one naming a label and 63 gives label-too-long, one naming 255 gives
// name-too-long, and any other failure gives no rule, so the caller adds no finding.
NameCheck CheckName(std::string_view text) {
    NameCheck c;
    const names::Parsed p = names::ParseText(text, c.wire);
    if (!p.ok) {
        const std::string_view error = p.error ? p.error : "";
        if (error.find("label") != std::string_view::npos && error.find("63") != std::string_view::npos) {
            c.rule = "label-too-long";
        } else if (error.find("255") != std::string_view::npos) {
            c.rule = "name-too-long";
        }
        return c;
    }
    names::ToLower(c.wire);
    c.ok = true;
    return c;
}

// The text of a wire name; the empty wire is the root and prints as ".".
std::string TextOf(std::string_view wire) {
    if (wire.empty()) return ".";
    std::string out;
    names::AppendText(wire, out);
    return out;
}

// Holds little per record (its owner and type in normal form): a zone of
// many records is checked beside the records, not beside a second copy.
class Checker {
public:
    // Keeps views of the caller's records and options, so it must not outlive them; Check builds
    // one for a single call.
    Checker(std::span<const Record> records, const CheckOptions& options) : records_(records), options_(options) {}

    // The passes read what earlier ones fill: Group needs in_zone from Record1, HasOwner needs
    // by_owner_ from Group, and Loops and Targets need cname_ from Record1. Without a parseable
    // origin have_zone_ is false, and outside-zone, cname-at-apex, target-is-cname and
    // dangling-target stay silent.
    std::vector<Finding> Run() {
        have_zone_ = !options_.origin.empty() && CheckName(options_.origin).ok;
        if (have_zone_) zone_ = CheckName(options_.origin).wire;
        Prepare();
        for (size_t i : order_) Record1(i);
        Group();
        Owners();
        Loops();
        for (size_t i : order_) Targets(i);
        // Stable, so findings with the same record and rank keep the order they were added in.
        std::stable_sort(findings_.begin(), findings_.end(), [this](const Finding& a, const Finding& b) {
            if (position_[a.record] != position_[b.record]) return position_[a.record] < position_[b.record];
            return RuleRank(a.rule) < RuleRank(b.rule);
        });
        return std::move(findings_);
    }

private:
    struct Item {
        std::string owner;  // normal text, an SRV's with its labels
        std::string type;   // upper-case
        bool in_zone = false;  // the other rules look at it
        // Set by Prepare when the SRV's service or protocol is empty once one leading underscore
        // is removed.
        bool srv_unlabelled = false;
    };

    // Records a finding against record i, taking owner and type in normal form from items_ and the
    // line from the record itself.
    void Add(size_t i, Severity severity, const char* rule, std::string message) {
        Finding f;
        f.severity = severity;
        f.rule = rule;
        f.name = items_[i].owner;
        f.type = items_[i].type;
        f.line = records_[i].line;
        f.message = std::move(message);
        f.record = i;
        findings_.push_back(std::move(f));
    }

    std::string LineOf(size_t i) const { return OnLine(records_[i].line); }

    // Owners and the order records are judged in.
    void Prepare() {
        const size_t n = records_.size();
        items_.resize(n);
        order_.resize(n);
        position_.resize(n);
        for (size_t i = 0; i < n; ++i) order_[i] = i;
        // Records without a line get the largest key and sort after every lined one; the stable
        // sort keeps the given order among equal keys. position_ inverts order_: with lines {0, 3,
        // 1}, order_ is {2, 1, 0} and record 0's position is 2.
        auto key = [this](size_t i) {
            return records_[i].line == 0 ? std::numeric_limits<size_t>::max() : records_[i].line;
        };
        std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
        for (size_t k = 0; k < n; ++k) position_[order_[k]] = k;
        for (size_t i = 0; i < n; ++i) {
            const Record& r = records_[i];
            Item& item = items_[i];
            item.type = r.type;
            // ASCII upper-casing, so the rules compare against "CNAME", "MX" and the like whatever
            // case the input used.
            for (char& c : item.type) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            if (item.type != "SRV") {
                item.owner = NormalName(r.name);
                continue;
            }
            // An SRV's owner joins its normalized service and protocol labels to its name; when
            // either label is missing the owner stays the bare name and Record1 reports
            // srv-owner-labels.
            const Record n = Normalized(r);
            item.owner = n.name;
            std::string_view service = r.service, protocol = r.protocol;
            if (!service.empty() && service[0] == '_') service.remove_prefix(1);
            if (!protocol.empty() && protocol[0] == '_') protocol.remove_prefix(1);
            if (service.empty() || protocol.empty()) {
                item.srv_unlabelled = true;
            } else {
                item.owner = n.service + "._" + n.protocol + "." + n.name;
            }
        }
    }

    // The rules of a record alone.
    void Record1(size_t i) {
        Item& item = items_[i];
        // A record whose owner does not parse, or lies outside the zone, returns with in_zone
        // still false, so no later rule looks at it.
        const NameCheck owner = CheckName(item.owner);
        if (!owner.ok) {
            if (owner.rule != nullptr) {
                Add(i, Severity::kError, owner.rule,
                    std::string(owner.rule[0] == 'l' ? "a label of the name is longer than 63 octets"
                                                     : "the name is longer than 255 octets"));
            }
            return;
        }
        if (have_zone_ && !names::IsUnder(owner.wire, zone_)) {
            Add(i, Severity::kError, "outside-zone", "the name is outside the zone '" + TextOf(zone_) + "'");
            return;
        }
        item.in_zone = true;
        if (item.type == "CNAME" && have_zone_ && owner.wire == zone_) {
            Add(i, Severity::kError, "cname-at-apex", "a CNAME cannot be at the zone's apex, which holds its SOA and NS");
        }
        if (item.srv_unlabelled) {
            Add(i, Severity::kError, "srv-owner-labels", "an SRV record's name must begin with _service._protocol labels");
        }
        // service_ttl is optional; when set, a TTL it maps to a different value is reported along
        // with the value it gives.
        if (options_.service_ttl) {
            const int64_t ttl = records_[i].ttl;
            const int64_t used = options_.service_ttl(ttl);
            if (used != ttl) {
                Add(i, Severity::kWarning, "ttl-not-accepted",
                    "the TTL " + std::to_string(ttl) + " is not accepted by the service; " + std::to_string(used) +
                        " would be used");
            }
        }
        // Only the first CNAME at an owner enters the map; OneOwner reports the later ones as
        // multiple-cnames.
        if (item.type == "CNAME" && !cname_.count(item.owner)) cname_[item.owner] = i;
    }

    // The records inside the zone by owner, each owner's in the order judged.
    void Group() {
        // Only in-zone records, taken in judged order; the stable sort keeps that order within
        // each owner, so "earlier" in OneOwner means earlier in the judged order.
        for (size_t i : order_) {
            if (items_[i].in_zone) by_owner_.push_back(i);
        }
        std::stable_sort(by_owner_.begin(), by_owner_.end(),
                         [this](size_t a, size_t b) { return items_[a].owner < items_[b].owner; });
    }

    // Binary search over by_owner_, so Group must have run; owners compare as normal text.
    bool HasOwner(const std::string& owner) const {
        auto it = std::lower_bound(by_owner_.begin(), by_owner_.end(), owner,
                                   [this](size_t i, const std::string& o) { return items_[i].owner < o; });
        return it != by_owner_.end() && items_[*it].owner == owner;
    }

    // Type and data joined by newlines so fields cannot run together. Owner and TTL are left out:
    // records are only compared within one owner, and records that differ only in TTL still count
    // as duplicates.
    static std::string DataKey(const Record& n) {
        return n.type + '\n' + n.address + '\n' + n.target + '\n' + n.text + '\n' + std::to_string(n.preference) +
               '\n' + std::to_string(n.priority) + '\n' + std::to_string(n.weight) + '\n' + std::to_string(n.port) +
               '\n' + n.service + '\n' + n.protocol;
    }

    // The rules of records beside each other at one name.
    void Owners() {
        // Splits by_owner_ into runs of one owner and checks each run.
        for (size_t from = 0; from < by_owner_.size();) {
            size_t to = from + 1;
            while (to < by_owner_.size() && items_[by_owner_[to]].owner == items_[by_owner_[from]].owner) ++to;
            OneOwner(std::span<const size_t>(by_owner_.data() + from, to - from));
            from = to;
        }
    }

    // Walks one owner's records in judged order. A duplicate is reported and skipped, so it takes
    // no part in the CNAME and SPF rules. cname, other and spf keep the first record of each kind,
    // and a conflict is reported at the later record, naming the earlier one.
    void OneOwner(std::span<const size_t> list) {
        std::unordered_map<std::string, size_t> seen;
        std::optional<size_t> cname, other, spf;
        for (size_t i : list) {
            const Record n = Normalized(records_[i]);
            auto [it, fresh] = seen.try_emplace(DataKey(n), i);
            if (!fresh) {
                const size_t line = records_[it->second].line;
                Add(i, Severity::kError, "duplicate-record",
                    line ? "repeats the record on line " + std::to_string(line) : "repeats an earlier record");
                continue;
            }
            if (n.type == "CNAME") {
                // When both other data and an earlier CNAME exist, this CNAME gets only
                // cname-and-other-data.
                if (other) {
                    Add(i, Severity::kError, "cname-and-other-data",
                        "a CNAME cannot be beside another record of the same name (" + items_[*other].type +
                            (records_[*other].line ? ", line " + std::to_string(records_[*other].line) : "") + ")");
                } else if (cname) {
                    Add(i, Severity::kError, "multiple-cnames",
                        "a second CNAME at this name" + LineOf(*cname) + ": a name holds one at most");
                }
                if (!cname) cname = i;
            } else {
                if (cname) {
                    Add(i, Severity::kError, "cname-and-other-data",
                        "a record cannot be beside the CNAME of the same name" + LineOf(*cname));
                }
                if (!other) other = i;
            }
            if (n.type == "TXT" && StartsSpf(n.text)) {
                if (spf) {
                    Add(i, Severity::kWarning, "multiple-spf",
                        "a second SPF record at this name" + LineOf(*spf) +
                            ": with more than one, every SPF check of the name fails (RFC 7208, 3.2)");
                } else {
                    spf = i;
                }
            }
        }
    }

    // CNAME chains that come back to themselves, each loop once.
    void Loops() {
        // Walks from each first CNAME, taken in judged order so the same input gives the same
        // findings. The walk stops at a name without a CNAME, a name already finished (2), or a
        // name on the current path (1), which closes a loop.
        std::unordered_map<std::string, int> state;  // 1: on the chain being walked, 2: done
        std::vector<size_t> starts;
        for (const auto& [owner, i] : cname_) starts.push_back(i);
        std::sort(starts.begin(), starts.end(), [this](size_t a, size_t b) { return position_[a] < position_[b]; });
        for (size_t start : starts) {
            std::vector<std::string> path;
            std::string at = items_[start].owner;
            while (state[at] == 0) {
                auto it = cname_.find(at);
                if (it == cname_.end()) break;
                state[at] = 1;
                path.push_back(at);
                at = NormalName(records_[it->second].target);
            }
            // The loop is the path from the repeated name onward. With x -> a -> b -> c -> a, path
            // is {x, a, b, c} and at is a: the chain reads "a -> b -> c -> a", x is left out, and
            // the finding goes to whichever of a, b and c comes first in judged order.
            if (state[at] == 1) {
                const auto from = std::find(path.begin(), path.end(), at);
                size_t first = cname_[*from];
                std::string chain;
                for (auto p = from; p != path.end(); ++p) {
                    chain += *p + " -> ";
                    if (position_[cname_[*p]] < position_[first]) first = cname_[*p];
                }
                Add(first, Severity::kError, "cname-loop", "the CNAME chain loops: " + chain + at);
            }
            // Marking the path done makes later walks stop when they reach it, so each loop is
            // reported once.
            for (const auto& p : path) state[p] = 2;
        }
    }

    bool IsAddressTarget(const std::string& target) const {
        if (IsAddress(target)) return true;
        const size_t dot = target.find('.');
        if (dot != std::string::npos && target.substr(0, dot).find(':') != std::string::npos &&
            IsAddress(target.substr(0, dot))) {
            return true;
        }
        // A literal written without its final dot has the origin after it.
        size_t end = std::string::npos;
        // After four passes end is the index of the fourth dot; a name with fewer than four dots
        // returns false.
        for (size_t k = 0, from = 0; k < 4; ++k, from = end + 1) {
            end = target.find('.', from);
            if (end == std::string::npos) return false;
        }
        if (!IsAddress(target.substr(0, end))) return false;
        const NameCheck rest = CheckName(target.substr(end + 1));
        return have_zone_ && rest.ok && names::IsUnder(rest.wire, zone_);
    }

    // Whether a record is at `wire` (a name inside the zone), directly or by a wildcard.
    bool Held(const std::string& text, std::string_view wire) const {
        // The apex always counts as held. Otherwise each ancestor from the name's parent up to the
        // apex is tried as a wildcard owner: for host.w.example.com, *.w.example.com and then
        // *.example.com.
        if (wire == zone_ || HasOwner(text)) return true;
        for (std::string_view up = names::DropFirst(wire); up.size() >= zone_.size() && !up.empty();
             up = names::DropFirst(up)) {
            if (HasOwner("*." + TextOf(up))) return true;
            if (up == zone_) break;
        }
        return false;
    }

    // The rules of a record's target.
    void Targets(size_t i) {
        // Each check below returns, so a record gets at most one of target-is-address,
        // target-is-cname and dangling-target. target-is-address runs before the zone test, so it
        // applies to targets outside the zone as well. A CNAME or PTR pointing at a CNAME is not
        // an error here.
        const Item& item = items_[i];
        if (!item.in_zone) return;
        const std::string& type = item.type;
        const bool mail_or_service = type == "MX" || type == "SRV";
        if (!mail_or_service && type != "CNAME" && type != "PTR") return;
        const NameCheck target = CheckName(records_[i].target);
        if (!target.ok) {
            if (target.rule != nullptr) {
                // The message quotes at most the first 80 characters of the target.
                Add(i, Severity::kError, target.rule,
                    std::string(target.rule[0] == 'l' ? "a label of the target '" : "the target '") +
                        records_[i].target.substr(0, 80) +
                        (target.rule[0] == 'l' ? "' is longer than 63 octets" : "' is longer than 255 octets"));
            }
            return;
        }
        // An MX or SRV target "." says there is no such service.
        if (mail_or_service && target.wire.empty()) return;
        const std::string name = TextOf(target.wire);
        if (mail_or_service && IsAddressTarget(name)) {
            Add(i, Severity::kError, "target-is-address",
                "the " + type + " target '" + name + "' is an address; it must be a host name");
            return;
        }
        if (!have_zone_ || !names::IsUnder(target.wire, zone_)) return;
        // cname_ is keyed by owner text, so the target is looked up by its text form.
        if (mail_or_service && cname_.count(name)) {
            Add(i, Severity::kError, "target-is-cname",
                "the " + type + " target '" + name + "' is a CNAME; it must be a name with address records (RFC 2181, 10.3)");
            return;
        }
        if (!Held(name, target.wire)) {
            Add(i, Severity::kWarning, "dangling-target", "the " + type + " target '" + name + "' has no record in the zone");
        }
    }

    // Views of the caller's data, used only during one Run.
    std::span<const Record> records_;
    const CheckOptions& options_;
    bool have_zone_ = false;
    std::string zone_;
    std::vector<Item> items_;
    // order_ lists record indexes in judged order and position_ gives each index its place in it;
    // by_owner_ holds the in-zone indexes sorted by owner.
    std::vector<size_t> order_, position_, by_owner_;
    std::unordered_map<std::string, size_t> cname_;  // owner -> its first CNAME
    std::vector<Finding> findings_;
};

}  // namespace

const char* SeverityText(Severity severity) { return severity == Severity::kError ? "error" : "warning"; }

// Each call builds its own Checker, so calls share no state.
std::vector<Finding> Check(std::span<const Record> records, const CheckOptions& options) {
    return Checker(records, options).Run();
}

FindingCounts Count(std::span<const Finding> findings) {
    FindingCounts c;
    // Adds one to the counter for the severity: kError counts as an error, and any other value
    // counts as a warning.
    for (const auto& f : findings) (f.severity == Severity::kError ? c.errors : c.warnings)++;
    return c;
}

}  // namespace zonefile
