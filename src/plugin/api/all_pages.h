#pragma once
// The one reader of the lists the service pages by offset and limit: the
// lists whose commands have no paging flags of their own (ReadAllPages) and
// every record of a zone (ReadZoneRecords, zone_records.h) go through
// ReadPages.
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/error.h"
#include "core/outcome.h"
#include "plugin/errors/errors.h"

namespace plugin::api {

// The page a list call asks for; nothing set asks as the plain list call does.
struct PageRequest {
    std::optional<int64_t> offset, limit;
};

struct PagingRules {
    // The first page's limit; without one the first request is sent as the
    // plain list call, without offset or limit.
    std::optional<int64_t> first_limit;
    // Pages in flight at once after the first; more than one only when the
    // fetch may be called from several threads at once.
    size_t in_flight = 1;
    // The list must come whole: an answer without the list member, a page
    // that holds nothing while total_count says more remain, or fewer items
    // than total_count in the end is an error. Without it such a list ends
    // quietly at what it holds.
    bool whole = false;
};

// How ReadPages reads:
// - The first page is asked as `rules.first_limit` says. While total_count
//   says items remain and the page held some, the next page is asked for at
//   the offset of the items read so far, with limit = the limit the service
//   reported (the page's own size when it reported none).
// - With `rules.in_flight` above 1, the pages after the first are asked all
//   at once, up to that many in flight, at offsets in steps of the first
//   page's size (the service's own page size), and handed on in order.
// - Links in the answer are never followed, so the token never goes to a
//   host the answer names.
// - A page that starts elsewhere than asked, or that repeats an item already
//   read (by id), ends the reading with an error, so nothing is shown twice.
//   More pages than the first page's total_count and size allow end it with
//   an error too: a service that keeps answering cannot keep it running.
// - Any failure of a page is returned as it is; pages after it are not
//   handed on, pages in flight are waited for and dropped.
// - `sink` gets each page's items on the calling thread, in order; an error
//   it returns ends the reading with that error.
// `Envelope` is a list answer (Offset, Limit, TotalCount) whose items, each
// with an optional ID, are its member `items`.
template <class Envelope>
using PageFetch = std::function<core::Outcome<Envelope>(const PageRequest&)>;
template <class Item>
using PageSink = std::function<common::Status(std::vector<Item>&)>;

namespace detail {

// What the reader keeps between pages: how many items it read, and their ids.
template <class Envelope, class Item>
class PageChecker {
public:
    PageChecker(std::optional<std::vector<Item>> Envelope::*items, const PagingRules& rules)
        : items_(items), rules_(rules) {}

    // Checks the answer to `asked` and takes its items out of it. Nothing
    // taken when the answer ends the list.
    common::Result<std::vector<Item>> Take(const PageRequest& asked, core::Outcome<Envelope>& answer) {
        if (answer.Err) return *answer.Err;
        if (!answer.Result) {
            if (rules_.whole) return errors::PageWithoutList();
            return std::vector<Item>{};
        }
        Envelope& page = *answer.Result;
        if (asked.offset && page.Offset && *page.Offset != *asked.offset) {
            return errors::PageOutOfStep(*asked.offset, *page.Offset);
        }
        if (!(page.*items_)) {
            if (rules_.whole) return errors::PageWithoutList();
            return std::vector<Item>{};
        }
        std::vector<Item> got = std::move(*(page.*items_));
        for (const Item& item : got) {
            if (item.ID && !seen_.insert(std::hash<std::string>{}(*item.ID)).second) return errors::PageRepeats();
        }
        read_ += static_cast<int64_t>(got.size());
        last_total_ = page.TotalCount;
        last_limit_ = page.Limit;
        return got;
    }

    // After the last page: the whole list came, or it need not. The count
    // is the last page's, else the first's.
    common::Status Finish(std::optional<int64_t> first_total) const {
        const std::optional<int64_t> total = last_total_ ? last_total_ : first_total;
        if (rules_.whole && total && read_ < *total) return errors::PageShort(*total, read_);
        return common::Ok();
    }

    int64_t read() const { return read_; }
    std::optional<int64_t> last_total() const { return last_total_; }
    std::optional<int64_t> last_limit() const { return last_limit_; }

private:
    std::optional<std::vector<Item>> Envelope::*items_;
    PagingRules rules_;
    // The ids' hashes, not the ids: a whole zone's worth of ids would cost
    // a hundred bytes a record; two ids of one hash are a chance of about
    // n² / 2^65, for a million records one in thirty million readings.
    std::unordered_set<size_t> seen_;
    int64_t read_ = 0;
    std::optional<int64_t> last_total_, last_limit_;
};

// The pages that at most a list of `total` items in pages of `step` has.
inline int64_t PagesAllowed(int64_t total, int64_t step) { return total / step + (total % step != 0); }

// Pages 1 .. count-1 at offsets step × index, `threads` at a time, handed on
// in order on the calling thread; a page is fetched at most 2 × threads
// pages ahead of the one handed on, so memory stays a few pages.
template <class Envelope, class Item>
common::Status FetchSideBySide(const PageFetch<Envelope>& fetch, PageChecker<Envelope, Item>& checker,
                               const PageSink<Item>& sink, int64_t count, int64_t step, size_t threads,
                               std::optional<int64_t> total) {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<int64_t, core::Outcome<Envelope>> arrived;
    int64_t next = 1;       // the next page a worker takes
    int64_t handed_on = 0;  // the last page handed on
    bool stop = false;
    const auto ahead = static_cast<int64_t>(2 * threads);
    auto asked = [step](int64_t index) { return PageRequest{index * step, step}; };

    auto work = [&] {
        for (;;) {
            int64_t index = 0;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return stop || next >= count || next <= handed_on + ahead; });
                if (stop || next >= count) return;
                index = next++;
            }
            core::Outcome<Envelope> answer = fetch(asked(index));
            std::lock_guard<std::mutex> lock(mutex);
            arrived.emplace(index, std::move(answer));
            changed.notify_all();
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(threads);
    for (size_t i = 0; i < threads; ++i) workers.emplace_back(work);

