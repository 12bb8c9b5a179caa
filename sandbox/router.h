#pragma once
// Maps a method and a path pattern such as "/v1/instances/{instance_id}" to a
// handler. Path segments are percent-decoded one by one, so an identifier
// holding an encoded slash stays one segment.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sandbox/http_types.h"

namespace sandbox {

using PathParams = std::map<std::string, std::string>;
using Handler = std::function<ApiResponse(const ApiRequest&, const PathParams&)>;

class Router {
public:
    void Add(const std::string& method, const std::string& pattern, Handler handler);

    enum class Outcome { kFound, kWrongMethod, kNoRoute };
    // Finds the handler for the request; fills `handler` and `params` when found.
    Outcome Find(const ApiRequest& req, Handler& handler, PathParams& params) const;

private:
    struct Route {
        std::string method;
        std::vector<std::string> segments;  // "{name}" marks a parameter
        Handler handler;
    };
    std::vector<Route> routes_;
};

}  // namespace sandbox
