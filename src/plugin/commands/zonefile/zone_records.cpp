#include "plugin/commands/zonefile/zone_records.h"

#include <algorithm>
#include <condition_variable>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace plugin::commands::zonefile {
namespace {

// Pages fetched ahead of the one handed on next, per connection: enough to
// keep every connection busy, few enough that memory stays a few pages.
constexpr size_t kPagesAheadPerConnection = 2;

using PageResult = common::Result<models::RRs>;
// Hands a page on; false when it was the last one wanted.
using HandOn = std::function<bool(PageResult&)>;

// Fetches pages 1..count (page i at offset i × limit) on `connections`
// threads and hands them on in order. Returns the error of the first failing
// page in that order.
common::Status FetchInParallel(api::PelnarClient& client, const std::string& instance, const std::string& zoneID,
                               int64_t count, int64_t limit, size_t connections, const HandOn& hand_on) {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<int64_t, PageResult> arrived;
    int64_t next = 1;       // the next page a worker takes
    int64_t handed_on = 0;  // the last page handed on
    bool stop = false;
    const auto window = static_cast<int64_t>(connections * kPagesAheadPerConnection);

    auto work = [&] {
        for (;;) {
            int64_t index = 0;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return stop || next > count || next <= handed_on + window; });
                if (stop || next > count) return;
                index = next++;
            }
            PageResult result = client.ListRR(instance, zoneID, index * limit, limit);
            std::lock_guard<std::mutex> lock(mutex);
            arrived.emplace(index, std::move(result));
            changed.notify_all();
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(connections);
    for (size_t i = 0; i < connections; ++i) workers.emplace_back(work);

    common::Status status;
    for (int64_t index = 1; index <= count; ++index) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return arrived.count(index) > 0; });
        PageResult result = std::move(arrived.at(index));
        arrived.erase(index);
        handed_on = index;
        changed.notify_all();
        lock.unlock();
        const bool failed = !result.ok();
        if (failed) status = result.error();
        if (failed || !hand_on(result)) break;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
        changed.notify_all();
    }
    for (auto& worker : workers) worker.join();
    return status;
}

}  // namespace

common::Status ForEachRecordPage(api::PelnarClient& client, const std::string& instance, const std::string& zoneID,
                                 size_t connections, const std::function<void(std::vector<models::RR>&)>& page) {
    auto first = client.ListRR(instance, zoneID, 0, kRecordPageSize);
    if (!first.ok()) return first.error();
    // A service that gives smaller pages than asked for is followed in its own steps.
    const int64_t step = first->PerPage > 0 ? std::min(first->PerPage, kRecordPageSize) : kRecordPageSize;
    const int64_t total = first->TotalCount;
    const bool more = !first->RecordList.empty() && total > static_cast<int64_t>(first->RecordList.size());
    page(first->RecordList);
    if (!more) return common::Ok();

    // Pages after the first; a page shorter than asked for is the last, so a
    // total that shrank meanwhile (or was never true) ends the reading there.
    const int64_t count = (total - 1) / step;
    auto hand_on = [&](PageResult& result) {
        const bool full = static_cast<int64_t>(result->RecordList.size()) >= step;
        page(result->RecordList);
        return full;
    };
    if (connections > 1 && count > 1 && client.HTTPClient().ConcurrentRequests()) {
        const auto threads = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(connections), count));
        return FetchInParallel(client, instance, zoneID, count, step, threads, hand_on);
    }
    for (int64_t index = 1; index <= count; ++index) {
        PageResult result = client.ListRR(instance, zoneID, index * step, step);
        if (!result.ok()) return result.error();
        if (!hand_on(result)) break;
    }
    return common::Ok();
}

namespace {

const nlohmann::json* Member(const models::RR& record, const char* key) {
    if (!record.Rdata || !record.Rdata->is_object()) return nullptr;
    auto it = record.Rdata->find(key);
    return it == record.Rdata->end() ? nullptr : &*it;
}

std::string TextMember(const models::RR& record, const char* key) {
    const nlohmann::json* value = Member(record, key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

int64_t NumberMember(const models::RR& record, const char* key) {
    const nlohmann::json* value = Member(record, key);
    if (value && value->is_number_integer()) return value->get<int64_t>();
    if (value && value->is_number_unsigned()) {
        const uint64_t n = value->get<uint64_t>();
        return n > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? -1 : static_cast<int64_t>(n);
    }
    return -1;
}

}  // namespace

::zonefile::Record ZoneFileRecord(const models::RR& record) {
    ::zonefile::Record out;
    out.name = models::Text(record.Name);
    out.type = models::Text(record.Type);
    out.ttl = record.TTL.value_or(::zonefile::kDefaultTtl);
    const std::string& type = out.type;
    if (type == "A" || type == "AAAA") {
        out.address = TextMember(record, "ip");
    } else if (type == "CNAME") {
        out.target = TextMember(record, "cname");
    } else if (type == "PTR") {
        out.target = TextMember(record, "ptrdname");
    } else if (type == "TXT") {
        out.text = TextMember(record, "text");
    } else if (type == "MX") {
        out.preference = NumberMember(record, "preference");
        out.target = TextMember(record, "exchange");
    } else if (type == "SRV") {
        out.priority = NumberMember(record, "priority");
        out.weight = NumberMember(record, "weight");
        out.port = NumberMember(record, "port");
        out.target = TextMember(record, "target");
        out.service = models::Text(record.Service);
        out.protocol = models::Text(record.Protocol);
    } else {
        out.text = record.Rdata ? record.Rdata->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                                : std::string();
    }
    return out;
}

}  // namespace plugin::commands::zonefile
