#pragma once
// Offset/limit paging and the list envelopes of the DNS Services API:
// the items, offset, limit, total_count, optionally count, first and next.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sandbox/http_types.h"

namespace sandbox {

struct Page {
    std::int64_t offset = 0;
    std::int64_t limit = 0;
};

// Reads "offset" and "limit" from the query. Defaults apply when absent;
// a value that is not a whole number in range gives false and a message.
bool ReadPage(const ApiRequest& req, std::int64_t default_limit, std::int64_t max_limit, Page& page,
              std::string& error);

// The envelope for one page of `all`; `href` is the collection's full URL.
nlohmann::json PageEnvelope(const std::string& list_key, const std::vector<nlohmann::json>& all, const Page& page,
                            const std::string& href, bool with_count);

// The same envelope from the page's items alone and the collection's size,
// for collections too large to copy whole for every page.
nlohmann::json PageWindowEnvelope(const std::string& list_key, nlohmann::json items, std::int64_t total,
                                  const Page& page, const std::string& href, bool with_count);

// Parses a non-negative decimal integer; false for anything else.
bool ParseCount(const std::string& text, std::int64_t& out);

}  // namespace sandbox
