#pragma once
// Reads every page of a list the service pages by offset and limit, for the
// lists whose commands have no paging flags of their own.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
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

// The first request is sent as it always was, without offset or limit.
// While the answer's total_count says items remain and the page held some,
// the next page is asked for with offset = the items read so far and limit =
// the limit the service reported (the page's own size when it reported
// none). Links in the answer are never followed, so the token never goes to
// a host the answer names. A page that starts elsewhere than asked, or that
// repeats an item already read, ends the listing with an error, so nothing
// is shown twice; an empty page ends it; any failure is returned as it is.
// `Envelope` is a list answer (offset, limit, total_count) whose items, each
// with an optional ID, are its member `items`.
template <class Envelope, class Item>
common::Result<std::vector<Item>> ReadAllPages(const std::function<core::Outcome<Envelope>(const PageRequest&)>& fetch,
                                               std::optional<std::vector<Item>> Envelope::*items) {
    std::vector<Item> all;
    std::set<std::string> seen;
    PageRequest asked;
    for (;;) {
        core::Outcome<Envelope> answer = fetch(asked);
        if (answer.Err) return *answer.Err;
        if (!answer.Result) break;
        Envelope& page = *answer.Result;
        if (asked.offset && page.Offset && *page.Offset != *asked.offset) {
            return errors::PageOutOfStep(*asked.offset, *page.Offset);
        }
        std::vector<Item> got = std::move(page.*items).value_or(std::vector<Item>{});
        if (got.empty()) break;
        const auto page_size = static_cast<int64_t>(got.size());
        for (Item& item : got) {
            if (item.ID && !seen.insert(*item.ID).second) return errors::PageRepeats();
            all.push_back(std::move(item));
        }
        const auto read = static_cast<int64_t>(all.size());
        if (!page.TotalCount || *page.TotalCount <= read) break;
        asked.offset = read;
        asked.limit = page.Limit && *page.Limit > 0 ? *page.Limit : page_size;
    }
    return all;
}

// The same for a list call of `service` whose options page by offset and
// limit: `options` names the list (instance, zone), and each page sets its
// own offset and limit on a copy.
//   dns::ListPoolsOptions options;
//   options.InstanceID = instance;
//   ReadAllPages(DnsClient, &dns::ZuzAvazV1::ListPools, options, &dns::ListPools::Pools);
template <class Service, class Options, class Envelope, class Item>
common::Result<std::vector<Item>> ReadAllPages(const Service& service,
                                               core::Outcome<Envelope> (Service::*list)(const Options*) const,
                                               const Options& options, std::optional<std::vector<Item>> Envelope::*items) {
    return ReadAllPages<Envelope, Item>(
        [&](const PageRequest& page) {
            Options paged = options;
            paged.Offset = page.offset;
            paged.Limit = page.limit;
            return (service.*list)(&paged);
        },
        items);
}

}  // namespace plugin::api
