/*
 * Reads offset and limit from the query and builds the list envelope for one page. PageEnvelope
 * cuts the page out of a full vector and hands it to PageWindowEnvelope, which adds the counts and
 * the first and next links.
 */
#include "sandbox/paging.h"

#include <algorithm>
#include <cctype>

namespace sandbox {

using nlohmann::json;

// Only plain digits, at most 12 of them, are accepted, so signs, spaces and the empty string fail
// and std::stoll cannot overflow. Leading zeros are fine: "007" gives 7.
bool ParseCount(const std::string& text, std::int64_t& out) {
    if (text.empty() || text.size() > 12) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    out = std::stoll(text);
    return true;
}

bool ReadPage(const ApiRequest& req, std::int64_t default_limit, std::int64_t max_limit, Page& page,
              std::string& error) {
    // Defaults are set first, so an absent parameter leaves offset 0 and the given default limit.
    page.offset = 0;
    page.limit = default_limit;
    if (const std::string* v = req.Query("offset")) {
        // The offset has no upper bound; one past the end yields an empty page rather than an
        // error.
        if (!ParseCount(*v, page.offset)) {
            error = "Invalid offset '" + *v + "': it must be a whole number of 0 or more.";
            return false;
        }
    }
    if (const std::string* v = req.Query("limit")) {
        if (!ParseCount(*v, page.limit) || page.limit < 1 || page.limit > max_limit) {
            error = "Invalid limit '" + *v + "': it must be a whole number from 1 to " + std::to_string(max_limit) + ".";
            return false;
        }
    }
    return true;
}

json PageEnvelope(const std::string& list_key, const std::vector<json>& all, const Page& page, const std::string& href,
                  bool with_count) {
    const auto total = static_cast<std::int64_t>(all.size());
    json items = json::array();
    // Copies at most `limit` items starting at `offset`: with 45 items, offset 40 and limit 20, it
    // copies items 40 to 44.
    for (std::int64_t i = page.offset; i < total && i < page.offset + page.limit; ++i) {
        items.push_back(all[static_cast<size_t>(i)]);
    }
    return PageWindowEnvelope(list_key, std::move(items), total, page, href, with_count);
}

json PageWindowEnvelope(const std::string& list_key, json items, std::int64_t total, const Page& page,
                        const std::string& href, bool with_count) {
    json out = json::object();
    const size_t count = items.size();
    out[list_key] = std::move(items);
    out["offset"] = page.offset;
    out["limit"] = page.limit;
    // count is the size of this page, while total_count is the size of the whole collection.
    if (with_count) out["count"] = count;
    out["total_count"] = total;
    // `href` must carry no query of its own, since each link appends one starting with '?'.
    out["first"] = {{"href", href + "?limit=" + std::to_string(page.limit)}};
    // A next link is added only while items remain. Offset 20, limit 20 and total 45 give a next
    // offset of 40; offset 40 gives 60, which is not below 45, so there is no next link.
    if (page.offset + page.limit < total) {
        out["next"] = {{"href", href + "?offset=" + std::to_string(page.offset + page.limit) +
                                    "&limit=" + std::to_string(page.limit)}};
    }
    return out;
}

}  // namespace sandbox
