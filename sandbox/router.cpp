/*
 * Matches requests against routes in the order they were added, comparing paths segment by segment
 * and capturing "{name}" segments as parameters. Find answers kWrongMethod only when some route's
 * path matched, so callers can tell an unknown path from an unsupported method.
 */
#include "sandbox/router.h"

#include "sandbox/text_util.h"

namespace sandbox {

void Router::Add(const std::string& method, const std::string& pattern, Handler handler) {
    routes_.push_back({method, SplitPath(pattern), std::move(handler)});
}

Router::Outcome Router::Find(const ApiRequest& req, Handler& handler, PathParams& params) const {
    const std::vector<std::string> segments = SplitPath(req.path);
    bool path_known = false;
    for (const auto& route : routes_) {
        if (route.segments.size() != segments.size()) continue;
        PathParams found;
        bool match = true;
        for (size_t i = 0; i < segments.size() && match; ++i) {
            const std::string& pat = route.segments[i];
            // A segment is a parameter only with something between the braces, so "{}" must match
            // literally.
            if (pat.size() > 2 && pat.front() == '{' && pat.back() == '}') {
                found[pat.substr(1, pat.size() - 2)] = segments[i];
            } else {
                match = pat == segments[i];
            }
        }
        if (!match) continue;
        path_known = true;
        if (route.method != req.method) continue;
        handler = route.handler;
        params = std::move(found);
        return Outcome::kFound;
    }
    return path_known ? Outcome::kWrongMethod : Outcome::kNoRoute;
}

}  // namespace sandbox