    common::Status status;
    for (int64_t index = 1; index < count && !status; ++index) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return arrived.count(index) > 0; });
        core::Outcome<Envelope> answer = std::move(arrived.at(index));
        arrived.erase(index);
        handed_on = index;
        changed.notify_all();
        lock.unlock();
        auto items = checker.Take(asked(index), answer);
        if (!items.ok()) {
            status = items.error();
        } else if (items->empty()) {
            // Nothing where the count said more: the list ends here.
            break;
        } else {
            status = sink(*items);
        }
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
        changed.notify_all();
    }
    for (auto& worker : workers) worker.join();
    if (status) return status;
    return checker.Finish(total);
}

}  // namespace detail

template <class Envelope, class Item>
common::Status ReadPages(const PageFetch<Envelope>& fetch, std::optional<std::vector<Item>> Envelope::*items,
                         const PagingRules& rules, const PageSink<Item>& sink) {
    detail::PageChecker<Envelope, Item> checker(items, rules);
    PageRequest asked;
    if (rules.first_limit) asked = {0, rules.first_limit};
    core::Outcome<Envelope> first = fetch(asked);
    auto got = checker.Take(asked, first);
    if (!got.ok()) return got.error();
    const std::optional<int64_t> total = checker.last_total();
    const auto first_size = static_cast<int64_t>(got->size());
    if (first_size > 0) {
        if (auto st = sink(*got)) return st;
    }
    if (first_size == 0 || !total || *total <= first_size) return checker.Finish(total);
    const int64_t pages = detail::PagesAllowed(*total, first_size);
    std::optional<int64_t> limit = checker.last_limit();

    if (rules.in_flight > 1 && pages > 2) {
        const auto threads = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(rules.in_flight), pages - 1));
        return detail::FetchSideBySide(fetch, checker, sink, pages, first_size, threads, total);
    }
    int64_t page_size = first_size;
    int64_t smallest = first_size;
    for (int64_t index = 1;; ++index) {
        const int64_t read = checker.read();
        const std::optional<int64_t> now_total = checker.last_total();
        if (!now_total || *now_total <= read) break;
        // One after another the reader follows pages of any size, so the
        // bound is the first count in the smallest pages seen.
        if (const int64_t allowed = detail::PagesAllowed(*total, smallest); index >= allowed) {
            return errors::PageTooMany(allowed);
        }
        asked = {read, limit && *limit > 0 ? *limit : page_size};
        core::Outcome<Envelope> answer = fetch(asked);
        auto items = checker.Take(asked, answer);
        if (!items.ok()) return items.error();
        if (items->empty()) break;
        page_size = static_cast<int64_t>(items->size());
        smallest = std::min(smallest, page_size);
        limit = checker.last_limit();
        if (auto st = sink(*items)) return st;
    }
    return checker.Finish(total);
}

// Every item of a list, for the lists whose commands have no paging flags:
// read one page after another, lenient about a count never reached (the
// list ends at an empty page).
template <class Envelope, class Item>
common::Result<std::vector<Item>> ReadAllPages(const PageFetch<Envelope>& fetch,
                                               std::optional<std::vector<Item>> Envelope::*items) {
    std::vector<Item> all;
    auto status = ReadPages<Envelope, Item>(fetch, items, PagingRules{}, [&all](std::vector<Item>& page) {
        std::move(page.begin(), page.end(), std::back_inserter(all));
        return common::Ok();
    });
    if (status) return *status;
    return all;
}

// The same for a list call of `service` whose options page by offset and
// limit: `options` names the list (instance, zone), and each page sets its
// own offset and limit on a copy.
//   dns::ListPoolsOptions options;
//   options.InstanceID = instance;
//   ReadAllPages(DnsClient, &dns::ZuzAvazV1::ListPools, options, &dns::ListPools::Pools);
template <class Service, class Options, class Envelope>
PageFetch<Envelope> PagedCall(const Service& service, core::Outcome<Envelope> (Service::*list)(const Options*) const,
                              Options options) {
    return [&service, list, options = std::move(options)](const PageRequest& page) {
        Options paged = options;
        paged.Offset = page.offset;
        paged.Limit = page.limit;
        return (service.*list)(&paged);
    };
}

template <class Service, class Options, class Envelope, class Item>
common::Result<std::vector<Item>> ReadAllPages(const Service& service,
                                               core::Outcome<Envelope> (Service::*list)(const Options*) const,
                                               const Options& options, std::optional<std::vector<Item>> Envelope::*items) {
    return ReadAllPages<Envelope, Item>(PagedCall(service, list, options), items);
}

}  // namespace plugin::api
